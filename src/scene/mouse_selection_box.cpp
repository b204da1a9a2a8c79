/*
 * Keeps Bounding as the per-axis min and max of the two points, recomputed by each setter; points
 * (3,1,0) and (1,2,0) give Min (1,1,0) and Max (3,2,0).
 */
#include "scene/mouse_selection_box.h"

#include <algorithm>

namespace lumira {

void TMouseSelectionBox::SetFirstPoint(const TPoint3D& point) {
  FFirstPoint = point;
  UpdateBounding();
}

void TMouseSelectionBox::SetSecondPoint(const TPoint3D& point) {
  FSecondPoint = point;
  UpdateBounding();
}

void TMouseSelectionBox::UpdateBounding() {
  const TPoint3D& a = FFirstPoint;
  const TPoint3D& b = FSecondPoint;
  Bounding.Min = {std::min(a.X, b.X), std::min(a.Y, b.Y), std::min(a.Z, b.Z)};
  Bounding.Max = {std::max(a.X, b.X), std::max(a.Y, b.Y), std::max(a.Z, b.Z)};
}

}  // namespace lumira
