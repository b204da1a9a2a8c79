/*
 * Writes an object's lock state into a TFrameState for the controls named in a TLockDisplay,
 * skipping any name left empty. It also builds the locked hint text.
 */
#include "editing/lock_display.h"

#include "scene/ze_control3d.h"
#include "scene/ze_layer.h"

namespace lumira {

std::string LockedHint(std::string_view kind) {
  return std::string(kind) + " Locked - Press to Unlock";
}

bool IsShownLocked(const TZeControl3D& object) {
  // An object without a layer counts as locked only through its own lock.
  return object.IsLocked() || (object.MyLayer() != nullptr && object.MyLayer()->IsLocked());
}

void ShowLock(TFrameState& state, const TLockDisplay& display, bool locked) {
  if (!display.Container.empty()) {
    state.SetEnabled(display.Container, !locked);
    state.SetCursor(display.Container, locked ? crNo : crDefault);
  }
  if (!display.Overlay.empty()) state.SetVisible(display.Overlay, locked);
  if (!display.Button.empty()) {
    state.SetImage(display.Button, locked ? kLockedImage : kUnlockedImage);
    // The locked hint comes from the display and stays empty unless the caller filled it in.
    state.SetHint(display.Button, locked ? display.LockedHint : std::string(kUnlockedHint));
  }
}

}  // namespace lumira
