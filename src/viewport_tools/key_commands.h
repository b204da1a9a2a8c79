#pragma once
// What the main window does with a key: the window sees every key pressed
// while it is active, whichever control has the focus, and several tests
// may act on one key. Keys are the platform's virtual key numbers.

#include <cstdint>
#include <optional>
#include <string>

#include "model/acoustic_project.h"
#include "platform/cursor_service.h"
#include "platform/scene3d/control3d.h"

namespace lumira {

namespace vk {
inline constexpr int Shift = 16;
inline constexpr int Ctrl = 17;
inline constexpr int Escape = 27;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Delete = 46;
}  // namespace vk

struct TKeyDown {
  int Key = 0;              // virtual key
  char16_t KeyChar = 0;     // the character typed, 0 for none
  TShiftState Shift = 0;
  bool TextFieldFocused = false;  // an edit or number box has the focus
};

// The cursors after a key: the viewport's, and the input planes'.
struct TKeyCursors {
  TCursor Viewport = crDefault;
  TCursor Planes = crDefault;
};

struct TKeyActions {
  bool Delete = false;         // DeleteActionExecute
  bool Render = false;         // RenderBClick
  bool Arrow = false;          // move the selection or nudge the view
  bool ZoomToObject = false;   // ZoomToObjectBClick
  bool FocusViewport = false;  // Alt held
  bool Cancel = false;         // Esc
  std::optional<TKeyCursors> Cursors;  // none: the cursors stay (Shift)
};

// FormKeyDown's tests, in order, for one key.
TKeyActions FormKeyDownActions(const TKeyDown& key);
bool IsArrowKey(int key);

// The step an arrow key moves the selection in a 2D view, in scene axes;
// zero in the 3D view (the arrows turn the view there).
TPoint3D ArrowStep(TViewType view, int key, double step);

// The refusal of an arrow move when selected objects are locked.
std::string LockedObjectsMessage(int count);

}  // namespace lumira
