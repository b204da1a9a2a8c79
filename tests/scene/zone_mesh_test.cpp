/*
 * Checks ComputeZoneLevels, which places four levels from a depth, an offset and an up flag, and
 * BuildShaftMesh, which turns a 2D outline into wall quads scaled to a size and centred on a
 * point. The mesh tests fix the vertex order (back rim, then front rim), the index order, the
 * texture coordinates and the averaged normals. They also show how break markers split an outline
 * and that degenerate input clears an earlier mesh.
 */
#include "scene/zone_mesh.h"

#include <gtest/gtest.h>

namespace lumira {
namespace {

TEST(ZoneLevelsTest, PlanesWithAndWithoutThicknessTowardsMinusZ) {
  struct Case { float depth, offset; bool up; TZoneLevels expected; };
  // In the first two rows Listening is Front minus the offset, e.g. -0.1 - 1.2 = -1.3, and in
  // these rows the up flag moves every level 0.2 further towards minus z.
  const Case cases[] = {
      {0.2f, 0.0f, false, {-0.1f, -0.1f, 0.1f, 0.0f}},
      {1.4f, 1.2f, false, {-1.3f, -0.1f, 0.1f, 0.0f}},
      {1.4f, 1.2f, true, {-1.5f, -0.3f, -0.1f, -0.2f}},
      {0.2f, 0.0f, true, {-0.3f, -0.3f, -0.1f, -0.2f}},
  };
  for (const Case& c : cases) {
    const TZoneLevels z = ComputeZoneLevels(c.depth, c.offset, c.up);
    EXPECT_NEAR(z.Listening, c.expected.Listening, 1e-6f) << c.depth << " " << c.up;
    EXPECT_NEAR(z.Front, c.expected.Front, 1e-6f);
    EXPECT_NEAR(z.Back, c.expected.Back, 1e-6f);
    EXPECT_NEAR(z.ShaftCentre, c.expected.ShaftCentre, 1e-6f);
    // The slab between front and back is D - O thick.
    EXPECT_NEAR(z.Back - z.Front, c.depth - c.offset, 1e-6f);
  }
}

TEST(ShaftMeshTest, SquareOutlineGivesFourWallsFittedToTheSize) {
  const TPolygon square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
  TMeshData mesh;
  // The outline spans 2 in x and y, so x is scaled by 4 / 2 = 2 and y by 2 / 2 = 1; each rim sits
  // half the depth, 0.1, from the centre's z of 0.5.
  BuildShaftMesh(mesh, {0, 0, 0.5f}, {4, 2, 0.2f}, square);
  // Five outline points per rim (the last closes the square) give 10 vertices; four segments give
  // four quads of two triangles, 24 indices.
  ASSERT_EQ(mesh.VertexCount(), 10u);
  ASSERT_EQ(mesh.IndexCount(), 24u);
  const std::vector<uint32_t> firstQuad{0, 6, 5, 6, 0, 1};
  EXPECT_TRUE(std::equal(firstQuad.begin(), firstQuad.end(), mesh.Indices().begin()));
  // Back rim first, then front rim; x stretched to the width of 4.
  EXPECT_EQ(mesh.Vertex(1).Position, TPoint3D(2, -1, 0.6f));
  EXPECT_EQ(mesh.Vertex(6).Position, TPoint3D(2, -1, 0.4f));
  // U is 0 on the back rim and 1 on the front; v runs along the outline, 0.25 after one of four
  // equal sides and 1 at the closing point.
  EXPECT_EQ(mesh.Vertex(1).TexCoord, TPointF(0, 0.25f));
  EXPECT_EQ(mesh.Vertex(6).TexCoord, TPointF(1, 0.25f));
  EXPECT_EQ(mesh.Vertex(4).TexCoord, TPointF(0, 1));
  // Corner normals average the two walls; the closing point shares the
  // first point's normal.
  const TPoint3D n0 = mesh.Vertex(0).Normal;
  EXPECT_NEAR(std::fabs(n0.X), std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(std::fabs(n0.Y), std::sqrt(0.5f), 1e-6f);
  EXPECT_EQ(n0.Z, 0.0f);
  EXPECT_EQ(mesh.Vertex(4).Normal, n0);
  EXPECT_EQ(mesh.Vertex(9).Normal, mesh.Vertex(5).Normal);
}

TEST(ShaftMeshTest, BreakMarkersSplitFiguresAndNeverFormWalls) {
  const TPolygon two{{0, 0}, {1, 0}, {1, 1}, {0, 0}, PolygonBreak(), {2, 2}, {3, 2}, {2, 2}};
  TMeshData mesh;
  BuildShaftMesh(mesh, {}, {3, 2, 1}, two);
  // Eight points per rim give 16 vertices, but only segments 0-1, 1-2, 2-3, 5-6 and 6-7 become
  // walls, because 3-4 and 4-5 touch the break.
  ASSERT_EQ(mesh.VertexCount(), 16u);
  EXPECT_EQ(mesh.IndexCount(), 5u * 6);
  EXPECT_EQ(mesh.Vertex(4).Position, TPoint3D());
  for (std::size_t k = 0; k < mesh.IndexCount(); ++k) {
    // The break vertices are 4 on the back rim and 12 on the front, and no index may name either
    // of them.
    EXPECT_NE(mesh.Index(k) % 8, 4u) << "wall through the break";
  }
}

TEST(ShaftMeshTest, DegenerateInputLeavesTheMeshEmpty) {
  const TPolygon square{{0, 0}, {1, 0}, {1, 1}, {0, 0}};
  const TPolygon flat{{0, 0}, {1, 0}, {0, 0}};
  struct Case { TPolygon polygon; TPoint3D size; };
  const Case cases[] = {
      {{}, {1, 1, 1}}, {square, {0, 1, 1}}, {square, {1, 0.00005f, 1}}, {square, {1, 1, 0}}, {flat, {1, 1, 1}}};
  for (const Case& c : cases) {
    TMeshData mesh;
    BuildShaftMesh(mesh, {}, {1, 1, 1}, square);  // stale walls must go
    BuildShaftMesh(mesh, {}, c.size, c.polygon);
    EXPECT_TRUE(mesh.IsEmpty());
    EXPECT_EQ(mesh.VertexCount(), 0u);
  }
}

TEST(ShaftMeshTest, OutlineWithoutAnyWallSkipsTheNormals) {
  // Both segments touch the break: no quad, so no normals to average.
  TMeshData mesh;
  BuildShaftMesh(mesh, {}, {1, 1, 1}, {{0, 0}, PolygonBreak(), {1, 1}});
  EXPECT_EQ(mesh.VertexCount(), 6u);
  EXPECT_EQ(mesh.IndexCount(), 0u);
  for (const TMeshVertex& v : mesh.Vertices()) EXPECT_EQ(v.Normal, TPoint3D());
}

}  // namespace
}  // namespace lumira
