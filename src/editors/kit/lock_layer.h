#pragma once
// The red layer (Rectangle1, 20 % opaque) an editor shows over what a lock
// disables; presses go through it. Hidden until the lock display shows it.

class QWidget;

namespace lumira {

QWidget* MakeLockLayer(QWidget& parent);

}  // namespace lumira
