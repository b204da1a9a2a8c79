#pragma once
// Windows placed at the mouse stay whole on their screen: a window opened
// near an edge or a corner is pushed back inside, so none of its buttons
// lies beyond the edge.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace lumira {

// The top-left corner nearest to `wanted` that keeps a window of `size`
// inside `available`; a window larger than the area keeps its top-left
// corner (its caption) in it.
QPoint FitOnScreen(QPoint wanted, QSize size, const QRect& available);

// Moves `window`'s frame to `at` (the mouse position), or as near as keeps
// it whole on the screen under `at`.
void MoveWholeOnScreen(QWidget& window, QPoint at);

}  // namespace lumira
