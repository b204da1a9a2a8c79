// Element records of the document files: stored sizes, field order and
// what does not survive a round trip.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_builder.h"
#include "record_round_trip.h"
#include "files/field_io.h"
#include "files/scene_records.h"
#include "files/source_records.h"

namespace lumira {
namespace {

using test::ByteBuilder;
using test::Decode;
using test::Encode;

// Each record with its lists empty has a fixed encoded size, and the list tests below add whole
// items to these bases. The beam-steering sum starts with 255, the same as the empty cluster.
TEST(ElementRecords, EmptyRecordsHaveTheirStoredSizes) {
  EXPECT_EQ(MinEncodedSize<rPRJCabinet>(), 231);
  EXPECT_EQ(MinEncodedSize<rPRJArrayItem>(), 244);
  EXPECT_EQ(MinEncodedSize<rPRJSubArrangementItem>(), 239);
  EXPECT_EQ(MinEncodedSize<rPRJCabArray>(), 175);
  EXPECT_EQ(MinEncodedSize<rPRJCluster>(), 255);
  EXPECT_EQ(MinEncodedSize<rPRJSingleBeam>(), 111);
  EXPECT_EQ(MinEncodedSize<rPRJBeamSteering>(), 255 + 4 + 64);
  EXPECT_EQ(MinEncodedSize<rPRJSubArrangement>(), 141);
  EXPECT_EQ(MinEncodedSize<rPRJMappingZone>(), 627);
  EXPECT_EQ(MinEncodedSize<rPRJOrnament>(), 231);
  EXPECT_EQ(MinEncodedSize<rPRJLayer>(), 66);
  EXPECT_EQ(MinEncodedSize<rPRJLight>(), 99);
  EXPECT_EQ(MinEncodedSize<rPRJMeasure>(), 130);
  EXPECT_EQ(MinEncodedSize<rPRJOverlay>(), 16135);
}

// Each owner grows by its item count times a fixed item size: 175 + 12 * 244 = 3103 for the array
// and 255 + 4 * 244 = 1231 for the cluster.
TEST(ElementRecords, ItemListsGrowTheirOwnersBy244Or239Bytes) {
  rPRJCabArray array;
  array.NObjects = 12;
  array.ItemList.resize(12);
  EXPECT_EQ(Encode(array).size(), 3103u);

  rPRJCluster cluster;
  cluster.NCabinets = 4;
  cluster.CabinetList.resize(4);
  EXPECT_EQ(Encode(cluster).size(), 1231u);

  // The column adds both lists to its 323-byte base: 323 + 8 * 244 + 3 * 111 = 2608, so one single
  // beam takes 111 bytes, and the last beam's angle still decodes.
  rPRJBeamSteering column;
  column.Main.NCabinets = 8;
  column.Main.CabinetList.resize(8);
  column.NSingleBeams = 3;
  column.SingleBeams.resize(3);
  column.SingleBeams[2].Angle = -12.5f;
  const auto bytes = Encode(column);
  EXPECT_EQ(bytes.size(), 2608u);
  EXPECT_EQ(Decode<rPRJBeamSteering>(bytes).SingleBeams[2].Angle, -12.5f);

  // Sub-arrangement items take 239 bytes, not 244. Of the three fields set on the second item,
  // only ExtDSPid comes back.
  rPRJSubArrangement sub;
  sub.NObjects = 2;
  sub.ItemList.resize(2);
  sub.ItemList[1].CabDirection = 1;
  sub.ItemList[1].CoverageIndex = 9;
  sub.ItemList[1].ExtDSPid = 3;
  const auto subBytes = Encode(sub);
  EXPECT_EQ(subBytes.size(), 141u + 2 * 239);
  const auto back = Decode<rPRJSubArrangement>(subBytes);
  EXPECT_EQ(back.ItemList[1].ExtDSPid, 3);
  EXPECT_EQ(back.ItemList[1].CabDirection, 0);  // not stored here
  EXPECT_EQ(back.ItemList[1].CoverageIndex, 0);
}

// Bytes 110 to 125 must hold the 32-bit values 7, 2, 3, 4, so CoverageIndex comes first and
// LayerID last. A 45-character name comes back as 40, and re-encoding the decoded cabinet gives
// the same bytes.
TEST(ElementRecords, CabinetStoresCoverageIndexAheadOfItsIds) {
  rPRJCabinet cab;
  cab.ModelName.SetText(std::string(45, 'M'));  // cut to 40
  cab.Position.X.Set(1.5f);
  cab.Active = 1;
  cab.PlacementType = 1;
  cab.CoverageIndex = 7;
  cab.IntPresetid = 2;
  cab.ExtDSPid = 3;
  cab.LayerID = 4;
  const auto bytes = Encode(cab);
  ASSERT_EQ(bytes.size(), 231u);
  const auto ids = ByteBuilder().I32(7).I32(2).I32(3).I32(4).Bytes();
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 110, bytes.begin() + 126), ids);
  const auto back = Decode<rPRJCabinet>(bytes);
  EXPECT_EQ(back.ModelName.Text(), std::string(40, 'M'));
  EXPECT_EQ(back.Position.X.Get(), 1.5f);
  EXPECT_EQ(back.LayerID, 4);
  EXPECT_EQ(Encode(back), bytes);
}

