#include "engine/rotation3.h"

#include <cmath>

namespace lumira {

TRotation3 TRotation3::X(float a) {
  const float c = std::cos(a), s = std::sin(a);
  TRotation3 r;
  r.M[1][1] = c;
  r.M[2][1] = -s;
  r.M[1][2] = s;
  r.M[2][2] = c;
  return r;
}

TRotation3 TRotation3::Y(float a) {
  const float c = std::cos(a), s = std::sin(a);
  TRotation3 r;
  r.M[0][0] = c;
  r.M[2][0] = s;
  r.M[0][2] = -s;
  r.M[2][2] = c;
  return r;
}

TRotation3 TRotation3::Z(float a) {
  const float c = std::cos(a), s = std::sin(a);
  TRotation3 r;
  r.M[0][0] = c;
  r.M[1][0] = -s;
  r.M[0][1] = s;
  r.M[1][1] = c;
  return r;
}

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
