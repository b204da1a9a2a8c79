#pragma once
// Calls back whenever a widget (a chart, usually) changes its size, for
// what must be placed again on it: marks, floating controls.

#include <functional>

class QWidget;

namespace lumira {

// `resized` runs after every resize of `widget`, for the widget's life.
void WhenResized(QWidget& widget, std::function<void()> resized);

}  // namespace lumira
