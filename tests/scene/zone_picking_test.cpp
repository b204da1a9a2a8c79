/*
 * Checks ray picking: RayTriangleIntersect against one triangle, SameSide for points lying on the
 * line, and RayCastMesh over two stacked squares, where index order and not distance picks the
 * hit.
 */
#include "scene/zone_picking.h"

#include <gtest/gtest.h>

#include "scene/zone_mesh.h"

namespace lumira {
namespace {

// A right triangle with legs of 2 in the plane z = 1; its slanted edge is x + y = 2.
const TPoint3D kA(0, 0, 1), kB(2, 0, 1), kC(0, 2, 1);

TEST(RayTriangleTest, HitsInsideAndOnEdgesFromEitherSide) {
  struct Case { TPoint3D pos, dir; bool hit; TPoint3D point; };
  const Case cases[] = {
      {{0.5f, 0.5f, 0}, {0, 0, 1}, true, {0.5f, 0.5f, 1}},
      {{0.5f, 0.5f, 3}, {0, 0, -2}, true, {0.5f, 0.5f, 1}},  // from behind
      {{1, 1, 0}, {0, 0, 1}, true, {1, 1, 1}},               // on the slanted edge
      {{0, 0, 0}, {0, 0, 1}, true, {0, 0, 1}},               // on a corner
      {{1.5f, 1.5f, 0}, {0, 0, 1}, false, {}},
      {{0.5f, 0.5f, 0}, {1, 0, 0}, false, {}},               // parallel
      {{0.5f, 0.5f, 1}, {0, 0, 1}, false, {}},               // origin on the plane
      {{0.5f, 0.5f, 2}, {0, 0, 1}, false, {}},               // plane behind
  };
  for (const Case& c : cases) {
    // A sentinel: on a miss the output point must stay untouched.
    TPoint3D p(9, 9, 9);
    EXPECT_EQ(RayTriangleIntersect(c.pos, c.dir, kA, kB, kC, p), c.hit)
        << c.pos.X << "," << c.pos.Y << "," << c.pos.Z;
    EXPECT_EQ(p, c.hit ? c.point : TPoint3D(9, 9, 9));
  }
}

TEST(RayTriangleTest, SameSideCountsTheLineItself) {
  // The line runs along x from (0,0,0) to (4,0,0); in the third call (3,0,0) lies on it and still
  // counts as the same side.
  EXPECT_TRUE(SameSide({1, 1, 0}, {2, 5, 0}, {0, 0, 0}, {4, 0, 0}));
  EXPECT_FALSE(SameSide({1, -1, 0}, {2, 5, 0}, {0, 0, 0}, {4, 0, 0}));
  EXPECT_TRUE(SameSide({3, 0, 0}, {2, -5, 0}, {0, 0, 0}, {4, 0, 0}));
}

// Two parallel unit squares at z = 1 (listed second) and z = 3 (first).
TMeshData TwoSquares() {
  std::vector<TMeshVertex> v;
  for (const float z : {3.0f, 1.0f}) {
    for (const TPointF p : {TPointF(0, 0), TPointF(1, 0), TPointF(1, 1), TPointF(0, 1)}) {
      v.push_back({TPoint3D(p.X, p.Y, z), {}, {}});
    }
  }
  const std::vector<uint32_t> idx{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  TMeshData mesh;
  EXPECT_TRUE(AssignMesh(mesh, v, idx));
  return mesh;
}

TEST(RayCastMeshTest, FirstTriangleInIndexOrderWinsOverTheNearest) {
  const TMeshData mesh = TwoSquares();
  TPoint3D hit;
  // The z = 1 square is nearer to a ray starting at z = 0, but the triangles of the z = 3 square
  // come first in the index list.
  ASSERT_TRUE(RayCastMesh(mesh, {0.75f, 0.25f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit, TPoint3D(0.75f, 0.25f, 3));
  EXPECT_FALSE(RayCastMesh(mesh, {5, 5, 0}, {0, 0, 1}, hit));
}

TEST(RayCastMeshTest, EmptyOrBrokenMeshesAreNeverHit) {
  TPoint3D hit;
  EXPECT_FALSE(RayCastMesh(TMeshData{}, {0, 0, -1}, {0, 0, 1}, hit));
  // A triangle naming a missing vertex is skipped; the next one still counts.
  TMeshData mesh = TwoSquares();
  ASSERT_TRUE(mesh.SetIndex(0, 99));
  // (0.75, 0.25) lies outside the first square's other triangle 0, 2, 3 (where y > x), so the hit
  // comes from the z = 1 square.
  ASSERT_TRUE(RayCastMesh(mesh, {0.75f, 0.25f, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit, TPoint3D(0.75f, 0.25f, 1));
}

}  // namespace
}  // namespace lumira
