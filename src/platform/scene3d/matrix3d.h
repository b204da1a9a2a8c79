#pragma once
// 4x4 transform in the row-vector convention: a point is a row vector
// multiplied on the left of the matrix (p' = p x M), the translation sits in
// the 4th row, and A x B applies A first, then B.

#include "platform/scene3d/types3d.h"

namespace lumira {

class TMatrix3D {
public:
  // Zero matrix; use Identity() for the neutral transform.
  constexpr TMatrix3D() = default;

  static TMatrix3D Identity();
  static TMatrix3D CreateTranslation(const TPoint3D& t);
  static TMatrix3D CreateScaling(const TPoint3D& s);
  // Rotations by an angle in radians, built in single precision:
  //   X(a): (x, y, z) -> (x, y cos a - z sin a, y sin a + z cos a)
  //   Y(a): (x, y, z) -> (x cos a + z sin a, y, -x sin a + z cos a)
  //   Z(a): (x, y, z) -> (x cos a - y sin a, x sin a + y cos a, z)
  static TMatrix3D CreateRotationX(float angle);
  static TMatrix3D CreateRotationY(float angle);
  static TMatrix3D CreateRotationZ(float angle);

  float& operator()(int row, int col) { return m_[row][col]; }
  float operator()(int row, int col) const { return m_[row][col]; }

  // This transform followed by `other`.
  TMatrix3D operator*(const TMatrix3D& other) const;
  bool operator==(const TMatrix3D& other) const;

  double Determinant() const;
  // Inverse computed in double. A singular matrix has none: TryInverse
  // reports False and leaves `out` alone; Inverse() then gives identity.
  bool TryInverse(TMatrix3D& out) const;
  TMatrix3D Inverse() const;
  TMatrix3D Transpose() const;

  // Point with W = 1 (translation applies), without a perspective divide.
  TPoint3D TransformPoint(const TPoint3D& p) const;
  // Direction with W = 0 (translation does not apply).
  TPoint3D TransformDirection(const TPoint3D& d) const;
  TVector3D Transform(const TVector3D& v) const;
  // The axis-aligned box holding the box's eight corners as points.
  TBoundingBox TransformBox(const TBoundingBox& box) const;

private:
  float m_[4][4] = {};
};

inline TPoint3D operator*(const TPoint3D& p, const TMatrix3D& m) { return m.TransformPoint(p); }
inline TVector3D operator*(const TVector3D& v, const TMatrix3D& m) { return m.Transform(v); }

}  // namespace lumira

namespace lumira {

// THE Euler order of the scene, used by every node: rotation angles
// (X, Y, Z) in degrees turn a point first about X, then about Z, then about
// Y: R = X(ax) x Z(az) x Y(ay), each angle times pi/180. This is the order
// in which the model composes a cabinet's own X turn (carried by its child),
// then its Z tilt, then its Y pan. A listening zone, which the engine turns
// about Z before X, carries its turns on nested nodes instead, one each
// (model/zone_object.h).
TMatrix3D CreateRotationFromAngles(const TPoint3D& degrees);

}  // namespace lumira
