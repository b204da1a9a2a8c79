#pragma once
// How an editor frame shows that its object is locked: the editing
// container disabled with the "not allowed" cursor, a red layer over it,
// and the lock button's image and hint. The button only shows the state;
// locking is changed elsewhere.

#include <string>
#include <string_view>

#include "editing/frame_state.h"

namespace lumira {

class TZeControl3D;

// Images of the lock button in the editors' image list.
inline constexpr int kLockedImage = 73;
inline constexpr int kUnlockedImage = 74;
inline constexpr std::string_view kUnlockedHint = "Press to lock";
// The lock button's hint until the first lock refresh.
inline constexpr std::string_view kLockHintBeforeRefresh = "Locked Surface";

// The controls that show the lock; an empty name is a control the frame
// does not have.
struct TLockDisplay {
  std::string Container = "BackgroundRect";
  std::string Overlay = "Rectangle1";
  std::string Button = "LockButton";
  std::string LockedHint;  // LockedHint("Cabinet") and the like
};

// "<kind> Locked - Press to Unlock".
std::string LockedHint(std::string_view kind);

// An object shows as locked when it or its layer is locked.
bool IsShownLocked(const TZeControl3D& object);

void ShowLock(TFrameState& state, const TLockDisplay& display, bool locked);

}  // namespace lumira
