#include "scene/ze_extruded_shape3d.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene3d/dummy.h"
#include "scene/ze_draw_path3d.h"
#include "scene/ze_rectangle3d.h"

namespace lumira {
namespace {

using TCall = TRecordingContext::TCall;
using TKind = TRecordingContext::TCallKind;

// Every vertex of the mesh lies at z (and the mesh is not empty).
void ExpectAllAtZ(const TMeshData& mesh, float z) {
  ASSERT_FALSE(mesh.IsEmpty());
  for (const TMeshVertex& v : mesh.Vertices()) EXPECT_NEAR(v.Position.Z, z, 1e-6f);
}

// A 10 x 4 rectangle zone of the given depth, linked like a real zone.
struct ZoneFixture {
  explicit ZoneFixture(float depth, float offset = 0, bool up = false) : thicknessUp(up) {
    shape.IsMapSummed = [this] { return summed; };
    shape.IsThicknessParriba = [this] { return thicknessUp; };
    shape.SetMaterialShaftSource(&shaft);
    shape.SetListeningOffset(offset);
    shape.SetDimensions({10, depth, 4});
  }
  int Draws(const TRecordingContext& rc, const TMeshData& mesh) const {
    return static_cast<int>(std::count_if(rc.Calls.begin(), rc.Calls.end(), [&](const TCall& c) {
      return c.Kind == TKind::Triangles && c.Mesh == &mesh;
    }));
  }
  int Lines(const TRecordingContext& rc) const {
    return static_cast<int>(std::count_if(rc.Calls.begin(), rc.Calls.end(),
                                          [](const TCall& c) { return c.Kind == TKind::Line; }));
  }

