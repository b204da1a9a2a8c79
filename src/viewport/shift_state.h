#pragma once
// Qt's keyboard modifiers and mouse buttons as the scene's shift state.

#include <Qt>

#include "platform/scene3d/control3d.h"

namespace lumira {

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
// The scene's button for a Qt button; false for buttons it has none for.
bool MouseButtonOf(Qt::MouseButton button, TMouseButton& out);

}  // namespace lumira
