// Zones through their records and the file's bytes and back, stored
// picture names kept inside the picture folder, and the pictures copied
// beside a saved project under names of their own.
#include <gtest/gtest.h>


#include "projectio/saved_pictures.h"
#include "projectio/zone_records.h"
#include "through_bytes.h"
#include "zones/zone_pictures.h"
#include "zones/zones_world.h"

namespace lumira::test {
namespace {

class ZoneRecords : public ZonesTest {
protected:
  // Fills the only zone slot of a fresh project record and returns that slot as ThroughBytes gives
  // it back. Each check then covers what survives the file's bytes, not just the record in memory,
  // and at(0) throws if the zone does not come back.
  rPRJMappingZone ThroughFile(const TMappingZone& zone) {
    rProjectFile rec;
    rec.MappingZones.resize(1);
    ZoneToProjectRecord(rec.MappingZones[0], zone);
    return ThroughBytes(rec).MappingZones.at(0);
  }
  // Rebuilds in two steps. First the zone is created from the spec that ZoneSpecFromRecord reads
  // out of the record and the document's layers. Then the rest of the record is applied, with the
  // file's major version and with dir / "Hall" as the folder that stored picture names resolve
  // against. A null zone is returned as it is, without the second step.
  TMappingZone* Rebuild(const rPRJMappingZone& stored, int fileMajorVer = 4) {
    TMappingZone* zone = zones.CreateMappingZone(ZoneSpecFromRecord(stored, document.Layers()));
    if (zone != nullptr) ApplyZoneRecord(stored, fileMajorVer, dir / "Hall", *zone);
    return zone;
  }
};

TEST_F(ZoneRecords, ATrapeziumComesBackFieldByField) {
  // Each field gets a value that differs from a fresh zone's, so a field the record drops or mixes
  // up fails its check; the zone is 12 by 8, which Width and Depth must keep.
  TMappingZone& zone = *Zone(TSurfaceType::zeaTrapezium, 12, 8);
  zone.Name = "Balcony";
  zone.SetXYZBegin({2, 3.5f, -1});
  zone.SetRotationAngle({10, 0, -5});
  zone.SetMappingSides(TMappingSides::zeaSPLTwoSide);
  zone.SetTextureSides({TExtrudedShapeSide::Front, TExtrudedShapeSide::Back});
  zone.CornerBotRight = true;
  zone.BRXRadius = 1.25;
  zone.BRCornerType = TCornerType::InnerLine;
  zone.SetListenLevel(1.2f);
  zone.SetTrapezWidth1(12);
  zone.SetTrapezWidth2(6);
  zone.SetTrapezHeight(8);
  zone.ImageTextureType = TTextureType::zeaLoadedImage;
  zone.ImageTexturePath = (dir / "pics" / "floor.png").string();
  zone.ImgTextureOpacity = 0.5;
  zone.ImgTextureRot = 90;
  zone.ImgTextureColor = 0xFF102030u;
  zone.ImageTextureHasTransparecy = true;
  zone.ImgTransparentColor = 0xFFFFFFFFu;
  zone.ImgTranspTolerance = 12;
  zone.RefBeginPoint = {1, 2};
  zone.RefEndPoint = {30, 2};
  zone.RefLength = 7.5f;
  zone.SetIsLocked(true);
  zone.SetActive(false);

  const rPRJMappingZone stored = ThroughFile(zone);
  EXPECT_EQ(stored.ImageFileName.Text(), "floor.png");
  TMappingZone& again = *Rebuild(stored);
  EXPECT_EQ(again.Name, "Balcony");
  EXPECT_EQ(again.SurfaceType, TSurfaceType::zeaTrapezium);
  EXPECT_DOUBLE_EQ(again.XBegin(), zone.XBegin());
  EXPECT_DOUBLE_EQ(again.YBegin(), zone.YBegin());
  EXPECT_DOUBLE_EQ(again.ZBegin(), zone.ZBegin());
  EXPECT_EQ(again.RotationAngle(), zone.RotationAngle());
  EXPECT_FLOAT_EQ(again.Width(), zone.Width());
  EXPECT_FLOAT_EQ(again.Depth(), zone.Depth());
  EXPECT_EQ(again.MappingSides(), TMappingSides::zeaSPLTwoSide);
  EXPECT_EQ(again.TextureSides(), zone.TextureSides());
  EXPECT_TRUE(again.CornerBotRight);
  EXPECT_DOUBLE_EQ(again.BRXRadius, 1.25);
  EXPECT_EQ(again.BRCornerType, TCornerType::InnerLine);
  EXPECT_FLOAT_EQ(again.ListenLevel(), 1.2f);
  EXPECT_DOUBLE_EQ(again.TrapezWidth2(), 6);
  EXPECT_DOUBLE_EQ(again.TrapezHeight(), 8);
  EXPECT_EQ(again.ImageTextureType, TTextureType::zeaLoadedImage);
  // The stored bare name resolves against the folder passed to ApplyZoneRecord, so floor.png from
  // dir/pics comes back as dir/Hall/floor.png.
  EXPECT_EQ(again.ImageTexturePath, (dir / "Hall" / "floor.png").string());
  EXPECT_DOUBLE_EQ(again.ImgTextureOpacity, 0.5);
  EXPECT_DOUBLE_EQ(again.ImgTextureRot, 90);
  EXPECT_EQ(again.ImgTextureColor, 0xFF102030u);
  EXPECT_TRUE(again.ImageTextureHasTransparecy);
  EXPECT_EQ(again.ImgTranspTolerance, 12);
  EXPECT_FLOAT_EQ(again.RefEndPoint.X, 30);
  EXPECT_FLOAT_EQ(again.RefLength, 7.5f);
  EXPECT_TRUE(again.IsLocked());
  EXPECT_TRUE(document.LockedList().Contains(&again));  // Unlock reaches it
  EXPECT_FALSE(again.Active());
}

// A four-point outline read back as a major-version-2 file. Every point must match by index, and
// the texture sides come back as the front side alone even though the zone never set them.
TEST_F(ZoneRecords, APolygonKeepsItsPointsAndOldFilesTheirFrontPicture) {
  TMappingZone& zone = *Polygon({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 5, 0}});
  const rPRJMappingZone stored = ThroughFile(zone);
  TMappingZone& again = *Rebuild(stored, 2);
  ASSERT_EQ(again.NPolygonPoints(), zone.NPolygonPoints());
  for (int i = 0; i < zone.NPolygonPoints(); ++i) EXPECT_EQ(again.PolygonPoints[i], zone.PolygonPoints[i]) << i;
  EXPECT_EQ(again.TextureSides(), TExtrudedShapeSides{TExtrudedShapeSide::Front});
}

// Stored names never lead out of the picture folder, and kinds and layers
// the program does not know fall back.
TEST_F(ZoneRecords, StoredNamesAndNumbersAreChecked) {
  // The record is altered after its trip through the bytes, so only the record readers' checks
  // stand between these values and the rebuilt zone.
  rPRJMappingZone stored = ThroughFile(*Zone());
  stored.ImageFileName.SetText("..\\..\\secret.png");
  stored.ImageTextureLibName.SetText("../../etc/wood.jpg");
  stored.ZoneType = 9;
  stored.MappingSides = 7;
  stored.TLCornerType = 1000;
  stored.LayerID = 40;
  TMappingZone& again = *Rebuild(stored);
  // Both the backslash and the slash forms lose their parent steps: only secret.png is kept, under
  // dir/Hall, and only wood.jpg as the library name. Zone type 9, sides 7, corner type 1000 and
  // layer 40 fall back to rectangle, one side, Bevel and the global layer.
  EXPECT_EQ(again.ImageTexturePath, (dir / "Hall" / "secret.png").string());
  EXPECT_EQ(again.ImageTextureLibName, "wood.jpg");
  EXPECT_EQ(again.SurfaceType, TSurfaceType::zeaRectangle);
  EXPECT_EQ(again.MappingSides(), TMappingSides::zeaSPLOneSide);
  EXPECT_EQ(again.TLCornerType, TCornerType::Bevel);
  EXPECT_EQ(again.MyLayer(), &document.Layers().GlobalLayer());
  // A name made only of a parent step leaves nothing, so it cannot name a file either.
  EXPECT_EQ(BareFileName(".."), "");
}

TEST_F(ZoneRecords, PicturesTravelBesideTheProjectWithoutCopyingOntoThemselves) {
  // The picture folder is the project path without its extension: Jobs/Hall.L3DPrj gives
  // Jobs/Hall.
  const auto folder = PictureFolderOf(dir / "Jobs" / "Hall.L3DPrj");
  EXPECT_EQ(folder, dir / "Jobs" / "Hall");
  for (const char* sub : {"Jobs", "a", "b"}) std::filesystem::create_directories(dir / sub);
  const auto red = PlainPicture(1, 1, 0xFFFF0000u);
  const auto first = Picture("a/floor.png", red);
  // Two different pictures, red and blue, share the name floor.png in separate folders.
  const auto second = Picture("b/floor.png", PlainPicture(1, 1, 0xFF0000FFu));
  std::string name;
  {
    TSavedPictures pictures(folder);
    ASSERT_TRUE(pictures.Add("A", first, name));
    EXPECT_EQ(name, "floor.png");
    ASSERT_TRUE(pictures.Add("B", second, name));
    // The second floor.png may not replace the first, so it takes the name with a counter in
    // brackets.
    EXPECT_EQ(name, "floor (2).png");
    pictures.Keep();
  }

  // Saving again: the picture already in the folder stays as it is, and
  // the other picture of the same name does not overwrite it.
  TSavedPictures again(folder);
  // The source here is the folder's own floor.png: the name stays and the bytes still read as red,
  // so the file was not copied onto itself.
  ASSERT_TRUE(again.Add("A", folder / "floor.png", name));
  EXPECT_EQ(name, "floor.png");
  EXPECT_EQ(ReadAll(folder / "floor.png"), red);
  ASSERT_TRUE(again.Add("B", second, name));
  EXPECT_EQ(name, "floor (2).png");
  again.Keep();
  EXPECT_EQ(dialogs.CallCount(), 0u);
}

}  // namespace
}  // namespace lumira::test