  bool summed = false;
  bool thicknessUp;
  TColorMaterialSource shaft;
  TZeRectangle3D shape;
};

TEST(ExtrudedShapeTest, FlatLevelsWithoutOffset) {
  ZoneFixture z(0.2f);
  ExpectAllAtZ(z.shape.Data(), -0.1f);
  ExpectAllAtZ(z.shape.FrontMesh(), -0.1f);
  ExpectAllAtZ(z.shape.BackMesh(), 0.1f);
  const TBoundingBox shaft = z.shape.ShaftMesh().BoundingBox();
  EXPECT_NEAR(shaft.Min.Z, -0.1f, 1e-6f);
  EXPECT_NEAR(shaft.Max.Z, 0.1f, 1e-6f);
  EXPECT_EQ(shaft.Min.X, -5.0f);
  EXPECT_EQ(shaft.Max.Y, 2.0f);
}

TEST(ExtrudedShapeTest, LevelsWithOffsetFollowTheThicknessFlag) {
  struct Case { bool up; float listening, front, back, shaftMin, shaftMax; };
  const Case cases[] = {{false, -1.3f, -0.1f, 0.1f, -0.1f, 0.1f},
                        {true, -1.5f, -0.3f, -0.1f, -0.3f, -0.1f}};
  for (const Case& c : cases) {
    ZoneFixture z(1.4f, 1.2f, c.up);
    ExpectAllAtZ(z.shape.Data(), c.listening);
    ExpectAllAtZ(z.shape.FrontMesh(), c.front);
    ExpectAllAtZ(z.shape.BackMesh(), c.back);
    const TBoundingBox shaft = z.shape.ShaftMesh().BoundingBox();
    EXPECT_NEAR(shaft.Min.Z, c.shaftMin, 1e-6f) << c.up;
    EXPECT_NEAR(shaft.Max.Z, c.shaftMax, 1e-6f) << c.up;
  }
}

TEST(ExtrudedShapeTest, FacesShareTheTriangulationWithTheRightWinding) {
  ZoneFixture z(0.2f);
  const TMeshData& surface = z.shape.Data();
  ASSERT_EQ(surface.VertexCount(), 8u);  // 4 corners, both faces
  ASSERT_EQ(surface.IndexCount(), 12u);
  EXPECT_EQ(surface.Vertex(0).Normal, TPoint3D(0, 0, -1));
  EXPECT_EQ(surface.Vertex(4).Normal, TPoint3D(0, 0, 1));
  EXPECT_EQ(surface.Vertex(2).TexCoord, TPointF(1, 1));
  const auto idx = surface.Indices();
  const auto front = z.shape.FrontMesh().Indices();
  const auto back = z.shape.BackMesh().Indices();
  ASSERT_EQ(front.size(), 6u);
  ASSERT_EQ(back.size(), 6u);
  for (std::size_t t = 0; t < 6; t += 3) {
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(idx[t + k], front[t + k]);
      EXPECT_EQ(idx[6 + t + k], front[t + 2 - k] + 4);  // the other face, turned over
      EXPECT_EQ(back[t + k], front[t + 2 - k]);
    }
  }
}

TEST(ExtrudedShapeTest, ShaftIsBuiltOnlyWithItsMaterial) {
  TZeRectangle3D shape;
  shape.SetDimensions({10, 0.2f, 4});
  EXPECT_TRUE(shape.ShaftMesh().IsEmpty());
  EXPECT_FALSE(shape.FrontMesh().IsEmpty());  // unset links read as no map, centred slab
  ExpectAllAtZ(shape.BackMesh(), 0.1f);
}

TEST(ExtrudedShapeTest, SummedMapOnTheFrontFaceHidesIt) {
  struct Case { bool summed; float offset; int front; int surface; };
  const Case cases[] = {
      {true, 0.05f, 0, 1},
      {true, 0.06f, 1, 1},
      {false, 0.0f, 1, 0},
  };
  for (const Case& c : cases) {
    ZoneFixture z(0.2f, c.offset);
    z.summed = c.summed;
    TRecordingContext rc;
    z.shape.Render(rc);
    EXPECT_EQ(z.Draws(rc, z.shape.FrontMesh()), c.front) << c.offset;
    EXPECT_EQ(z.Draws(rc, z.shape.Data()), c.surface) << c.offset;
    EXPECT_EQ(z.Draws(rc, z.shape.BackMesh()), 1);
    EXPECT_EQ(z.Draws(rc, z.shape.ShaftMesh()), 1);
  }
}

TEST(ExtrudedShapeTest, EdgesFollowShowEdgesAndSelection) {
  ZoneFixture z(0.2f);
  z.shape.SetColorSel(0xFFFF0000u);
  struct Case { bool show, selected; int lines; TAlphaColor color; };
  const Case cases[] = {{true, false, 12, 0xFFFFFFFFu},
                        {false, true, 12, 0xFFFF0000u},
                        {false, false, 0, 0}};
  for (const Case& c : cases) {
    z.shape.ShowEdges = c.show;
    z.shape.SetIsSelected(c.selected);
    TRecordingContext rc;
    z.shape.Render(rc);
    EXPECT_EQ(z.Lines(rc), c.lines);
    for (const TCall& call : rc.Calls) {
      if (call.Kind == TKind::Line) {
        EXPECT_EQ(call.Color, c.color);
      }
    }
  }
  // The first edge: at the front (where the zone is listened to), the
  // vertical edge from front to back, then the back.
  z.shape.ShowEdges = true;
  TRecordingContext rc;
  z.shape.Render(rc);
  std::vector<TCall> lines;
  for (const TCall& call : rc.Calls) {
    if (call.Kind == TKind::Line) lines.push_back(call);
  }
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].Start, TPoint3D(-5, -2, -0.1f));
  EXPECT_EQ(lines[1].Start, TPoint3D(-5, -2, -0.1f));
  EXPECT_EQ(lines[1].End, TPoint3D(-5, -2, 0.1f));
  EXPECT_EQ(lines[2].End, TPoint3D(5, -2, 0.1f));
}

