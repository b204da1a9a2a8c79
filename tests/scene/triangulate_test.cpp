/*
 * Checks TTriangulate's signed area, its point-in-triangle test and the ear-clipping Process on
 * closed polygons whose last point repeats the first. Closed and Reversed build such inputs, and
 * ExpectConsistentCounterClockwise checks that OutTriangles and TrianglesIndex agree point by
 * point and that every triangle has positive area. The cases cover both windings, a concave L, a
 * vertex lying on a candidate diagonal, degenerate outlines and a self-crossing bow tie.
 */
#include "scene/triangulate.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lumira {
namespace {

TPolygon Closed(std::initializer_list<TPointF> points) {
  TPolygon polygon(points);
  // Appends the first point to close the polygon; an empty list stays empty.
  if (!polygon.empty()) polygon.push_back(polygon.front());
  return polygon;
}

TPolygon Reversed(TPolygon polygon) {
  // Expects a closed, non-empty polygon: the closing point is dropped, the rest reversed and the
  // new first point repeated, so the winding flips.
  polygon.pop_back();
  std::reverse(polygon.begin(), polygon.end());
  polygon.push_back(polygon.front());
  return polygon;
}

// Every listed triangle must be counter-clockwise (Y up) and point at the
// input vertices its index list names.
void ExpectConsistentCounterClockwise(const TTriangulate& t, const TPolygon& in) {
  ASSERT_EQ(t.OutTriangles.size(), t.TrianglesIndex.size());
  ASSERT_EQ(t.OutTriangles.size() % 3, 0u);
  for (std::size_t k = 0; k < t.OutTriangles.size(); k += 3) {
    for (std::size_t c = 0; c < 3; ++c) {
      const int32_t index = t.TrianglesIndex[k + c];
      ASSERT_GE(index, 0);
      // The last input entry is the closing duplicate, so a valid index stays below in.size() - 1.
      ASSERT_LT(static_cast<std::size_t>(index), in.size() - 1);
      EXPECT_EQ(t.OutTriangles[k + c].X, in[index].X);
      EXPECT_EQ(t.OutTriangles[k + c].Y, in[index].Y);
    }
    const TPolygon tri = Closed({t.OutTriangles[k], t.OutTriangles[k + 1], t.OutTriangles[k + 2]});
    // Positive signed area means counter-clockwise with Y up.
    EXPECT_GT(TTriangulate::Area(tri), 0.0f);
  }
}

float TotalArea(const TTriangulate& t) {
  float sum = 0;
  for (std::size_t k = 0; k < t.OutTriangles.size(); k += 3) {
    sum += TTriangulate::Area(Closed({t.OutTriangles[k], t.OutTriangles[k + 1], t.OutTriangles[k + 2]}));
  }
  return sum;
}

TEST(TriangulateTest, AreaSignFollowsWindingAndIgnoresTheClosingPoint) {
  const TPolygon square = Closed({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  // A 2 x 2 square counter-clockwise has area 4; reversed it gives -4.
  EXPECT_FLOAT_EQ(TTriangulate::Area(square), 4.0f);
  EXPECT_FLOAT_EQ(TTriangulate::Area(Reversed(square)), -4.0f);
  EXPECT_EQ(TTriangulate::Area({}), 0.0f);
  EXPECT_EQ(TTriangulate::Area({{3, 4}}), 0.0f);
}

TEST(TriangulateTest, InsideTriangleCountsBorderAsInside) {
  struct Case { float px, py; bool inside; };
  const Case cases[] = {
      {1, 0.5f, true},   // interior
      {1, 0, true},      // on an edge
      {0, 0, true},      // on a corner
      {2, 2, true},      // the apex
      {1, -0.01f, false},
      {3, 1, true},      // on the slanted edge
      {3, 1.5f, false},
  };
  for (const Case& c : cases) {
    // The triangle is (0, 0), (4, 0), (2, 2); (3, 1) lies on the edge from (4, 0) to (2, 2), while
    // (3, 1.5) lies above it.
    EXPECT_EQ(TTriangulate::InsideTriangle(0, 0, 4, 0, 2, 2, c.px, c.py), c.inside)
        << c.px << "," << c.py;
  }
}

TEST(TriangulateTest, SquareIsCutIntoTwoTrianglesWhicheverWayItIsWound) {
  const TPolygon square = Closed({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  for (const TPolygon& polygon : {square, Reversed(square)}) {
    TTriangulate t;
    EXPECT_TRUE(t.Process(polygon));
    EXPECT_EQ(t.NTriangles(), 2);
    ExpectConsistentCounterClockwise(t, polygon);
    EXPECT_FLOAT_EQ(TotalArea(t), 1.0f);
  }
}

TEST(TriangulateTest, ClockwiseTriangleIsReorderedCounterClockwise) {
  TTriangulate t;
  EXPECT_TRUE(t.Process(Closed({{0, 0}, {0, 1}, {1, 0}})));
  // The input runs clockwise, so the single triangle comes back with its indices reversed.
  EXPECT_EQ(t.TrianglesIndex, (std::vector<int32_t>{2, 1, 0}));
}

TEST(TriangulateTest, ConcaveOutlineIsCoveredExactly) {
  // An L shape, clockwise, with a reflex corner at (1, 1).
  const TPolygon l = Reversed(Closed({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}));
  TTriangulate t;
  EXPECT_TRUE(t.Process(l));
  EXPECT_EQ(t.NTriangles(), 4);
  ExpectConsistentCounterClockwise(t, l);
  EXPECT_FLOAT_EQ(TotalArea(t), 3.0f);
}

TEST(TriangulateTest, VertexOnACandidateEdgeBlocksThatEar) {
  // Vertex 3 lies exactly on the diagonal of the first candidate (0, 1, 2).
  TTriangulate t;
  // (1, 1) lies on the diagonal from (0, 0) to (2, 2); since border points count as inside, the
  // ear (0, 1, 2) is rejected and (1, 2, 3) is cut first.
  EXPECT_TRUE(t.Process(Closed({{0, 0}, {2, 0}, {2, 2}, {1, 1}})));
  ASSERT_EQ(t.NTriangles(), 2);
  EXPECT_EQ(std::vector<int32_t>(t.TrianglesIndex.begin(), t.TrianglesIndex.begin() + 3),
            (std::vector<int32_t>{1, 2, 3}));
}

TEST(TriangulateTest, DegenerateOutlinesGiveFalseAndNoTriangles) {
  const TPolygon cases[] = {
      {},
      Closed({{0, 0}}),
      Closed({{0, 0}, {1, 0}}),           // three entries with the closing point
      Closed({{0, 0}, {1, 1}, {2, 2}}),   // collinear: no ear at all
  };
  for (const TPolygon& polygon : cases) {
    TTriangulate t;
    // Stale entries that Process must clear even when it fails.
    t.OutTriangles.push_back({9, 9});  // a previous result must be cleared
    t.TrianglesIndex.push_back(0);
    EXPECT_FALSE(t.Process(polygon)) << polygon.size();
    EXPECT_TRUE(t.OutTriangles.empty());
    EXPECT_TRUE(t.TrianglesIndex.empty());
    EXPECT_EQ(t.NTriangles(), 0);
  }
}

TEST(TriangulateTest, BowTieStopsWithTheTrianglesCutSoFar) {
  const TPolygon bowTie = Closed({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
  TTriangulate t;
  // The crossing edges leave no valid ear after the first cut, so Process returns false but keeps
  // that one triangle.
  EXPECT_FALSE(t.Process(bowTie));
  EXPECT_EQ(t.NTriangles(), 1);
  ExpectConsistentCounterClockwise(t, bowTie);
}

}  // namespace
}  // namespace lumira
