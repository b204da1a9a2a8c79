#pragma once
// Single-precision 3 x 3 rotations applied to row vectors (p x M), the
// convention of the prediction engine: p x X(a) x Z(b) means X(a) first.

#include "platform/scene3d/types3d.h"

namespace lumira {

struct TRotation3 {
  float M[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  // (x, y, z) -> (x, y cos a - z sin a, y sin a + z cos a)
  static TRotation3 X(float a);
  // (x, y, z) -> (x cos a + z sin a, y, -x sin a + z cos a)
  static TRotation3 Y(float a);
  // (x, y, z) -> (x cos a - y sin a, x sin a + y cos a, z)
  static TRotation3 Z(float a);

  // this x other: first this, then other.
  TRotation3 Then(const TRotation3& other) const;
  // The inverse of a rotation (its transpose).
  TRotation3 Inverse() const;
  // Inline: the map's column loops vectorise it.
  TPoint3D Apply(const TPoint3D& p) const {
    return {p.X * M[0][0] + p.Y * M[1][0] + p.Z * M[2][0], p.X * M[0][1] + p.Y * M[1][1] + p.Z * M[2][1],
            p.X * M[0][2] + p.Y * M[1][2] + p.Z * M[2][2]};
  }
};

// A source's rotation vector as its three rotations, applied Y, Z, X.
struct TSourceRotation {
  TRotation3 Y, Z, X;
  TSourceRotation(float rx, float ry, float rz)
      : Y(TRotation3::Y(ry)), Z(TRotation3::Z(rz)), X(TRotation3::X(rx)) {}
  TPoint3D Apply(const TPoint3D& p) const { return X.Apply(Z.Apply(Y.Apply(p))); }
};

}  // namespace lumira
