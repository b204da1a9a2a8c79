/*
 * Widens an inverted start rectangle point by point, so the first point sets every side of the
 * bounds.
 */
#include "scene/polygon.h"

#include <algorithm>

namespace lumira {

TRectF GetPolygonBounds(const TPolygon& polygon) {
  TRectF bounds(1e12f, 1e12f, -1e12f, -1e12f);
  for (const TPointF& p : polygon) {
    bounds.Left = std::min(bounds.Left, p.X);
    bounds.Right = std::max(bounds.Right, p.X);
    bounds.Top = std::min(bounds.Top, p.Y);
    bounds.Bottom = std::max(bounds.Bottom, p.Y);
  }
  return bounds;
}

}  // namespace lumira