// Each edge of the outline at every level the zone has apart: the
// listening level, the front and the back, with the vertical edge between
// these two; levels in one plane draw it once.
TEST(ExtrudedShapeTest, EdgesAreDrawnOncePerLevel) {
  struct Case { float depth, offset; int lines; };
  const Case cases[] = {{1.4f, 1.2f, 16},   // listened to apart from the faces
                        {0.2f, 0.0f, 12},   // listened to on the front
                        {1.2f, 1.2f, 8}};  // without thickness, listened to above it
  for (const Case& c : cases) {
    ZoneFixture z(c.depth, c.offset);
    z.shape.ShowEdges = true;
    TRecordingContext rc;
    z.shape.Render(rc);
    EXPECT_EQ(z.Lines(rc), c.lines) << c.depth << " " << c.offset;
  }
}

TEST(ExtrudedShapeTest, SidesChangeDrawingOnlyUntilTheNextRebuild) {
  ZoneFixture z(0.2f);
  z.shape.SetSides({TExtrudedShapeSide::Back});
  z.shape.SetListeningOffset(0.1f);
  z.shape.RebuildMesh();  // the front mesh keeps its last build
  ExpectAllAtZ(z.shape.FrontMesh(), -0.1f);
  ExpectAllAtZ(z.shape.BackMesh(), 0.05f);
  TRecordingContext rc;
  z.shape.Render(rc);
  EXPECT_EQ(z.Draws(rc, z.shape.FrontMesh()), 0);
  EXPECT_EQ(z.Draws(rc, z.shape.ShaftMesh()), 0);
  z.shape.SetSides({TExtrudedShapeSide::Front});
  rc.Calls.clear();
  z.shape.Render(rc);
  EXPECT_EQ(z.Draws(rc, z.shape.FrontMesh()), 1);
}

TEST(ExtrudedShapeTest, UnchangedDimensionsDoNotRebuild) {
  ZoneFixture z(0.2f);
  z.shape.SetListeningOffset(0.1f);  // shows only after a rebuild
  z.shape.SetDimensions({10, 0.2f, 4});
  z.shape.SetDepth(0.2f);
  ExpectAllAtZ(z.shape.Data(), -0.1f);
  z.shape.SetDimensions({10, 0.3f, 4});
  EXPECT_EQ(z.shape.Depth(), 0.3f);
  ExpectAllAtZ(z.shape.Data(), -0.2f);
}

TEST(ExtrudedShapeTest, FlatnessHasALowerLimit) {
  TZeRectangle3D shape;
  EXPECT_EQ(shape.Flatness(), 1.0f);
  shape.SetFlatness(0.01f);
  EXPECT_EQ(shape.Flatness(), 0.05f);
}

TEST(ExtrudedShapeTest, DestroyedMaterialIsUnlinkedAndChangesRepaint) {
  TZeRectangle3D shape;
  int repaints = 0;
  shape.SetOnRepaint([&](TControl3D&) { ++repaints; });
  {
    TColorMaterialSource floor;
    shape.SetMaterialFloorSource(&floor);
    floor.SetColor(0xFF123456u);
    EXPECT_EQ(repaints, 1);
  }
  EXPECT_EQ(shape.MaterialFloorSource(), nullptr);
}

TEST(ExtrudedShapeTest, DegenerateOutlinesGiveNoFacesAndNoEdges) {
  for (const TPolygon& drawing : {TPolygon{}, TPolygon{{0, 0}, {4, 0}}}) {
    TZeDrawPath3D shape;
    TColorMaterialSource shaft;
    shape.SetMaterialShaftSource(&shaft);
    shape.SetShapePolygon({{0, 0}, {4, 0}, {4, 2}});  // meshes to be replaced
    shape.SetShapePolygon(drawing);
    EXPECT_TRUE(shape.Data().IsEmpty());
    EXPECT_TRUE(shape.FrontMesh().IsEmpty());
    EXPECT_TRUE(shape.BackMesh().IsEmpty());
    EXPECT_TRUE(shape.ShaftMesh().IsEmpty());
    TRecordingContext rc;
    shape.Render(rc);
    EXPECT_TRUE(rc.Calls.empty());
  }
}

