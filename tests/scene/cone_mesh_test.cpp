/*
 * Checks the inverted cone mesh builder: its vertex and index counts, where its vertices sit, the
 * winding of its cap against its side, its normals at the tip and seam, and its refusal of bad
 * subdivisions. With S axes, C cap rings and H side divisions it makes (S + 1) x C cap vertices,
 * (S + 1) x (H + 1) side vertices and one peak vertex. The defaults 6, 1, 1 give 7 + 14 + 1 = 22.
 */
#include "scene/cone_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumira {
namespace {

TEST(ConeMeshTest, DefaultConeHas22VerticesOnRimOrTipAnd36Indices) {
  TMeshData mesh;
  ASSERT_TRUE(BuildInvertedConeMesh(mesh, {}));
  ASSERT_EQ(mesh.VertexCount(), 22u);
  ASSERT_EQ(mesh.IndexCount(), 36u);
  for (const TMeshVertex& v : mesh.Vertices()) {
    // The tip sits at Y 0.5 and the rim at Y -0.5 with radius 0.5, and every vertex is one or the
    // other.
    const bool tip = v.Position == TPoint3D(0, 0.5f, 0);
    const float radius = std::hypot(v.Position.X, v.Position.Z);
    const bool rim = v.Position.Y == -0.5f && std::fabs(radius - 0.5f) < 1e-6f;
    EXPECT_TRUE(tip || rim) << v.Position.X << " " << v.Position.Y << " " << v.Position.Z;
  }
  for (const uint32_t i : mesh.Indices()) EXPECT_LT(i, 22u);
  const TBoundingBox box = mesh.BoundingBox();
  EXPECT_FLOAT_EQ(box.Min.Y, -0.5f);
  EXPECT_FLOAT_EQ(box.Max.Y, 0.5f);
}

TEST(ConeMeshTest, CapCoversTheSideWithTheOppositeWinding) {
  TMeshData mesh;
  ASSERT_TRUE(BuildInvertedConeMesh(mesh, {}));
  const auto idx = mesh.Indices();
  const auto pos = [&](std::size_t k) { return mesh.Vertex(idx[k]).Position; };
  for (std::size_t a = 0; a < 6; ++a) {
    // With one ring and one row, the first 18 indices are the cap's six triangles and the next 18
    // are the side's.
    const std::size_t cap = 3 * a, side = 18 + 3 * a;
    EXPECT_EQ(idx[cap], a);
    EXPECT_EQ(idx[cap + 2], 21u);  // the peak vertex
    // The cap triangle uses the same three points as its side triangle with the last two swapped,
    // so it faces the other way.
    EXPECT_EQ(pos(cap), pos(side));
    EXPECT_EQ(pos(cap + 1), pos(side + 2));
    EXPECT_EQ(pos(cap + 2), pos(side + 1));
  }
}

TEST(ConeMeshTest, TipNormalsJoinedAndSeamSmoothed) {
  for (const bool join : {true, false}) {
    TMeshData mesh;
    ASSERT_TRUE(BuildInvertedConeMesh(mesh, {6, 1, 1, join}));
    const uint32_t tipRow = 7 + 7;  // side rows start after the cap ring
    for (uint32_t a = 0; a < 6; ++a) {
      // With join set, every tip-row vertex takes the straight-down normal; without it, none does.
      EXPECT_EQ(mesh.Vertex(tipRow + a).Normal == TPoint3D(0, -1, 0), join) << a;
    }
    // Vertices 7 and 13 are the two ends of the first side row, the same seam point, so their
    // normals match.
    EXPECT_EQ(mesh.Vertex(7).Normal, mesh.Vertex(13).Normal);
    EXPECT_NEAR(mesh.Vertex(7).Normal.Length(), 1.0f, 1e-6f);
    EXPECT_EQ(mesh.Vertex(13).TexCoord, TPointF(1, 1));
  }
}

TEST(ConeMeshTest, FinerSubdivisionsFollowTheCountFormulas) {
  TMeshData mesh;
  ASSERT_TRUE(BuildInvertedConeMesh(mesh, {8, 3, 2, true}));
  EXPECT_EQ(mesh.VertexCount(), 9u * 3 + 9u * 3 + 1);
  // Each cap ring or side row past the last adds six indices per axis, and the last of each adds
  // three: 2 x 8 x 6 + 24 + 8 x 6 + 24.
  EXPECT_EQ(mesh.IndexCount(), 2u * 8 * 6 + 8 * 3 + 1 * 8 * 6 + 8 * 3);
  for (const uint32_t i : mesh.Indices()) EXPECT_LT(i, mesh.VertexCount());
}

TEST(ConeMeshTest, InvalidOrHugeSubdivisionsGiveAnEmptyMesh) {
  TMeshData mesh;
  ASSERT_TRUE(BuildInvertedConeMesh(mesh, {}));
  // Two axes is below the minimum, and a failed build leaves the mesh empty rather than keeping
  // the cone built above.
  EXPECT_FALSE(BuildInvertedConeMesh(mesh, {2, 1, 1, true}));
  EXPECT_TRUE(mesh.IsEmpty());
  EXPECT_FALSE(BuildInvertedConeMesh(mesh, {2147483647, 2147483647, 2147483647, true}));
  EXPECT_TRUE(mesh.IsEmpty());
}

}  // namespace
}  // namespace lumira