// Five polygon points lift the zone from 627 to 687 bytes, 12 bytes each. RotCenter.Y set to 3
// decodes as 0, yet re-encoding still matches, so the centre is not written.
TEST(ElementRecords, ZoneRoundTripsExceptItsRotationCentre) {
  rPRJMappingZone zone;
  zone.ZoneName.SetText("Floor");
  zone.RotCenter.Y.Set(3.0f);
  zone.TLCornerType = 3;
  zone.ImgTextureColor = 0xFF102030u;
  zone.NPolygonPoints = 5;
  zone.PolygonPoints.resize(5);
  zone.PolygonPoints[4].Z.Set(-2.0f);
  zone.RefLength = 12.0f;
  const auto bytes = Encode(zone);
  ASSERT_EQ(bytes.size(), 687u);
  // TLCornerType: 4 bytes right after name, 3 points, 3 doubles, 6 flags and
  // the two top-left radii.
  const size_t corner = 41 + 24 + 24 + 6 + 16;
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + corner, bytes.begin() + corner + 4),
            ByteBuilder().U32(3).Bytes());
  const auto back = Decode<rPRJMappingZone>(bytes);
  EXPECT_EQ(back.RotCenter.Y.Get(), 0.0f);
  EXPECT_EQ(back.PolygonPoints[4].Z.Get(), -2.0f);
  EXPECT_EQ(back.RefLength, 12.0f);
  EXPECT_EQ(back.ImgTextureColor, 0xFF102030u);
  EXPECT_EQ(Encode(back), bytes);
}

// NPointsSaved of 400 does not shrink the record: its size equals the empty overlay's 16135, and
// entries at 399 and 1000 both survive.
TEST(ElementRecords, OverlayAlwaysTakesItsFullDataBlocks) {
  rPRJOverlay overlay;
  overlay.NPointsSaved = 400;
  overlay.MagData[399].Set(-6.0);
  overlay.PhaseData[1000].Set(3.0);
  const auto bytes = Encode(overlay);
  ASSERT_EQ(bytes.size(), 16135u);
  const auto back = Decode<rPRJOverlay>(bytes);
  EXPECT_EQ(back.MagData[399].Get(), -6.0);
  EXPECT_EQ(back.PhaseData[1000].Get(), 3.0);
}

// Hand-built bytes fix the order: name, NumID, Color, then three single bytes. The first is
// IsLocked and the third Active; the middle byte is left at zero and not checked.
TEST(ElementRecords, LayerFieldsFollowTheirOrder) {
  const auto bytes = ByteBuilder().Str("Stage", 22).I32(3).U32(0xFF00FF00u)
                         .U8(1).U8(0).U8(1).Zeros(32).Bytes();
  const auto layer = Decode<rPRJLayer>(bytes);
  EXPECT_EQ(layer.Name.Text(), "Stage");
  EXPECT_EQ(layer.NumID, 3);
  EXPECT_EQ(layer.Color, 0xFF00FF00u);
  EXPECT_EQ(layer.IsLocked, 1);
  EXPECT_EQ(layer.Active, 1);
}

TEST(ElementRecords, DamagedItemCountsAreCorrupt) {
  rPRJCluster cluster;
  cluster.NCabinets = 1;
  cluster.CabinetList.resize(1);
  auto bytes = Encode(cluster);
  // The cluster's item count sits at offset 41 * 3 + 24 + 8 = 155. Each pass overwrites only those
  // four bytes, so the passes stay independent.
  const size_t count = 41 * 3 + 24 + 8;
  // A negative count, a count of 2 with one item present, and 2^30 must each give CorruptAtOffset.
  for (const int32_t bad : {-1, 2, 1 << 30}) {
    const auto value = ByteBuilder().I32(bad).Bytes();
    std::copy(value.begin(), value.end(), bytes.begin() + count);
    ByteReader in(bytes);
    rPRJCluster back;
    ReadRecord(in, back);
    EXPECT_EQ(in.Status().Code(), FileStatusCode::CorruptAtOffset) << bad;
  }
}

}  // namespace
}  // namespace lumira
