/*
 * Checks that TPathData turns move, line, curve and close commands into one flat polygon with
 * break markers between figures, and that GetPolygonBounds covers every point. The curve test
 * samples a cubic densely and uses DistanceToPolyline to prove that each sample stays within the
 * tolerance passed to FlattenToPolygon.
 */
#include "platform/scene3d/path_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scene/polygon.h"

namespace lumira {
namespace {

TEST(PathDataTest, ClosedFigureEndsWithItsStartAndTheBreakMarker) {
  TPathData path;
  path.MoveTo({0, 0});
  path.LineTo({1, 0});
  path.LineTo({1, 0});  // repeated points are written once
  path.LineTo({1, 1});
  path.ClosePath();
  // A closed figure repeats its start point before the marker, and the duplicated (1, 0) appears
  // once.
  const TPolygon expected{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {16777215, 16777215}};
  EXPECT_EQ(path.FlattenToPolygon(1.0f), expected);
  EXPECT_TRUE(IsPolygonBreak(expected.back()));
}

TEST(PathDataTest, FiguresAreSeparatedByOneBreakMarker) {
  TPathData path;
  path.MoveTo({0, 0});
  path.LineTo({1, 0});
  path.MoveTo({5, 5});  // the open figure above is ended by a marker
  path.LineTo({6, 5});
  path.ClosePath();
  // The open first figure ends with a marker but no closing point; the closed second figure gets
  // both.
  const TPolygon expected{{0, 0}, {1, 0}, PolygonBreak(), {5, 5}, {6, 5}, {5, 5}, PolygonBreak()};
  EXPECT_EQ(path.FlattenToPolygon(1.0f), expected);
  // An empty path flattens to nothing, not to a lone marker.
  EXPECT_TRUE(TPathData().FlattenToPolygon(1.0f).empty());
}

// Distance from p to the polyline through `line`.
float DistanceToPolyline(const TPointF& p, const TPolygon& line) {
  // The large start lets the first segment always win; a line of fewer than two points returns
  // this value unchanged.
  float best = 1e30f;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const TPointF d = line[i + 1] - line[i];
    const float len2 = d.X * d.X + d.Y * d.Y;
    // Projects p onto the segment and clamps t to [0, 1] so the nearest point stays on it; a
    // zero-length segment uses its start point.
    float t = len2 > 0 ? ((p.X - line[i].X) * d.X + (p.Y - line[i].Y) * d.Y) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    best = std::min(best, p.Distance(line[i] + d * t));
  }
  return best;
}

TEST(PathDataTest, CurveStaysWithinTheTolerance) {
  // A quarter circle of radius 10 as a cubic.
  const TPointF p0{10, 0}, c1{10, 5.5228f}, c2{5.5228f, 10}, p3{0, 10};
  std::size_t previousCount = 0;
  for (const float tolerance : {1.0f, 0.1f, 0.01f}) {
    TPathData path;
    path.MoveTo(p0);
    path.CurveTo(c1, c2, p3);
    const TPolygon polygon = path.FlattenToPolygon(tolerance);
    ASSERT_GE(polygon.size(), 2u);
    EXPECT_EQ(polygon.front(), p0);
    EXPECT_EQ(polygon.back(), p3);
    // Each finer tolerance must produce strictly more points than the one before.
    EXPECT_GT(polygon.size(), previousCount);
    previousCount = polygon.size();
    for (int k = 0; k <= 200; ++k) {
      const float t = k / 200.0f, s = 1 - t;
      const TPointF onCurve = p0 * (s * s * s) + c1 * (3 * s * s * t) + c2 * (3 * s * t * t) + p3 * (t * t * t);
      // The 0.1% slack covers float error in the sampled curve points.
      EXPECT_LE(DistanceToPolyline(onCurve, polygon), tolerance * 1.001f) << tolerance;
    }
  }
}

TEST(PathDataTest, StraightCurveNeedsNoIntermediatePoints) {
  TPathData path;
  path.MoveTo({0, 0});
  path.CurveTo({1, 0}, {2, 0}, {3, 0});
  // Control points on the chord keep the curve straight, so even tolerance 0 emits only the two
  // end points.
  EXPECT_EQ(path.FlattenToPolygon(0.0f), (TPolygon{{0, 0}, {3, 0}}));
}

TEST(PolygonBoundsTest, IncludesEveryPointAndStartsInverted) {
  const TRectF empty = GetPolygonBounds({});
  // An empty input keeps the inverted start box, minimum 1e12 and maximum -1e12, so the first
  // point sets both sides.
  EXPECT_EQ(empty, TRectF(1e12f, 1e12f, -1e12f, -1e12f));
  const TRectF b = GetPolygonBounds({{1, -2}, {-3, 4}, {1, -2}});
  // The arguments are minimum x, minimum y, maximum x, maximum y; the repeated point changes
  // nothing.
  EXPECT_EQ(b, TRectF(-3, -2, 1, 4));
}

}  // namespace
}  // namespace lumira
