// Venue files: zones and their layers exported and imported next to what
// a project holds, stored layer numbers followed through a table, and old
// files without layers.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "byte_builder.h"
#include "fake_file_builders.h"
#include "layers/layer_operations.h"
#include "layers/recording_layer_host.h"
#include "projectio/venue_records.h"
#include "zones/zones_world.h"

namespace lumira::test {
namespace {

class VenueRecords : public ZonesTest {
protected:
  VenueRecords() {
    hooks.layers = &ops;
    hooks.zones = &zones;
  }
  std::array<TAlphaColor, 10> colors{};
  TRecordingLayerHost layerHost{document};
  TLayerOperations ops{document, colors, layerHost};
  TFakeFileBuilders hooks;
};

TEST_F(VenueRecords, ZonesComeBackOnLayersOfTheirOwnEveryImport) {
  TZeLayer& stage = ops.AddLayer();
  stage.SetName("Stage");
  stage.SetIsLocked(true);
  ops.AddLayer().SetName("Unused");
  space.SetVenueLength(50);
  TNewZone spec;
  spec.Name = "Pit";
  spec.Layer = &stage;
  spec.IsSelected = true;
  zones.CreateMappingZone(spec);
  spec.Name = "Floor";
  spec.Layer = nullptr;
  zones.CreateMappingZone(spec);
  const auto file = dir / "hall.venue";
  ASSERT_TRUE(ExportVenue(*project, "Lumira3D", {1, 4, 0, 0}, file));

  rVenueFile read;
  ASSERT_TRUE(LoadVenueFile(file, read, "Lumira3D"));
  EXPECT_EQ(read.GlobalStaticData.VenueLength.Get(), 50);
  ASSERT_EQ(read.Layers.size(), 2u);  // the unused layer is not stored
  EXPECT_EQ(read.Layers[0].Name.Text(), "Stage");

  TZonesWorld other;
  std::array<TAlphaColor, 10> otherColors{};
  TRecordingLayerHost otherLayerHost{other.document};
  TLayerOperations otherOps{other.document, otherColors, otherLayerHost};
  TFakeFileBuilders otherHooks;
  otherHooks.layers = &otherOps;
  otherHooks.zones = &other.zones;
  ImportVenue(read, file, other.document.Layers(), otherHooks);
  ImportVenue(read, file, other.document.Layers(), otherHooks);
  const TLayerList& layers = other.document.Layers();
  ASSERT_EQ(layers.Count(), 5);
  ASSERT_EQ(other.project->NMappingZones(), 4);
  for (int i = 0; i < layers.Count(); ++i) EXPECT_EQ(layers.At(i).NumID(), i);
  const TMappingZone& pit = *other.project->MappingZones[2];
  EXPECT_EQ(pit.Name, "Pit");
  EXPECT_EQ(pit.MyLayer(), &layers.At(3));
  EXPECT_EQ(pit.MyLayer()->Name(), "Stage");
  EXPECT_TRUE(pit.MyLayer()->IsLocked());
  EXPECT_FALSE(pit.IsObjectSelected());
  EXPECT_EQ(other.project->MappingZones[3]->MyLayer()->Name(), "Layer 0 (Global)");
}

TEST_F(VenueRecords, LayerNumbersNoStoredLayerCarriesGoToTheGlobalLayer) {
  zones.CreateMappingZone(TNewZone{});
  rVenueFile record;
  ASSERT_TRUE(BuildVenueRecord(*project, "Lumira3D", {1, 4, 0, 0}, record));
  record.MappingZones.push_back(record.MappingZones[0]);
  record.MappingZones.push_back(record.MappingZones[0]);
  record.MappingZones[1].LayerID = 300;
  record.MappingZones[2].LayerID = 7;
  ImportVenue(record, dir / "v.venue", document.Layers(), hooks);
  ASSERT_EQ(project->NMappingZones(), 4);
  EXPECT_EQ(project->MappingZones[2]->MyLayer(), &document.Layers().GlobalLayer());
  EXPECT_EQ(project->MappingZones[3]->MyLayer(), &document.Layers().GlobalLayer());
}

TEST_F(VenueRecords, AnOldVenuePutsEveryZoneUnlockedOnALayerNamedAfterIt) {
  TMappingZone& zone = *Zone();
  zone.SetIsLocked(true);
  rVenueFile record;
  ASSERT_TRUE(BuildVenueRecord(*project, "Lumira3D", {1, 4, 0, 0}, record));
  record.Layers.clear();
  ImportVenue(record, dir / "Old Hall.venue", document.Layers(), hooks);
  ASSERT_EQ(document.Layers().Count(), 2);
  EXPECT_EQ(document.Layers().At(1).Name(), "Old Hall");
  const TMappingZone& imported = *project->MappingZones.back();
  EXPECT_EQ(imported.MyLayer(), &document.Layers().At(1));
  EXPECT_FALSE(imported.IsLocked());
}

// Zones of an old venue store the picture kind of a loaded picture with
// no name when they have none: nothing is looked up for them (it once
// said "User image not found : " with no name, for each). A name that
// is looked up and missing is said as printable text.
TEST_F(VenueRecords, AnOldVenuesZonesWithoutPicturesLookNothingUp) {
  hooks.loadPictures = true;
  ByteBuilder b;
  b.Str("Lumira3D", 25).Zeros(2).I32(1).I32(0).U8(1).U8(3).U8(5).U8(0);  // 1.3.5: the old layout
  b.I32(40).I32(15).I32(30).I32(3);
  for (const std::string_view picture : {"", "", "gone\r\n.png"}) {
    b.Str("Zone", 40).Zeros(24).F64(10).F64(20).F64(0.1).Zeros(120);
    b.U8(static_cast<uint8_t>(TTextureType::zeaLoadedImage)).Zeros(29).Str("", 40).Str(picture, 40);
  }
  rVenueFile record;
  ASSERT_TRUE(ReadVenueToImport(dir.Write("Old Hall.venue", b.Bytes()), "Lumira3D", record));
  const std::size_t before = dialogs.CallCount();
  ImportVenue(record, dir / "Old Hall.venue", document.Layers(), hooks);
  EXPECT_EQ(project->NMappingZones(), 3);
  ASSERT_EQ(dialogs.CallCount(), before + 1);
  EXPECT_EQ(dialogs.Calls().back().text, "User image not found : gone .png");
}

}  // namespace
}  // namespace lumira::test
