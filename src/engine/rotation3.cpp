/*
 * Builds each elementary turn as the identity with one 2 x 2 plane block, composes turns by the
 * matrix product and inverts them by transposing, which holds for these orthonormal matrices.
 */
#include "engine/rotation3.h"

#include <cmath>

namespace lumira {

namespace {

// A turn by `a` that carries axis `from` towards axis `to`.
TRotation3 PlaneRotation(int from, int to, float a) {
  const float c = std::cos(a), s = std::sin(a);
  TRotation3 r;
  r.M[from][from] = c;
  r.M[from][to] = s;
  // Under p x M the `to` component becomes p_from sin a + p_to cos a, so axis `from` turns towards
  // `to`.
  r.M[to][from] = -s;
  r.M[to][to] = c;
  return r;
}

}  // namespace

TRotation3 TRotation3::X(float a) { return PlaneRotation(1, 2, a); }
TRotation3 TRotation3::Y(float a) { return PlaneRotation(2, 0, a); }
TRotation3 TRotation3::Z(float a) { return PlaneRotation(0, 1, a); }

TRotation3 TRotation3::Then(const TRotation3& o) const {
  TRotation3 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r.M[i][j] = M[i][0] * o.M[0][j] + M[i][1] * o.M[1][j] + M[i][2] * o.M[2][j];
    }
  }
  return r;
}

TRotation3 TRotation3::Inverse() const {
  TRotation3 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r.M[i][j] = M[j][i];
  }
  return r;
}

}  // namespace lumira
