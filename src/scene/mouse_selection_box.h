#pragma once
// The rubber-band selection box: the axis-aligned box spanned by the corner
// where a drag started and the current corner.

#include "platform/scene3d/types3d.h"

namespace lumira {

class TMouseSelectionBox {
public:
  TMouseSelectionBox() = default;  // both points and the box at zero

  const TPoint3D& FirstPoint() const { return FFirstPoint; }
  void SetFirstPoint(const TPoint3D& point);
  const TPoint3D& SecondPoint() const { return FSecondPoint; }
  void SetSecondPoint(const TPoint3D& point);

  // Always the box spanned by the two points.
  TBoundingBox Bounding;

private:
  void UpdateBounding();

  TPoint3D FFirstPoint;
  TPoint3D FSecondPoint;
};

}  // namespace lumira
