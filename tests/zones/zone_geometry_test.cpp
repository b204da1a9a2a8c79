// The zones' arithmetic without a scene: plane projection and winding,
// the folded angle, the trapezium's rise and tilt, corner radius pairs,
// vertex shifts and the place and outline of copies.

#include "zones/zone_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumira {
namespace {

// Fails on a size mismatch before any index is read, then checks each coordinate within 1e-5;
// SCOPED_TRACE tags every failure with the point's index.
void ExpectPoints(const std::vector<TPoint3D>& actual, const std::vector<TPoint3D>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i].X, expected[i].X, 1e-5);
    EXPECT_NEAR(actual[i].Y, expected[i].Y, 1e-5);
    EXPECT_NEAR(actual[i].Z, expected[i].Z, 1e-5);
  }
}

// (0,0) to (0,2) to (4,2) turns clockwise, so the points are reversed in place: index 0 stays and
// the other two swap. Position.X equals Rect.Left (0), and Position.Z is the negated middle of the
// Y span 0..2, giving -1.
TEST(PolygonPos, ClockwiseOutlineTurnsKeepingItsFirstPoint) {
  std::vector<TPoint3D> points{{0, 0, 0}, {0, 2, 0}, {4, 2, 0}};
  const TPolygonPos pos = GetPolygonPos(points, {0, 0, 0}, false);
  EXPECT_TRUE(pos.Reversed);
  ExpectPoints(points, {{0, 0, 0}, {4, 2, 0}, {0, 2, 0}});
  EXPECT_FLOAT_EQ(pos.Rect.Left, 0);
  EXPECT_FLOAT_EQ(pos.Rect.Width(), 4);
  EXPECT_FLOAT_EQ(pos.Rect.Height(), 2);
  EXPECT_NEAR(pos.Position.X, 0, 1e-6);
  EXPECT_NEAR(pos.Position.Y, 0, 1e-6);
  EXPECT_NEAR(pos.Position.Z, -1, 1e-6);
}

// (0,0) to (4,0) to (4,2) turns counter-clockwise, so Reversed is false and the vector comes back
// in its original order.
TEST(PolygonPos, CounterClockwiseOutlineKeepsItsOrder) {
  std::vector<TPoint3D> points{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}};
  EXPECT_FALSE(GetPolygonPos(points, {0, 0, 0}, false).Reversed);
  ExpectPoints(points, {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}});
}

// The turn is judged from the first, second and last points only: a
// concave outline whose first corner turns the other way is reversed.
TEST(PolygonPos, WindingJudgedFromThreePoints) {
  // The cross product of (1,1) and the last point (0.5,0.2) is 1·0.2 − 1·0.5 = −0.3, which is
  // clockwise. The shoelace sum of the whole outline is +8.5, which is counter-clockwise, yet the
  // outline is still reversed.
  std::vector<TPoint3D> points{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 3, 0}, {0, 3, 0}, {0.5f, 0.2f, 0}};
  EXPECT_TRUE(GetPolygonPos(points, {0, 0, 0}, false).Reversed);
}

TEST(PolygonPos, DrawnOutlineLiesFiveCentimetresInFrontOfItsPlane) {
  // On the floor (the top plane): (x, -z, height) of the scene points.
  std::vector<TPoint3D> points{{1, -2, 0}, {5, -2, 0}, {5, -6, 0}};
  // With the flag set, every point's Z and Position.Y become 0.05. Position.X is the left edge 1,
  // and Position.Z is 4, the negated middle of the Y span -2..-6.
  const TPolygonPos pos = GetPolygonPos(points, {0, 0, 0}, true);
  EXPECT_NEAR(pos.Position.X, 1, 1e-6);
  EXPECT_NEAR(pos.Position.Y, 0.05, 1e-6);
  EXPECT_NEAR(pos.Position.Z, 4, 1e-6);  // the depth's middle
  for (const TPoint3D& p : points) EXPECT_NEAR(p.Z, 0.05, 1e-6);
}

TEST(ZoneAngles, FoldIntoTheHalfTurn) {
  // Results lie in (-180, 180]: 270 loses a turn to give -90, -190 gains one to give 170, both
  // ±180 give 180, and 720 gives 0.
  const std::pair<double, double> cases[] = {{270, -90}, {-190, 170}, {180, 180}, {-180, 180}, {30, 30}, {720, 0}};
  for (const auto& [angle, folded] : cases) EXPECT_NEAR(FoldAngle180(angle), folded, 1e-9) << angle;
}

