#pragma once
// The translucent red layer an editor lays over an object that is locked
// ("Rectangle1"); hidden at first, presses go through it to the editor.
// The editor keeps it the size of its own rectangle.

class QWidget;

namespace lumira {

QWidget* MakeLockLayer(QWidget& editor);

}  // namespace lumira
