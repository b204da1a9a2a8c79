/*
 * Tests the ray intersection helpers for planes, axis-aligned cuboids and triangles, then the
 * TMeshData mesh buffer. The mesh tests each start from the same two-square mesh built by
 * TwoQuads, then modify it. They check that bounds are cached and recomputed after any write, that
 * out-of-range writes and reads are refused, that a ray cast returns the nearest triangle, and
 * that face normals are computed.
 */
#include <gtest/gtest.h>

#include "platform/scene3d/intersect.h"
#include "platform/scene3d/mesh_data.h"

namespace lumira {
namespace {

// Checks each axis separately against tol, so float rounding in the intersection maths does not
// fail an exact equality.
void ExpectNear(const TPoint3D& a, const TPoint3D& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.X, b.X, tol);
  EXPECT_NEAR(a.Y, b.Y, tol);
  EXPECT_NEAR(a.Z, b.Z, tol);
}

TEST(Scene3dIntersect, Plane) {
  TPoint3D hit;
  // Origin (0,-5,0) with direction (1,1,0) reaches y = 0 once y has grown by 5, and x has grown by
  // the same 5, so the hit is (5,0,0).
  ASSERT_TRUE(RayCastPlaneIntersect({0, -5, 0}, {1, 1, 0}, {0, 0, 0}, {0, 1, 0}, hit));
  ExpectNear(hit, {5, 0, 0});
  EXPECT_FALSE(RayCastPlaneIntersect({0, -5, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, hit));   // parallel
  EXPECT_FALSE(RayCastPlaneIntersect({0, -5, 0}, {0, -1, 0}, {0, 0, 0}, {0, 1, 0}, hit));  // behind
}

TEST(Scene3dIntersect, Cuboid) {
  TPoint3D nearHit, farHit;
  // The cuboid is given by its centre and its sizes along X, Y and Z, so it spans x -1..1, y -2..2
  // and z -3..3. A ray along +X from x = -10 enters at -1 and leaves at 1, which gives two hits.
  EXPECT_EQ(RayCastCuboidIntersect({-10, 0, 0}, {1, 0, 0}, {0, 0, 0}, 2, 4, 6, nearHit, farHit), 2);
  ExpectNear(nearHit, {-1, 0, 0});
  ExpectNear(farHit, {1, 0, 0});
  // Starting inside the box, only the exit face at half-depth z = 3 lies ahead, so one hit is
  // reported, and it goes in nearHit.
  EXPECT_EQ(RayCastCuboidIntersect({0, 0, 0}, {0, 0, 1}, {0, 0, 0}, 2, 4, 6, nearHit, farHit), 1);
  ExpectNear(nearHit, {0, 0, 3});
  // y = 3 passes above the half-height of 2, so there is no hit.
  EXPECT_EQ(RayCastCuboidIntersect({-10, 3, 0}, {1, 0, 0}, {0, 0, 0}, 2, 4, 6, nearHit, farHit), 0);
  // The box lies behind the origin, and hits at negative ray distance are not counted.
  EXPECT_EQ(RayCastCuboidIntersect({10, 0, 0}, {1, 0, 0}, {0, 0, 0}, 2, 4, 6, nearHit, farHit), 0);
  // Offset centre and a slanted ray.
  EXPECT_EQ(RayCastCuboidIntersect({0, 0, 0}, {1, 1, 0}, {5, 5, 0}, 2, 2, 2, nearHit, farHit), 2);
  // The box of side 2 centred at (5,5,0) spans 4..6 on X and Y. The diagonal ray reaches x = 4 and
  // y = 4 together, so it enters on the box's edge.
  ExpectNear(nearHit, {4, 4, 0});
}

TEST(Scene3dIntersect, Triangle) {
  const TPoint3D a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
  TPoint3D hit;
  double t = 0;
  // t receives the distance along the ray: from z = -3 with a unit step in z, the plane z = 0 is
  // reached at t = 3.
  ASSERT_TRUE(RayCastTriangleIntersect({0.5f, 0.5f, -3}, {0, 0, 1}, a, b, c, hit, &t));
  ExpectNear(hit, {0.5f, 0.5f, 0});
  EXPECT_DOUBLE_EQ(t, 3.0);
  // Both faces, edges count; parallel, behind and outside do not.
  EXPECT_TRUE(RayCastTriangleIntersect({0.5f, 0.5f, 3}, {0, 0, -1}, a, b, c, hit));
  // The origin (1,0) lies on edge ab, so a ray through a boundary counts as a hit.
  EXPECT_TRUE(RayCastTriangleIntersect({1, 0, -1}, {0, 0, 1}, a, b, c, hit));
  EXPECT_FALSE(RayCastTriangleIntersect({0.5f, 0.5f, -1}, {1, 0, 0}, a, b, c, hit));
  EXPECT_FALSE(RayCastTriangleIntersect({0.5f, 0.5f, 1}, {0, 0, 1}, a, b, c, hit));
  // A ray that starts in the triangle's plane (t = 0) is not a hit.
  EXPECT_FALSE(RayCastTriangleIntersect({0.5f, 0.5f, 0}, {0, 0, 1}, a, b, c, hit));
  // At (1.5,1.5), x + y = 3 exceeds 2, which puts the point beyond the hypotenuse bc.
  EXPECT_FALSE(RayCastTriangleIntersect({1.5f, 1.5f, -1}, {0, 0, 1}, a, b, c, hit));
}

// Each square q uses vertices q*4..q*4+3 and indices q*6..q*6+5, forming the two triangles (0,1,2)
// and (0,2,3) relative to its base vertex.
TMeshData TwoQuads() {
  // Two 2 x 2 squares across the Z axis, at z = 3 (listed first) and z = 1.
  TMeshData m;
  // The counts are set before any SetPosition or SetIndex call, since writes past the count are
  // refused.
  EXPECT_TRUE(m.SetVertexCount(8));
  EXPECT_TRUE(m.SetIndexCount(12));
  const float zs[2] = {3, 1};
  for (int q = 0; q < 2; ++q) {
    m.SetPosition(q * 4 + 0, {-1, -1, zs[q]});
    m.SetPosition(q * 4 + 1, {1, -1, zs[q]});
    m.SetPosition(q * 4 + 2, {1, 1, zs[q]});
    m.SetPosition(q * 4 + 3, {-1, 1, zs[q]});
    const uint32_t base = uint32_t(q * 4);
    const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    for (int i = 0; i < 6; ++i) m.SetIndex(q * 6 + i, idx[i]);
  }
  return m;
}

TEST(Scene3dMeshData, BoundsAreCachedAndFollowWrites) {
  TMeshData m = TwoQuads();
  // The box covers every vertex position: x and y from -1 to 1, and z from the square at 1 to the
  // square at 3.
  EXPECT_EQ(m.BoundingBox(), TBoundingBox({-1, -1, 1}, {1, 1, 3}));
  EXPECT_FALSE(m.BoundingBoxIsStale());
  // A position write marks the cached box stale, and the next BoundingBox call rebuilds it. Vertex
  // 0 at z = 0 lowers Min.Z from 1 to 0.
  m.SetPosition(0, {-5, 0, 0});
  EXPECT_TRUE(m.BoundingBoxIsStale());
  EXPECT_EQ(m.BoundingBox(), TBoundingBox({-5, -1, 0}, {1, 1, 3}));
  // Writing through the span from VerticesForWrite also invalidates the cache, as the new Max.X of
  // 9 shows.
  m.VerticesForWrite()[1].Position = {9, 0, 0};
  EXPECT_EQ(m.BoundingBox().Max.X, 9.0f);
  EXPECT_FALSE(m.SetPosition(8, {}));  // out of range: refused
  // More vertices than 32-bit indices can reach: refused, buffer kept.
  EXPECT_FALSE(m.SetVertexCount(std::size_t(UINT32_MAX) + 1));
  EXPECT_EQ(m.VertexCount(), 8u);
  // An out-of-range read returns a default vertex rather than failing.
  EXPECT_EQ(m.Vertex(99), TMeshVertex{});
  m.Clear();
  EXPECT_EQ(m.BoundingBox(), TBoundingBox{});
}

TEST(Scene3dMeshData, RayCastTakesTheNearestTriangle) {
  TMeshData m = TwoQuads();
  TPoint3D hit;
  double d = 0;
  // From z = -4, the square at z = 1 lies 5 away and the square at z = 3 lies 7 away. The nearer
  // one wins even though it is listed second.
  ASSERT_TRUE(m.RayCastIntersect({0.2f, 0.3f, -4}, {0, 0, 1}, hit, &d));
  ExpectNear(hit, {0.2f, 0.3f, 1});
  EXPECT_DOUBLE_EQ(d, 5.0);
  // A triangle with an index beyond the vertices is skipped, not read.
  m.SetIndex(6, 100);
  m.SetIndex(9, 100);
  ASSERT_TRUE(m.RayCastIntersect({0.2f, 0.3f, -4}, {0, 0, 1}, hit));
  EXPECT_FLOAT_EQ(hit.Z, 3.0f);
  EXPECT_FALSE(TMeshData().RayCastIntersect({0, 0, 0}, {0, 0, 1}, hit));
}

TEST(Scene3dMeshData, FaceNormals) {
  TMeshData m = TwoQuads();
  // Every triangle lies in a plane of constant z, so each vertex normal comes out as +Z however
  // shared vertices combine their faces.
  m.CalcFaceNormals();
  // (b - a) x (c - a) for these windings points to +Z.
  for (const TMeshVertex& v : m.Vertices()) ExpectNear(v.Normal, {0, 0, 1});
}

}  // namespace
}  // namespace lumira