// --- picking ---------------------------------------------------------------

TEST(ZoneShapePickingTest, ListeningSurfaceIsPickedWithoutAnyFace) {
  ZoneFixture z(1.4f, 1.2f);
  z.shape.SetPosition({1, 2, 3});
  z.shape.SetSides({});
  TPoint3D hit;
  ASSERT_TRUE(z.shape.RayCastIntersect({0, 0, -5}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.Z, 3 - 1.3f, 1e-5f);  // scene coordinates
  EXPECT_EQ(hit.X, 1.0f);
  EXPECT_FALSE(z.shape.RayCastIntersect({6, 0, -5}, {0, 0, 1}, hit));
}

TEST(ZoneShapePickingTest, NearestCrossingWinsAcrossMeshes) {
  ZoneFixture z(1.4f, 1.2f);
  TPoint3D hit;
  ASSERT_TRUE(z.shape.RayCastIntersect({1, 1, -5}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.Z, -1.3f, 1e-6f);  // listening surface before the front face
  ASSERT_TRUE(z.shape.RayCastIntersect({1, 1, 5}, {0, 0, -1}, hit));
  EXPECT_NEAR(hit.Z, 0.1f, 1e-6f);  // the back face before the listening surface
  // Through the side wall at x = 5, between front and back.
  ASSERT_TRUE(z.shape.RayCastIntersect({9, 0, 0}, {-1, 0, 0}, hit));
  EXPECT_NEAR(hit.X, 5.0f, 1e-6f);
}

// What a reading of the scene takes: the listening surface only while a
// map is drawn on it; picking keeps it either way.
TEST(ZoneShapePickingTest, TheDrawnCastLeavesOutTheListeningSurfaceUntilAMapShowsOnIt) {
  ZoneFixture z(1.4f, 1.2f);
  TPoint3D picked, drawn;
  // From the listening side: the surface picks, the front face is drawn.
  ASSERT_TRUE(z.shape.RayCastIntersect({1, 1, -5}, {0, 0, 1}, picked));
  ASSERT_TRUE(z.shape.RayCastDrawnIntersect({1, 1, -5}, {0, 0, 1}, drawn));
  EXPECT_NEAR(picked.Z, -1.3f, 1e-6f);
  EXPECT_NEAR(drawn.Z, -0.1f, 1e-6f);
  // Off the faces nothing is drawn, though the surface still picks there
  // when it is the only mesh.
  z.shape.SetSides({});
  EXPECT_TRUE(z.shape.RayCastIntersect({1, 1, -5}, {0, 0, 1}, picked));
  EXPECT_FALSE(z.shape.RayCastDrawnIntersect({1, 1, -5}, {0, 0, 1}, drawn));
  // A summed map is drawn on the surface: the reading is there.
  z.summed = true;
  ASSERT_TRUE(z.shape.RayCastDrawnIntersect({1, 1, -5}, {0, 0, 1}, drawn));
  EXPECT_NEAR(drawn.Z, -1.3f, 1e-6f);
}

TEST(ZoneShapePickingTest, SceneWalkPicksTheZoneOnlyOnItsSurfaces) {
  TDummy root;
  auto shape = std::make_unique<TZeDrawPath3D>();
  shape->SetShapePolygon({{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}});  // a notch at the top
  shape->SetDimensions({4, 0.2f, 4});
  TZeDrawPath3D* zone = root.AddObject(std::move(shape));
  TPoint3D hit;
  EXPECT_EQ(PickObject(root, {0, -1.5f, -5}, {0, 0, 1}, &hit), zone);
  // Inside the bounding box but in the notch: no face there.
  EXPECT_EQ(PickObject(root, {0, 1.5f, -5}, {0, 0, 1}, &hit), nullptr);
  TZeDrawPath3D empty;
  empty.SetShapePolygon({});
  EXPECT_FALSE(empty.RayCastIntersect({0, 0, -5}, {0, 0, 1}, hit));
}

}  // namespace
}  // namespace lumira
