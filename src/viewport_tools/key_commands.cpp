/*
 * Turns a raw key press into the main window's actions and cursors, and an arrow key into a step
 * in scene axes for the current view.
 */
#include "viewport_tools/key_commands.h"

namespace lumira {
namespace {

// Also accepts the lowercase letter, 32 above the uppercase one: 'R' matches both 'R' and 'r'.
bool IsChar(char16_t c, char letter) { return c == static_cast<char16_t>(letter) || c == static_cast<char16_t>(letter + 32); }

}  // namespace

// Relies on the four arrow codes being consecutive, 37 to 40.
bool IsArrowKey(int key) { return key >= vk::Left && key <= vk::Down; }

TKeyActions FormKeyDownActions(const TKeyDown& key) {
  TKeyActions a;
  a.Delete = key.Key == vk::Delete && !key.TextFieldFocused;
  a.Render = IsChar(key.KeyChar, 'R');
  a.Arrow = IsArrowKey(key.Key) && !key.TextFieldFocused;
  a.ZoomToObject = IsChar(key.KeyChar, 'C');
  a.FocusViewport = (key.Shift & TShift::ssAlt) != 0;
  a.Cancel = key.Key == vk::Escape;
  // Ctrl shows the multi-drag cursor in the viewport, Shift leaves the cursors as they are, and
  // any other key resets both to default.
  if (key.Key == vk::Ctrl) a.Cursors = TKeyCursors{crMultiDrag, crDefault};
  else if (key.Key != vk::Shift) a.Cursors = TKeyCursors{};
  return a;
}

TPoint3D ArrowStep(TViewType view, int key, double step) {
  const auto s = static_cast<float>(step);
  const bool left = key == vk::Left, right = key == vk::Right, up = key == vk::Up, down = key == vk::Down;
  const float sideways = left ? -s : (right ? s : 0.0f);
  switch (view) {
    case TViewType::zeaSideView: return {sideways, up ? -s : (down ? s : 0.0f), 0.0f};
    // Example with step 0.5: Up in the top view gives (0, 0, 0.5); Up in the side view gives (0,
    // -0.5, 0), since scene Y is minus height.
    case TViewType::zeaTopView: return {sideways, 0.0f, up ? s : (down ? -s : 0.0f)};
    case TViewType::zeaFrontView: return {0.0f, up ? -s : (down ? s : 0.0f), sideways};
    case TViewType::zeaThreeDView: break;
  }
  return {};
}

std::string LockedObjectsMessage(int count) {
  return "There are " + std::to_string(count) + " objects Locked.  Cannot be moved";
}

}  // namespace lumira
