/*
 * Sorts a right-button drag by its displacement into zoom in, undo or nothing.
 */
#include "charts/zoom_gesture.h"

#include <cmath>

namespace lumira {

TZoomAction ZoomActionOf(QPointF from, QPointF to) {
  const QPointF d = to - from;
  if (d.x() >= kMinimumZoomPixels && d.y() >= kMinimumZoomPixels) return TZoomAction::zaZoomIn;
  // A drag of (20, -5) undoes, because it goes up and 20 pixels is far enough; a drag of (10, 10)
  // does nothing.
  const bool backwards = d.x() < 0 || d.y() < 0;
  const bool farEnough = std::fabs(d.x()) >= kMinimumZoomPixels || std::fabs(d.y()) >= kMinimumZoomPixels;
  return backwards && farEnough ? TZoomAction::zaUndo : TZoomAction::zaNone;
}

}  // namespace lumira
