/*
 * Turns Qt's modifier and button flags into the scene's shift state and mouse buttons, one flag at
 * a time, so each Qt bit sets only its own scene flag.
 */
#include "viewport/shift_state.h"

namespace lumira {

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= TShift::ssShift;
  if (modifiers & Qt::AltModifier) shift |= TShift::ssAlt;
  if (modifiers & Qt::ControlModifier) shift |= TShift::ssCtrl;
  if (buttons & Qt::LeftButton) shift |= TShift::ssLeft;
  if (buttons & Qt::RightButton) shift |= TShift::ssRight;
  if (buttons & Qt::MiddleButton) shift |= TShift::ssMiddle;
  return shift;
}

// Buttons other than left, right and middle leave `out` untouched and return false, so the callers
// drop those events.
bool MouseButtonOf(Qt::MouseButton button, TMouseButton& out) {
  switch (button) {
    case Qt::LeftButton: out = TMouseButton::mbLeft; return true;
    case Qt::RightButton: out = TMouseButton::mbRight; return true;
    case Qt::MiddleButton: out = TMouseButton::mbMiddle; return true;
    default: return false;
  }
}

}  // namespace lumira
