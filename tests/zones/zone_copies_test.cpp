// Zone copies: offsets and mirrors, the corners and outline a mirror
// turns, the picture read again from where it came from, and the hit
// points and rendering held until the last copy.

#include "zones/zone_copies.h"

#include <gtest/gtest.h>

#include "viewport_tools/outline_tool.h"
#include "zones/zone_appearance.h"
#include "zones_world.h"
#include "support/needs_calc_probe.h"

namespace lumira::test {
namespace {

// Opaque red, alpha in the top byte.
constexpr TAlphaColor kRed = 0xFFFF0000u;

// Fixture whose Copy helper runs DuplicateSelectZones on the shared zones module and returns the
// new zones in the order of the list given.
class ZoneCopiesTest : public ZonesTest {
protected:
  std::vector<TMappingZone*> Copy(TDuplicationType type, std::vector<TZeControl3D*> list,
                                  const TCopyOffsets& offsets = {}) {
    return DuplicateSelectZones(zones, type, list, offsets);
  }
};

TEST_F(ZoneCopiesTest, OffsetCopyStartsWhereTheOffsetsSay) {
  TMappingZone* zone = Zone();
  zone->SetXYZBegin({7, 0, 4});  // 10 m long: Position.X 12
  zone->SetRotationAngle({0, 30, 0});
  // Offsets add to the source: X 7+1=8, Y 0+2=2, Z 4+0=4, and the Y rotation 30+10=40.
  const auto copies = Copy(TDuplicationType::zeaDupOffset, {zone}, {1, 2, 0, 0, 10});
  ASSERT_EQ(copies.size(), 1u);
  TMappingZone& copy = *copies[0];
  EXPECT_NEAR(copy.XBegin(), 8, 1e-5);
  EXPECT_NEAR(copy.YBegin(), 2, 1e-5);
  EXPECT_NEAR(copy.ZBegin(), 4, 1e-5);
  EXPECT_FLOAT_EQ(copy.RotationAngle().Y, 40);
  // The copy keeps the source's name and ends up selected, both on itself and in the document's
  // selection list.
  EXPECT_EQ(copy.Name, zone->Name);
  EXPECT_TRUE(copy.IsObjectSelected());
  EXPECT_TRUE(document.SelectedObjList().Contains(&copy));
}

TEST_F(ZoneCopiesTest, MirrorAboutXTurnsTheRectanglesCornersAndThePolygonsOutline) {
  TMappingZone* rectangle = Zone();
  rectangle->CornerTopLeft = true;
  rectangle->TLXRadius = 3;
  rectangle->TLCornerType = TCornerType::Round;
  const TPoint3D a{0, 1, 0}, b{2, 1, 0}, c{2, 3, 0}, d{0, 3, 0};
  TMappingZone* polygon = Polygon({a, b, c, d});
  // Mirroring about X negates Y, so top corners become bottom corners.
  const auto copies = Copy(TDuplicationType::zeaDupXsym, {rectangle, polygon});
  ASSERT_EQ(copies.size(), 2u);
  const TMappingZone& rect = *copies[0];
  // The top-left rounding moves to bottom-left with radius 3 and type Round, and the top-left flag
  // is cleared.
  EXPECT_TRUE(rect.CornerBotLeft);
  EXPECT_FALSE(rect.CornerTopLeft);
  EXPECT_DOUBLE_EQ(rect.BLXRadius, 3);
  EXPECT_EQ(rect.BLCornerType, TCornerType::Round);
  // Y is negated and the winding reversed from the first point: A(0,1) D(0,3) C(2,3) B(2,1) become
  // (0,-1) (0,-3) (2,-3) (2,-1).
  const std::vector<TPoint3D>& v = copies[1]->PolygonPoints;
  ASSERT_EQ(v.size(), 4u);
  const TPoint3D expected[] = {{0, -1, 0}, {0, -3, 0}, {2, -3, 0}, {2, -1, 0}};  // A', D', C', B'
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v[i].X, expected[i].X) << i;
    EXPECT_FLOAT_EQ(v[i].Y, expected[i].Y) << i;
  }
  // The copy's Z begin is the negative of the source shape's position Z.
  EXPECT_NEAR(copies[1]->ZBegin(), -polygon->Position().Z, 1e-5);
}

