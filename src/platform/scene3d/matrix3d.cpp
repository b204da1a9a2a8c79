/*
 * Implements the row-vector 4x4 matrix: builders, product, and one Gauss-Jordan elimination that
 * both Determinant and TryInverse use. Sums are taken in double and stored as float. Transform
 * multiplies a row vector, so TransformPoint and TransformDirection differ only in W. TransformBox
 * bounds the eight transformed corners.
 */
#include "platform/scene3d/matrix3d.h"

#include <cmath>
#include <utility>
#include "platform/angles.h"

namespace lumira {

namespace {

// A turn by `angle` that carries axis `from` towards axis `to`.
TMatrix3D PlaneRotation(int from, int to, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  TMatrix3D m = TMatrix3D::Identity();
  m(from, from) = c;
  // With row vectors, row `from` holds the image of that axis, turned toward `to`. Example: for
  // Z(90 degrees), row 0 becomes (0, 1, 0), so (1, 0, 0) maps to (0, 1, 0).
  m(from, to) = s;
  m(to, from) = -s;
  m(to, to) = c;
  return m;
}

}  // namespace

TMatrix3D TMatrix3D::Identity() {
  TMatrix3D m;
  for (int i = 0; i < 4; ++i) m.m_[i][i] = 1.0f;
  return m;
}

TMatrix3D TMatrix3D::CreateTranslation(const TPoint3D& t) {
  TMatrix3D m = Identity();
  m.m_[3][0] = t.X;
  m.m_[3][1] = t.Y;
  m.m_[3][2] = t.Z;
  return m;
}

TMatrix3D TMatrix3D::CreateScaling(const TPoint3D& s) {
  TMatrix3D m = Identity();
  m.m_[0][0] = s.X;
  m.m_[1][1] = s.Y;
  m.m_[2][2] = s.Z;
  return m;
}

TMatrix3D TMatrix3D::CreateRotationX(float angle) { return PlaneRotation(1, 2, angle); }
// Y passes (2, 0) so that z turns toward x, giving x' = x cos a + z sin a as in the header.
TMatrix3D TMatrix3D::CreateRotationY(float angle) { return PlaneRotation(2, 0, angle); }
TMatrix3D TMatrix3D::CreateRotationZ(float angle) { return PlaneRotation(0, 1, angle); }

TMatrix3D TMatrix3D::operator*(const TMatrix3D& o) const {
  TMatrix3D r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double sum = 0.0;
      // Row i of this matrix times column j of o. With row vectors, p x (A x B) = (p x A) x B, so
      // this matrix applies first.
      for (int k = 0; k < 4; ++k) sum += double(m_[i][k]) * o.m_[k][j];
      r.m_[i][j] = static_cast<float>(sum);
    }
  return r;
}

bool TMatrix3D::operator==(const TMatrix3D& o) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (m_[i][j] != o.m_[i][j]) return false;
  return true;
}

namespace {

using Mat = double[4][4];

void ToDouble(const TMatrix3D& m, Mat out) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out[i][j] = m(i, j);
}

// Gauss-Jordan elimination with partial pivoting on `a`, mirrored on `inv`.
// Returns the determinant (0 when singular).
double Eliminate(Mat a, Mat inv) {
  double det = 1.0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) inv[i][j] = (i == j) ? 1.0 : 0.0;
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    // Picks the largest magnitude in the column to limit round-off. If even that pivot is zero,
    // the matrix is singular.
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    if (a[pivot][col] == 0.0) return 0.0;
    if (pivot != col) {
      for (int j = 0; j < 4; ++j) {
        std::swap(a[pivot][j], a[col][j]);
        std::swap(inv[pivot][j], inv[col][j]);
      }
      // Each row swap flips the sign. Multiplying by every pivot before the row is normalised
      // leaves the determinant as the signed product of the pivots.
      det = -det;
    }
    const double p = a[col][col];
    det *= p;
    for (int j = 0; j < 4; ++j) {
      a[col][j] /= p;
      inv[col][j] /= p;
    }
    // Rows above the pivot are cleared as well as rows below, so `a` ends as identity and `inv`
    // ends as the inverse.
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      const double f = a[r][col];
      if (f == 0.0) continue;
      for (int j = 0; j < 4; ++j) {
        a[r][j] -= f * a[col][j];
        inv[r][j] -= f * inv[col][j];
      }
    }
  }
  return det;
}

}  // namespace

double TMatrix3D::Determinant() const {
  Mat a, inv;
  ToDouble(*this, a);
  return Eliminate(a, inv);
}

bool TMatrix3D::TryInverse(TMatrix3D& out) const {
  Mat a, inv;
  ToDouble(*this, a);
  const double det = Eliminate(a, inv);
  // An overflowed, non-finite determinant also counts as no inverse, and `out` is left as it was.
  if (det == 0.0 || !std::isfinite(det)) return false;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out.m_[i][j] = static_cast<float>(inv[i][j]);
  return true;
}

TMatrix3D TMatrix3D::Inverse() const {
  TMatrix3D out = Identity();
  TryInverse(out);
  return out;
}

TMatrix3D TMatrix3D::Transpose() const {
  TMatrix3D r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m_[i][j] = m_[j][i];
  return r;
}

TVector3D TMatrix3D::Transform(const TVector3D& v) const {
  const double in[4] = {v.X, v.Y, v.Z, v.W};
  float out[4];
  for (int j = 0; j < 4; ++j) {
    double sum = 0.0;
    for (int k = 0; k < 4; ++k) sum += in[k] * m_[k][j];
    out[j] = static_cast<float>(sum);
  }
  return {out[0], out[1], out[2], out[3]};
}

TPoint3D TMatrix3D::TransformPoint(const TPoint3D& p) const {
  return Transform(TVector3D(p, 1.0f)).ToPoint3D();
}

TBoundingBox TMatrix3D::TransformBox(const TBoundingBox& box) const {
  const TPoint3D first = TransformPoint(box.Corner(0));
  TBoundingBox out(first, first);
  // Example: a unit cube turned 45 degrees about Z gives a box about 1.41 wide in X and Y, larger
  // than the original.
  for (int i = 1; i < 8; ++i) out = out.Include(TransformPoint(box.Corner(i)));
  return out;
}

TPoint3D TMatrix3D::TransformDirection(const TPoint3D& d) const {
  return Transform(TVector3D(d, 0.0f)).ToPoint3D();
}

}  // namespace lumira

namespace lumira {

TMatrix3D CreateRotationFromAngles(const TPoint3D& degrees) {
  auto rad = [](float deg) { return static_cast<float>(deg * kDegToRad); };
  // Written X x Z x Y so that, in row-vector order, the X turn applies first, then Z, then Y.
  return TMatrix3D::CreateRotationX(rad(degrees.X)) * TMatrix3D::CreateRotationZ(rad(degrees.Z)) *
         TMatrix3D::CreateRotationY(rad(degrees.Y));
}

}  // namespace lumira
