// The zone's 3D object: its shape by surface type, its links to the zone
// and the project, and the sizes and outline it takes from the zone. Where
// it lies against the engine's cells is tested with the engine.

#include <gtest/gtest.h>

#include <memory>

#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "model/mapping_zone.h"
#include "model/zone_object.h"
#include "platform/headless_ui_queue.h"
#include "platform/scene3d/dummy.h"
#include "scene/ze_draw_path3d.h"
#include "scene/ze_rectangle3d.h"
#include "scene/ze_trapezium3d.h"

namespace lumira {
namespace {

// Each test gets a fresh headless UI, physical space, project and dummy scene root. Members are
// destroyed in reverse order, so the scene goes first and the UI last.
class ZoneObjectTest : public ::testing::Test {
protected:
  void SetUp() override { project->SetContinuousRender(false); }
  // The project frees its classes first, and then any messages left in the headless UI queue are
  // processed.
  void TearDown() override {
    project->FreeClass();
    ui.ProcessMessages();
  }

  // Each zone is 6 wide, 4 high and 0.2 thick at (1, 0, 2); the size checks below read these
  // numbers back.
  TMappingZone* AddZone(TSurfaceType type) {
    return TMappingZone::Create(space, *project, "Zone", {1, 0, 2}, {0, 0, 0}, 6, 4, 0.2, type);
  }

  THeadlessUi ui;
  TPhysicalSpace space;
  std::unique_ptr<TAcousticProject> project = std::make_unique<TAcousticProject>(space);
  TDummy scene;
};

TEST_F(ZoneObjectTest, ShapeFollowsTheSurfaceTypeAndLinksToTheZone) {
  // Maps each surface type to the class of shape it must produce; a picture zone uses the
  // rectangle shape.
  const struct {
    TSurfaceType Type;
    std::string_view Shape;
  } cases[] = {{TSurfaceType::zeaRectangle, "TZeRectangle3D"},
               {TSurfaceType::zeaTrapezium, "TZeTrapezium3D"},
               {TSurfaceType::zeaPolygon, "TZeDrawPath3D"},
               {TSurfaceType::zeaPicture, "TZeRectangle3D"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Shape);
    TMappingZone* zone = AddZone(c.Type);
    // Building the object records it on the zone as GraphicalObject and parents it to the scene
    // root.
    TDummy* object = BuildZoneObject(*project, *zone, scene);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(zone->GraphicalObject, object);
    EXPECT_EQ(object->Parent(), &scene);
    EXPECT_EQ(object->TagObject(), zone);
    TZeExtrudedShape3D* shape = ZoneShape(*zone);
    ASSERT_NE(shape, nullptr);
    // For every case here the zone's surface is the same object as its shape.
    EXPECT_EQ(ZoneSurface(*zone), shape);
    EXPECT_EQ(shape->ClassName(), c.Shape);
    EXPECT_EQ(shape->TagObject(), zone);
    EXPECT_TRUE(shape->HitTest());
    EXPECT_TRUE(shape->AutoCapture());
    EXPECT_EQ(shape->MaterialSource(), &zone->MapMaterial);
    EXPECT_EQ(shape->MaterialFloorSource(), &zone->TopFloorMaterial);
  }
}

TEST_F(ZoneObjectTest, ShapeReadsTheZonesMapStateAndTheProjectsThicknessFlag) {
  TMappingZone* zone = AddZone(TSurfaceType::zeaRectangle);
  BuildZoneObject(*project, *zone, scene);
  TZeExtrudedShape3D& shape = *ZoneShape(*zone);
  // Only the summed state reports a summed map; a state that is merely calculated does not.
  zone->StoreMapState(TCalcState::zeaIsSumed);
  EXPECT_TRUE(shape.IsMapSummed());
  zone->StoreMapState(TCalcState::zeaCalculated);
  EXPECT_FALSE(shape.IsMapSummed());
  // The shape reads the project flag each time it is asked, so it follows each change without
  // being built again.
  for (const bool up : {true, false}) {
    project->ZonasCrecenParriba = up;
    EXPECT_EQ(shape.IsThicknessParriba(), up);
  }
}

// Length, depth and thickness plus the listening offset; a zone without a
// map listens on its face.
TEST_F(ZoneObjectTest, ShapeTakesTheZonesSizesAndListeningOffset) {
  TMappingZone* zone = AddZone(TSurfaceType::zeaRectangle);
  BuildZoneObject(*project, *zone, scene);
  TZeExtrudedShape3D& shape = *ZoneShape(*zone);
  EXPECT_FLOAT_EQ(shape.ListeningOffset(), zone->ListenLevel());
  EXPECT_FLOAT_EQ(shape.Width(), 6);
  EXPECT_FLOAT_EQ(shape.Height(), 4);
  // The depth is the zone's thickness of 0.2 plus the listening level, which the shape also
  // reports as its offset.
  EXPECT_FLOAT_EQ(shape.Depth(), 0.2f + zone->ListenLevel());

  // After these changes, PlaceZoneObject applies them to the existing shape. With no SPL map the
  // offset is 0 and the depth drops back to the bare thickness.
  zone->SetMappingSides(TMappingSides::zeaNoSPLMap);
  zone->SetWidth(8);
  PlaceZoneObject(*zone);
  EXPECT_FLOAT_EQ(shape.ListeningOffset(), 0);
  EXPECT_FLOAT_EQ(shape.Width(), 8);
  EXPECT_FLOAT_EQ(shape.Depth(), 0.2f);
}

TEST_F(ZoneObjectTest, OutlineComesFromTheZonesCornersWidthsOrVertices) {
  TMappingZone* rect = AddZone(TSurfaceType::zeaRectangle);
  // Only the top-left corner is switched on, so the rectangle's corner set holds just that one
  // corner.
  rect->CornerTopLeft = true;
  rect->TLXRadius = 1.5;
  rect->TLCornerType = TCornerType::Round;
  BuildZoneObject(*project, *rect, scene);
  auto& r = dynamic_cast<TZeRectangle3D&>(*ZoneShape(*rect));
  EXPECT_EQ(r.Corners(), TCorners{TCorner::TopLeft});
  EXPECT_FLOAT_EQ(r.TopLeftXRadius(), 1.5f);
  EXPECT_EQ(r.TopLeftCornerType(), TCornerType::Round);

  TMappingZone* trapezium = AddZone(TSurfaceType::zeaTrapezium);
  trapezium->SetTrapezWidth1(2);
  trapezium->SetTrapezWidth2(4);
  BuildZoneObject(*project, *trapezium, scene);
  auto& t = dynamic_cast<TZeTrapezium3D&>(*ZoneShape(*trapezium));
  EXPECT_FLOAT_EQ(t.Width1(), 2);
  EXPECT_FLOAT_EQ(t.Width2(), 4);

  TMappingZone* polygon = AddZone(TSurfaceType::zeaPolygon);
  polygon->PolygonPoints = {{0, 0, 0}, {6, 0, 0}, {6, 4, 0}};
  BuildZoneObject(*project, *polygon, scene);
  const TPolygon& outline = ZoneShape(*polygon)->Outline();
  // Three vertices give four outline points, because the first point is repeated at the end to
  // close the outline.
  ASSERT_EQ(outline.size(), 4u);  // closed
  EXPECT_EQ(outline.front(), outline.back());
  // The first edge runs 6 along X and the second 4 along Y, as in the vertex list.
  EXPECT_FLOAT_EQ(outline[1].X - outline[0].X, 6);
  EXPECT_FLOAT_EQ(outline[2].Y - outline[1].Y, 4);
}

}  // namespace
}  // namespace lumira
