#pragma once
// Points of the scene and of the file records (three Singles).

#include <cmath>

#include "dsp/phase_wrap.h"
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

// Rotations of sources in groups are stored folded into (-180, 180].
inline Point3DArray ToFoldedRotation(const TPoint3D& angles) {
  return ToRecordPoint({static_cast<float>(WrapAngle180(angles.X)), static_cast<float>(WrapAngle180(angles.Y)),
                        static_cast<float>(WrapAngle180(angles.Z))});
}

// The stored point moved by `offset`, summed per axis in double.
inline TPoint3D OffsetRecordPoint(const Point3DArray& r, const TPoint3D& offset) {
  return {static_cast<float>(double(r.X.Get()) + offset.X), static_cast<float>(double(r.Y.Get()) + offset.Y),
          static_cast<float>(double(r.Z.Get()) + offset.Z)};
}

inline bool IsFiniteRecordPoint(const Point3DArray& r) {
  return std::isfinite(r.X.Get()) && std::isfinite(r.Y.Get()) && std::isfinite(r.Z.Get());
}

}  // namespace lumira
