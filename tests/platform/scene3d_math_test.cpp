/*
 * Tests TMatrix3D under the row-vector convention: a point is multiplied on the left, so in a
 * product the left operand applies first, and translation sits in the fourth row. It checks the
 * rotation formulas, the order of products, point versus direction transforms, inverse and
 * determinant of an affine chain, and that a singular matrix reports failure. A last test covers
 * TPoint3D and TBoundingBox basics.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/scene3d/matrix3d.h"

namespace lumira {
namespace {

// The one tolerance used by both ExpectNear overloads.
constexpr float kTol = 1e-5f;

void ExpectNear(const TPoint3D& a, const TPoint3D& b, float tol = kTol) {
  EXPECT_NEAR(a.X, b.X, tol);
  EXPECT_NEAR(a.Y, b.Y, tol);
  EXPECT_NEAR(a.Z, b.Z, tol);
}

// Compares all 16 entries, and streams i,j so that a failure names the entry that differs.
void ExpectNear(const TMatrix3D& a, const TMatrix3D& b, float tol = kTol) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(a(i, j), b(i, j), tol) << i << "," << j;
}

// The rotation formulas, written out for a row vector.
TEST(Scene3dMatrix, RotationsFollowTheRowVectorFormulas) {
  const TPoint3D p(0.3f, -1.2f, 2.5f);
  // The angles include zero, a negative angle and values past a quarter turn, so that sine and
  // cosine take both signs.
  for (float a : {0.0f, 0.4f, -1.3f, 3.0f}) {
    const float c = std::cos(a), s = std::sin(a);
    ExpectNear(p * TMatrix3D::CreateRotationX(a), {p.X, p.Y * c - p.Z * s, p.Y * s + p.Z * c});
    ExpectNear(p * TMatrix3D::CreateRotationY(a), {p.X * c + p.Z * s, p.Y, -p.X * s + p.Z * c});
    ExpectNear(p * TMatrix3D::CreateRotationZ(a), {p.X * c - p.Y * s, p.X * s + p.Y * c, p.Z});
  }
  // A quarter turn about Z takes X to Y.
  ExpectNear(TPoint3D(1, 0, 0) * TMatrix3D::CreateRotationZ(std::numbers::pi_v<float> / 2), {0, 1, 0});
}

TEST(Scene3dMatrix, ProductAppliesLeftOperandFirst) {
  const TPoint3D p(1, 2, 3);
  const TMatrix3D rx = TMatrix3D::CreateRotationX(0.7f);
  const TMatrix3D t = TMatrix3D::CreateTranslation({10, 0, 0});
  // Because the point is a row vector, p * (rx * t) rotates first and then shifts by 10 in X.
  ExpectNear(p * (rx * t), (p * rx) * t);
  ExpectNear(p * (t * rx), (p * t) * rx);
  // Translation sits in the fourth row and moves points, not directions.
  EXPECT_EQ(t(3, 0), 10.0f);
  // TransformDirection ignores the translation row, so a direction comes back unchanged.
  ExpectNear(t.TransformDirection(p), p);
  ExpectNear(TMatrix3D::CreateScaling({2, 3, 4}).TransformPoint(p), {2, 6, 12});
}

TEST(Scene3dMatrix, InverseUndoesAffineTransforms) {
  const TMatrix3D m = TMatrix3D::CreateScaling({2, 0.5f, 3}) * TMatrix3D::CreateRotationX(0.3f) *
                      TMatrix3D::CreateRotationZ(-1.1f) * TMatrix3D::CreateRotationY(2.0f) *
                      TMatrix3D::CreateTranslation({4, -5, 6});
  ExpectNear(m * m.Inverse(), TMatrix3D::Identity());
  ExpectNear(m.Inverse() * m, TMatrix3D::Identity());
  // Rotations and the translation each have determinant 1, so only the scaling counts: 2 * 0.5 * 3
  // = 3.
  EXPECT_NEAR(m.Determinant(), 3.0, 1e-5);
}

TEST(Scene3dMatrix, SingularMatrixHasNoInverse) {
  const TMatrix3D flat = TMatrix3D::CreateScaling({1, 0, 1});
  TMatrix3D out = TMatrix3D::CreateTranslation({1, 1, 1});
  // A zero scale on Y makes the matrix singular. TryInverse then returns false and leaves out as
  // it was.
  EXPECT_FALSE(flat.TryInverse(out));
  EXPECT_EQ(out, TMatrix3D::CreateTranslation({1, 1, 1}));
  // When no inverse exists, Inverse falls back to the identity.
  EXPECT_EQ(flat.Inverse(), TMatrix3D::Identity());
}

TEST(Scene3dTypes, VectorsAndBoxes) {
  const TPoint3D x(1, 0, 0), y(0, 1, 0);
  EXPECT_EQ(x.CrossProduct(y), TPoint3D(0, 0, 1));
  // Normalizing the zero vector returns zero instead of dividing by a zero length.
  EXPECT_EQ(TPoint3D().Normalize(), TPoint3D());
  EXPECT_FLOAT_EQ(TPoint3D(3, 4, 0).Length(), 5.0f);
  // Include widens the box just enough to cover the point: x grows to 1, y drops to -2 and z grows
  // to 3.
  const TBoundingBox box = TBoundingBox({0, 0, 0}, {0, 0, 0}).Include({1, -2, 3});
  EXPECT_EQ(box, TBoundingBox({0, -2, 0}, {1, 0, 3}));
  EXPECT_EQ(box.Corner(7), box.Max);
  EXPECT_EQ(box.Corner(0), box.Min);
}

}  // namespace
}  // namespace lumira
