// A new zone's corner, picture and reference fields, the polygon rescale
// that keeps the smallest coordinate and stretches the extent, and the
// project's frequency-to-point table, which nothing fills.

#include <gtest/gtest.h>

#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "platform/headless_ui_queue.h"

namespace lumira {
namespace {

// Members are built in declaration order, so space exists before the project's initializer uses
// it. They are destroyed in reverse, so the project goes before the space it was built on.
class ZoneFieldsTest : public ::testing::Test {
protected:
  // SetUp runs after the members are built, so the project already exists, and every zone in a
  // test is added with continuous rendering off.
  void SetUp() override { project->SetContinuousRender(false); }

  TMappingZone* AddZone(TSurfaceType type) {
    // Every zone in these tests gets the same name and numeric arguments; only the surface type
    // varies.
    return TMappingZone::Create(space, *project, "Z", {}, {}, 4, 2, 0.1, type);
  }

  THeadlessUi ui;
  TPhysicalSpace space;
  std::unique_ptr<TAcousticProject> project = std::make_unique<TAcousticProject>(space);
};

TEST_F(ZoneFieldsTest, NewZoneHasBevelCornersAndNoPictureKey) {
  const TMappingZone* zone = AddZone(TSurfaceType::zeaRectangle);
  // Gathers each corner's cut flag, both radii and its type, so one loop applies the same
  // expectations to all four corners. A failure does not say which corner broke.
  struct Corner {
    bool cut;
    double x, y;
    TCornerType type;
  };
  for (const Corner& c : {Corner{zone->CornerTopLeft, zone->TLXRadius, zone->TLYRadius, zone->TLCornerType},
                          Corner{zone->CornerTopRight, zone->TRXRadius, zone->TRYRadius, zone->TRCornerType},
                          Corner{zone->CornerBotLeft, zone->BLXRadius, zone->BLYRadius, zone->BLCornerType},
                          Corner{zone->CornerBotRight, zone->BRXRadius, zone->BRYRadius, zone->BRCornerType}}) {
    EXPECT_FALSE(c.cut);
    EXPECT_EQ(c.x, 2.0);
    EXPECT_EQ(c.y, 2.0);
    EXPECT_EQ(c.type, TCornerType::Bevel);
  }
  EXPECT_FALSE(zone->ImageTextureHasTransparecy);
  EXPECT_EQ(zone->ImgTransparentColor, 0u);
  EXPECT_EQ(zone->ImgTranspTolerance, 35);
  EXPECT_TRUE(zone->ImageTextureLibName.empty());
  EXPECT_TRUE(zone->ImageTexturePath.empty());
  EXPECT_EQ(zone->ImageTextureType, TTextureType::zeaColor);
  EXPECT_EQ(zone->ImgTextureColor, 0xFF505457u);
  EXPECT_EQ(zone->ImgTextureOpacity, 1.0);
  EXPECT_EQ(zone->RefLength, 0.0f);
  EXPECT_EQ(zone->RefBeginPoint, TPointF());
  EXPECT_EQ(zone->EditingPointID, -1);
  EXPECT_EQ(zone->NPolygonPoints(), 0);
  // Only the front side is textured by default.
  EXPECT_EQ(zone->TextureSides(), TExtrudedShapeSides{TExtrudedShapeSide::Front});
}

TEST_F(ZoneFieldsTest, PolygonRescaleKeepsTheSmallestCoordinate) {
  TMappingZone* zone = AddZone(TSurfaceType::zeaPolygon);
  // X runs from 1 to 3, an extent of 2; Y runs from 0 to 4, an extent of 4.
  zone->PolygonPoints = {{1, 0, 0}, {3, 2, 0}, {2, 4, 0}};
  // The factor is 4/2 = 2 and min X stays 1: x' = 1 + (x - 1) * 2, so 3 becomes 5 and 2 becomes 3.
  zone->ResizePolygonX(4);  // extent 2 -> 4
  EXPECT_DOUBLE_EQ(zone->PolygonPoints[0].X, 1);
  EXPECT_DOUBLE_EQ(zone->PolygonPoints[1].X, 5);
  EXPECT_DOUBLE_EQ(zone->PolygonPoints[2].X, 3);
  // The factor is 2/4 = 0.5 and min Y stays 0: 2 becomes 1 and 4 becomes 2, while the first vertex
  // stays at 0.
  zone->ResizePolygonY(2);  // extent 4 -> 2
  EXPECT_DOUBLE_EQ(zone->PolygonPoints[1].Y, 1);
  EXPECT_DOUBLE_EQ(zone->PolygonPoints[2].Y, 2);
  // Rescaling moves vertices but never adds or drops any.
  EXPECT_EQ(zone->GetNPolygonPoints(), 3);
  // All on one line: no extent to scale, the vertices stay.
  zone->PolygonPoints = {{2, 0, 0}, {2, 1, 0}};
  // With zero extent there is no finite factor target/extent; the requested width of 5 must be
  // ignored.
  zone->ResizePolygonX(5);
  EXPECT_DOUBLE_EQ(zone->PolygonPoints[0].X, 2);
  EXPECT_DOUBLE_EQ(zone->PolygonPoints[1].X, 2);
}

TEST_F(ZoneFieldsTest, FrequencyToPointReadsNothingOutsideItsTable) {
  EXPECT_TRUE(project->Pistons.empty());
  // The frequency is streamed into the failure message so a failure shows which input broke.
  // Because Pistons is empty, even in-band frequencies such as 1000 give -1.
  for (const int freq : {-1, 0, 1000, 20000}) EXPECT_EQ(project->FreqToPoint(freq), -1) << freq;
}

}  // namespace
}  // namespace lumira
