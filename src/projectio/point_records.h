#pragma once
// Points of the scene and of the file records (three Singles).

#include "files/le_types.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

inline Point3DArray ToRecordPoint(const TPoint3D& p) {
  Point3DArray r;
  r.X.Set(p.X);
  r.Y.Set(p.Y);
  r.Z.Set(p.Z);
  return r;
}

inline TPoint3D FromRecordPoint(const Point3DArray& r) { return {r.X.Get(), r.Y.Get(), r.Z.Get()}; }

}  // namespace lumira