TEST(ZoneAngles, TrapeziumRiseAndTiltFollowEachOther) {
  // The two are inverses over a length of 20: 20·sin 30° = 10, and a rise of 10 over 20 gives back
  // 30°.
  EXPECT_NEAR(TrapezHeightOfTilt(30, 20), 10.0, 1e-5);
  EXPECT_NEAR(TiltOfTrapezHeight(10, 20), 30.0, 1e-9);
  // Rises beyond the length, either way, stay defined.
  EXPECT_DOUBLE_EQ(ClampTrapezHeight(-30, 20), -20);
  EXPECT_DOUBLE_EQ(ClampTrapezHeight(30, 20), 20);
  EXPECT_DOUBLE_EQ(TiltOfTrapezHeight(-30, 20), -90);
  EXPECT_FALSE(std::isnan(TiltOfTrapezHeight(-100, 0.1)));
}

TEST(CornerRadii, PartnerGivesWay) {
  // With limit 10 and partner 4: radius 8 fits and the partner shrinks to 10 − 8 = 2; radius 12 is
  // capped at 10 and the partner drops to 0; radius 3 plus partner 4 fits, so the partner stays 4.
  const TRadiusPair eight = FitRadius(8, 10, 4);
  EXPECT_DOUBLE_EQ(eight.Radius, 8);
  EXPECT_DOUBLE_EQ(eight.Partner, 2);
  const TRadiusPair twelve = FitRadius(12, 10, 4);
  EXPECT_DOUBLE_EQ(twelve.Radius, 10);
  EXPECT_DOUBLE_EQ(twelve.Partner, 0);
  const TRadiusPair fits = FitRadius(3, 10, 4);
  EXPECT_DOUBLE_EQ(fits.Partner, 4);
}

TEST(VertexShift, FollowsTheViewOfTheMove) {
  struct Case {
    TViewType View;
    TBeginAxis Axis;
    TPoint3D Expected;
  };
  // From (1,2,3) by 1: the side view takes 1 off Y for Height and off Z for Depth; the top view
  // adds 1 to Z for Height; the 3D view takes 1 off Y for Depth; the front view adds 1 to Y for
  // Height and to X for Depth.
  const Case cases[] = {
      {TViewType::zeaSideView, TBeginAxis::Height, {1, 1, 3}},  {TViewType::zeaSideView, TBeginAxis::Depth, {1, 2, 2}},
      {TViewType::zeaTopView, TBeginAxis::Height, {1, 2, 4}},   {TViewType::zeaThreeDView, TBeginAxis::Depth, {1, 1, 3}},
      {TViewType::zeaFrontView, TBeginAxis::Height, {1, 3, 3}}, {TViewType::zeaFrontView, TBeginAxis::Depth, {2, 2, 3}},
  };
  for (const Case& c : cases) {
    // ShiftVertices changes its vector in place, so each case starts from a fresh (1,2,3).
    std::vector<TPoint3D> vertices{{1, 2, 3}};
    ShiftVertices(vertices, c.View, c.Axis, 1.0);
    ExpectPoints(vertices, {c.Expected});
  }
}

TEST(ZoneCopies, PlaceOfEachKindOfCopy) {
  // From X 10 and a Y turn of 30: offset copies and pastes land at (8,2,4) turned to 40. The
  // Y-symmetric copy goes to X -7 with a turn of 180 − 30 = 150. The X-symmetric copy has its Z
  // and its turn negated.
  const TPoint3D position{10, 0, 4}, rotation{0, 30, 0};
  const TCopyOffsets offsets{1, 2, 0, 0, 10};
  const struct {
    TDuplicationType Type;
    TPoint3D Begin, Rotation;
  } cases[] = {{TDuplicationType::zeaDupOffset, {8, 2, 4}, {0, 40, 0}},
               {TDuplicationType::zeaPaste, {8, 2, 4}, {0, 40, 0}},
               {TDuplicationType::zeaDupYsym, {-7, 0, 4}, {0, 150, 0}},
               {TDuplicationType::zeaDupXsym, {7, 0, -4}, {0, -30, 0}}};
  for (const auto& c : cases) {
    const TCopyPlace place = CopyPlace(c.Type, position, rotation, 6, offsets);
    ExpectPoints({place.Begin, place.Rotation}, {c.Begin, c.Rotation});
  }
}

TEST(ZoneCopies, MirroredOutlineKeepsItsWinding) {
  const TPoint3D a{0, 1, 0}, b{2, 1, 0}, c{2, 3, 0}, d{0, 3, 0};
  // Y is negated, and the points after the first are put in reverse order (a', d', c', b'); the
  // flip alone would reverse the winding. Empty input gives empty output.
  ExpectPoints(MirroredPolygon({a, b, c, d}), {{0, -1, 0}, {0, -3, 0}, {2, -3, 0}, {2, -1, 0}});
  EXPECT_TRUE(MirroredPolygon({}).empty());
}

}  // namespace
}  // namespace lumira