TEST_F(ZoneCopiesTest, HitPointsAndRenderingWaitForTheLastCopy) {
  TMappingZone* first = Zone();
  TMappingZone* second = Zone();
  std::vector<std::pair<bool, bool>> during;
  // Records, at each Added notification, whether hit-point calculation and rendering were on at
  // that moment.
  const TSubscription watching = document.Subscribe([&](const TChange& c) {
    if (c.Kind == TChangeKind::Added) during.emplace_back(project->CalcHitPointEnabled, project->AllowRendering.load());
  });
  const test::TNeedsCalcProbe marks(document);
  Copy(TDuplicationType::zeaDupOffset, {first, second});
  // Two copies give two records, both taken with hit points and rendering off.
  EXPECT_EQ(during, (std::vector<std::pair<bool, bool>>(2, {false, false})));
  // Both switches are on again once the last copy is in.
  EXPECT_TRUE(project->CalcHitPointEnabled);
  EXPECT_TRUE(project->AllowRendering);
  EXPECT_GE(marks.Marks(), 2);  // each copy added
}

TEST_F(ZoneCopiesTest, PictureIsReadAgainFromItsSourceAndKeepsItsSettings) {
  TMappingZone* library = Zone();
  TMappingZone* colour = Zone();
  Select({library});
  Texture("wood.tpic", PlainPicture(3, 2, kRed));
  // Loaded through the library route with the full path and library name; the settings that follow
  // are set straight on the zone.
  zones.Appearance().SetZoneTextureOnSelection((host.folders.TexturesPath() / "wood.tpic").string(), "wood.tpic");
  library->ImgTextureRot = 90;
  library->ImgTextureOpacity = 0.25;
  library->ImageTextureHasTransparecy = true;
  library->ImgTransparentColor = kRed;
  library->ImgTranspTolerance = 12;
  const auto copies = Copy(TDuplicationType::zeaDupOffset, {library, colour});
  ASSERT_EQ(copies.size(), 2u);
  const TMappingZone& copy = *copies[0];
  ASSERT_NE(copy.ImageTexture, nullptr);
  // A separate bitmap, read from the library file rather than shared with the source.
  EXPECT_NE(copy.ImageTexture.get(), library->ImageTexture.get());
  // The 3x2 file turned by the zone's 90 degrees gives width 2.
  EXPECT_EQ(copy.ImageTexture->Width(), 2);  // read as 3 x 2, turned
  EXPECT_EQ(copy.ImageTextureLibName, "wood.tpic");
  EXPECT_DOUBLE_EQ(copy.ImgTextureOpacity, 0.25);
  EXPECT_TRUE(copy.ImageTextureHasTransparecy);
  EXPECT_EQ(copy.ImgTransparentColor, kRed);
  EXPECT_EQ(copy.ImgTranspTolerance, 12);
  // The copy of the colour-only zone gets no picture.
  EXPECT_EQ(copies[1]->ImageTexture, nullptr);
}

// A picture file gone since leaves the copy the source's picture.
TEST_F(ZoneCopiesTest, CopyOfAZoneWhosePictureFileIsGoneShowsTheSamePicture) {
  TMappingZone* zone = Zone();
  Select({zone});
  const auto file = Picture("gone.tpic", PlainPicture(2, 2, kRed));
  zones.Appearance().SetZonePictureOnSelection(file.string());
  std::filesystem::remove(file);
  TMappingZone* copy = CopyZoneInPlace(zones, *zone);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->ImageTexture, nullptr);
  // When the file cannot be read again, the copy takes the source's pixels.
  EXPECT_EQ(copy->ImageTexture->Pixels(), zone->ImageTexture->Pixels());
  EXPECT_NEAR(copy->XBegin(), zone->XBegin(), 1e-6);
}

// Copies build their outlines in lists of their own: an outline being
// drawn meanwhile keeps its points.
TEST_F(ZoneCopiesTest, CopyingLeavesAnOutlineBeingDrawnAlone) {
  TOutlineTool outline;
  outline.Start();
  // Two points are pressed so the outline has something to lose.
  outline.Press({1, 0, 1}, nullptr, "InputTop");
  outline.Press({5, 0, 1}, nullptr, "InputTop");
  const std::vector<TPoint3D> drawn = outline.SurfacePoints();
  TMappingZone* polygon = Polygon({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}});
  // Copying a polygon builds its outline, yet the tool must stay active with its own points
  // untouched.
  ASSERT_EQ(Copy(TDuplicationType::zeaDupXsym, {polygon}).size(), 1u);
  EXPECT_TRUE(outline.Active());
  EXPECT_EQ(outline.SurfacePoints(), drawn);
}

TEST_F(ZoneCopiesTest, PolygonWithoutVerticesIsNotCopied) {
  TMappingZone* polygon = Polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  polygon->PolygonPoints.clear();  // as a damaged file may leave it
  // A polygon with no points gives no copy from either entry point, and the zone count stays 1.
  EXPECT_TRUE(Copy(TDuplicationType::zeaDupXsym, {polygon}).empty());
  EXPECT_EQ(CopyZoneInPlace(zones, *polygon), nullptr);
  EXPECT_EQ(project->NMappingZones(), 1);
}

}  // namespace
}  // namespace lumira::test
