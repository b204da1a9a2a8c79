// Microphones, overlays and ornaments through their records and the
// file's bytes and back, in projects, venue files and sound systems: the
// fields each keeps, the delays of older files, the lock an ornament
// keeps, missing models left out, and a curve too long for its record
// refusing the save.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fake_file_builders.h"
#include "layers/layer_operations.h"
#include "layers/recording_layer_host.h"
#include "library/model_lookup.h"
#include "library_fixture.h"
#include "measure_world.h"
#include "model/ornament.h"
#include "projectio/mic_records.h"
#include "projectio/project_opener.h"
#include "projectio/point_records.h"
#include "projectio/project_saver.h"
#include "projectio/sound_system_records.h"
#include "projectio/stored_overlays.h"
#include "projectio/venue_records.h"
#include "scene/ze_layer.h"
#include "through_bytes.h"
#include "venue/fake_venue_host.h"
#include "venue/ornament_frame_presenter.h"
#include "venue/ornaments.h"
#include "venue/venue_tabs.h"

namespace lumira::test {
namespace {

// Every save and record build in these tests uses this same software name, brand and version.
TSaveRequest Request(const std::filesystem::path& file) {
  TSaveRequest request;
  request.File = file;
  request.SoftwareName = "Lumira3D";
  request.Brand = "Lumira";
  request.Version = {1, 4, 0, 0};
  return request;
}

// --- microphones and overlays -------------------------------------------------------------

class MicAndOverlayRecords : public MeasureTest {
protected:
  // Only the mic and overlay builders are set, both pointing into the given world, so a rebuild
  // creates its microphones and overlays there.
  static TFakeFileBuilders MeasureBuilders(TMeasureWorld& world) {
    TFakeFileBuilders builders;
    builders.mics = &world.mics;
    builders.overlays = &world.overlays;
    return builders;
  }
  // Each curve takes the length of the first overlay the project holds, or 1 point when there is
  // none. Magnitude is level plus 0.25 per index, and phase is minus level: level -3 on 1 point
  // gives mag {-3} and phase {3}. The later checks expect the colour 0xFF336699 and no visibility.
  TOverlay* Curve(const std::string& name, double level) {
    const std::size_t n = project->Overlays.empty() ? 0 : project->Overlays.front()->Mag.size();
    std::vector<double> mag(std::max<std::size_t>(n, 1), level), phase(mag.size(), -level);
    for (std::size_t i = 0; i < mag.size(); ++i) mag[i] += 0.25 * static_cast<double>(i);
    return overlays.AddOverlay(mag, phase, 0xFF336699u, false, name, false, false);
  }
  TempDir dir;
};

TEST_F(MicAndOverlayRecords, AProjectKeepsItsMicrophonesAndOverlaysFieldByField) {
  TNewMic spec;
  spec.Position = {1.5f, -1.2f, 7.25f};
  spec.MyColor = 0xFF112233u;
  spec.AutoColor = false;
  spec.UsePresetColors = false;
  spec.Name = "FOH";
  spec.Visible = false;
  spec.MicDelay_ms = 12.5f;
  TMicPoint* mic = mics.CreateMeasurePoint(spec);
  // A second microphone, made by the fixture's helper, sits next to the fully specified one.
  Mic({0, -1, 2});
  TOverlay* overlay = Curve("Measured", -3);
  overlay->IDnumber = 7;

  const auto file = dir.Path() / "Hall.L3DPrj";
  // This saves to a real file and loads it back, so the whole path through the saver and the
  // file's bytes is covered.
  ASSERT_TRUE(SaveProject(*project, document.Layers(), Request(file)));
  rProjectFile record;
  ASSERT_TRUE(LoadProjectFile(file, record, "Lumira3D"));
  // This pins the overlay size the saver records for this one curve.
  EXPECT_EQ(record.OverlaysSize, 16136);

  // The rebuild goes into a fresh world, so nothing is shared with the original project.
  TMeasureWorld other;
  TWindowSettings window;
  TFakeFileBuilders builders = MeasureBuilders(other);
  RebuildProject(record, file, *other.project, other.document.Layers(), window, builders);
  ASSERT_EQ(other.project->NMics(), 2);
  // The first microphone is FOH, which was created first.
  const TMicPoint& again = *other.project->Mics[0];
  EXPECT_EQ(again.Name, "FOH");
  EXPECT_EQ(again.Position(), mic->Position());
  EXPECT_EQ(again.Color, 0xFF112233u);
  EXPECT_FALSE(again.Visible);
  EXPECT_FLOAT_EQ(again.MicDelay_ms(), 12.5f);
  ASSERT_EQ(other.project->NOverlays(), 1);
  const TOverlay& back = *other.project->Overlays[0];
  EXPECT_EQ(back.Name, "Measured");
  EXPECT_EQ(back.IDnumber, 7);
  EXPECT_EQ(back.Color, 0xFF336699u);
  EXPECT_FALSE(back.Visible);
  EXPECT_EQ(back.Mag, overlay->Mag);
  EXPECT_EQ(back.Phase, overlay->Phase);
}

// Older files keep the delay as a distance in metres.
TEST_F(MicAndOverlayRecords, StoredDelaysOfOlderFilesBecomeMilliseconds) {
  struct Case {
    int fileMajor;
    float stored;
    double speed;
    float expected;
  };
  // For file major 3, 3.43 m at 343 m/s is 0.01 s, which gives 10 ms. Major 4 keeps the value as
  // stored. Major 2 with a speed of 0 keeps 1, and a stored NaN becomes 0.
  for (const Case c : {Case{3, 3.43f, 343, 10}, Case{4, 3.43f, 343, 3.43f}, Case{2, 1, 0, 1},
                       Case{4, std::numeric_limits<float>::quiet_NaN(), 343, 0}}) {
    rPRJMeasure record{};
    record.MicDelay_ms = c.stored;
    EXPECT_NEAR(MicSpecFromRecord(record, c.fileMajor, c.speed).MicDelay_ms, c.expected, 1e-5)
        << c.fileMajor << " " << c.stored;
  }
}

// A file without overlay data says so by its size: its overlays are not
// read back.
TEST_F(MicAndOverlayRecords, OverlaysComeBackOnlyWhenTheFileGivesThemASize) {
  Curve("A", 0);
  rProjectFile record;
  ASSERT_TRUE(BuildProjectRecord(*project, document.Layers(), Request(dir.Path() / "a.L3DPrj"), record));
  // A zero overlay size marks a file without overlay data, even though the record still holds the
  // curve.
  record.OverlaysSize = 0;
  TMeasureWorld other;
  TWindowSettings window;
  TFakeFileBuilders builders = MeasureBuilders(other);
  RebuildProject(ThroughBytes(record), dir.Path() / "a.L3DPrj", *other.project, other.document.Layers(), window,
                 builders);
  EXPECT_EQ(other.project->NOverlays(), 0);
}

TEST_F(MicAndOverlayRecords, ACurveLongerThanItsRecordRefusesTheSaveBeforeWriting) {
  TOverlay* overlay = Curve("Long", 0);
  // The curve is made one point longer than an overlay record holds.
  overlay->Mag.resize(kOverlayPoints + 1, 0.0);
  const auto file = dir.Path() / "a.L3DPrj";
  const FileStatus saved = SaveProject(*project, document.Layers(), Request(file));
  EXPECT_FALSE(saved);
  // The refusal names the overlay in quotes, and no file is created.
  EXPECT_NE(saved.Message().find("\"Long\""), std::string::npos) << saved.Message();
  EXPECT_FALSE(std::filesystem::exists(file));
}

// --- ornaments --------------------------------------------------------------------------------

class OrnamentRecords : public LibraryTest {
protected:
  OrnamentRecords() {
    // Writing and scanning the demo library makes "Demo Stage" and "Demo Column" findable by name.
    WriteDemoLibrary();
    Scan();
  }
  // The project's objects are freed before the fixture's members go.
  ~OrnamentRecords() override { project->FreeClass(); }

  TEditorContext Context() { return {*project, space, document, host}; }
  // Every ornament made here shares these fields; only the layer and model vary, and a null layer
  // leaves the choice to CreateOrnament.
  TOrnament* Make(TZeLayer* layer, const std::string& model = "Demo Stage") {
    TNewOrnament spec;
    spec.Name = "Stage left";
    spec.ModelName = model;
    spec.Position = {1.25f, -0.5f, 2};
    spec.Rotation = {0, 30, 5};
    spec.Layer = layer;
    spec.Width = 6;
    spec.Height = 1.5f;
    spec.Depth = 4;
    spec.IsSelected = true;
    return ornaments.CreateOrnament(spec);
  }
  // The ornaments' builder, and the layer operations for a venue's layers.
  TFakeFileBuilders Builders() {
    TFakeFileBuilders builders;
    builders.ornaments = &ornaments;
    builders.layers = &ops;
    return builders;
  }

  // Members are built in the order they are declared. The ornaments need the document, host and
  // lookup before them, and the layer operations need the colours and layer host, so this order
  // must stay.
  TProjectDocument document{*project};
  TRecordingHost host;
  TModelLookup lookup{*project};
  TVenueTabs tabs;
  TFakeVenueHost venueHost{document};
  TOrnaments ornaments{Context(), venueHost, lookup, library, sceneRoot, tabs};
  std::array<TAlphaColor, 10> colors{};
  TRecordingLayerHost layerHost{document};
  TLayerOperations ops{document, colors, layerHost};
};

TEST_F(OrnamentRecords, AnOrnamentComesBackFieldByFieldWithItsOwnLock) {
  TZeLayer& props = ops.AddLayer();
  TOrnament* made = Make(&props);
  ASSERT_NE(made, nullptr);
  made->SetVisible(false);
  made->SetIsLocked(true);

  rProjectFile rec;
  rec.Ornaments.resize(1);
  OrnamentToProjectRecord(rec.Ornaments[0], *made);
  const rPRJOrnament stored = ThroughBytes(rec).Ornaments.at(0);
  // The props layer is the first one added, so it is stored as number 1.
  EXPECT_EQ(stored.LayerID, 1);
  EXPECT_EQ(stored.ModelName.Text(), "Demo Stage");

  TFakeFileBuilders builders = Builders();
  // The offset {10, 0, -1} is added to the stored position: {1.25, -0.5, 2} becomes {11.25, -0.5,
  // 1}.
  TOrnament* again = CreateOrnamentFromRecord(stored, {10, 0, -1}, props, builders);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Name, "Stage left");
  EXPECT_EQ(again->Model(), made->Model());
  EXPECT_EQ(again->Position(), (TPoint3D{11.25f, -0.5f, 1}));
  EXPECT_EQ(again->RotationAngle(), made->RotationAngle());
  EXPECT_EQ(again->Width(), made->Width());
  EXPECT_EQ(again->Height(), made->Height());
  EXPECT_EQ(again->Depth(), made->Depth());
  EXPECT_FALSE(again->Visible());
  EXPECT_TRUE(again->IsObjectSelected());
  EXPECT_TRUE(again->IsLocked());
  // Unlock reaches it, and its editor takes no edit from the start.
  EXPECT_TRUE(document.LockedList().Contains(again));
  EXPECT_EQ(ornaments.Frame(*again)->State()["LockButton"].Hint, "Ornament Locked - Press to Unlock");
  // The editor panel is disabled because the ornament comes back locked.
  EXPECT_EQ(ornaments.Frame(*again)->State()["Panel1"].Enabled, false);
  EXPECT_EQ(again->MyLayer(), &props);
}

// The only ornament sits on a layer no zone uses: the venue keeps that
// layer and the import puts the ornament on a layer of its own; an
// ornament of a model the library lacks is left out.
TEST_F(OrnamentRecords, AVenueBringsItsOrnamentsOnTheirOwnLayers) {
  TZeLayer& props = ops.AddLayer();
  props.SetName("Props");
  ASSERT_NE(Make(&props), nullptr);
  // This second ornament has no layer given; its model is renamed below so the import must leave
  // it out.
  ASSERT_NE(Make(nullptr, "Demo Column"), nullptr);
  rVenueFile record;
  ASSERT_TRUE(BuildVenueRecord(*project, "Lumira3D", {1, 4, 0, 0}, record));
  ASSERT_EQ(record.Layers.size(), 2u);
  EXPECT_EQ(record.Layers[0].Name.Text(), "Props");
  record.Ornaments[1].ModelName.SetText("Gone");

  TFakeFileBuilders builders = Builders();
  ImportVenue(record, dir.Path() / "hall.venue", document.Layers(), builders);
  // The count is the two ornaments already in the project plus the one imported.
  ASSERT_EQ(project->NOrnaments(), 3);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Ornament: \"Gone\" was not found in Library"});
  const TOrnament& imported = *project->Ornaments[2];
  // The imported ornament goes on a new layer at index 2 named after the stored one, not on the
  // existing props layer at index 1.
  EXPECT_EQ(imported.MyLayer(), &document.Layers().At(2));
  EXPECT_EQ(imported.MyLayer()->Name(), "Props");
  EXPECT_TRUE(imported.IsObjectSelected());
}

TEST_F(OrnamentRecords, AProjectRebuildsItsOrnamentsOnTheStoredLayers) {
  TZeLayer& props = ops.AddLayer();
  ASSERT_NE(Make(&props), nullptr);
  ASSERT_NE(Make(nullptr, "Demo Column"), nullptr);
  rProjectFile record;
  ASSERT_TRUE(BuildProjectRecord(*project, document.Layers(), Request(dir.Path() / "a.L3DPrj"), record));
  // 40 matches no stored layer, so the rebuild is expected to use the global layer.
  record.Ornaments[1].LayerID = 40;  // no such layer: the global one
  // Both made ornaments are removed and the layers cleared, so the rebuild starts from a project
  // without either.
  for (TOrnament* o : {project->Ornaments[1].get(), project->Ornaments[0].get()}) ornaments.RemoveOrnament(o);
  document.Layers().Clear();
  TWindowSettings window;
  TFakeFileBuilders builders = Builders();
  RebuildProject(ThroughBytes(record), dir.Path() / "a.L3DPrj", *project, document.Layers(), window, builders);
  ASSERT_EQ(project->NOrnaments(), 2);
  // The ornament saved on the props layer lands on the rebuilt layer at index 1.
  EXPECT_EQ(project->Ornaments[0]->MyLayer(), &document.Layers().At(1));
  EXPECT_EQ(project->Ornaments[1]->MyLayer(), &document.Layers().GlobalLayer());
  EXPECT_EQ(project->Ornaments[1]->Model()->ModelName, "Demo Column");
}

// A sound system carries its ornaments, centred with the rest of it, onto
// the importing project's layer.
TEST_F(OrnamentRecords, ASoundSystemCarriesItsOrnaments) {
  TOrnament* made = Make(nullptr);
  ASSERT_NE(made, nullptr);
  std::vector<TZeControl3D*> group{made};
  rSystemFile record;
  ASSERT_TRUE(BuildSystemRecord(group, TSystemInfo{}, {"Lumira", "Lumira3D"}, {1, 4, 0, 0}, record));
  ASSERT_EQ(record.Ornaments.size(), 1u);
  EXPECT_EQ(record.GlobalStaticData.NOrnaments.Get(), 1);
  // The record's centre point is expected to be off the origin in X, so the shift below is
  // visible.
  const TPoint3D centre = FromRecordPoint(record.GlobalStaticData.CenterPoint);
  EXPECT_NE(centre.X, 0.0f);

  TZeLayer& stage = ops.AddLayer();
  TFakeFileBuilders builders = Builders();
  const std::vector<TZeControl3D*> built = ImportSoundSystem(record, *project, stage, builders);
  ASSERT_EQ(built.size(), 1u);
  ASSERT_EQ(project->NOrnaments(), 2);
  const TOrnament& imported = *project->Ornaments[1];
  EXPECT_EQ(built[0], &imported);
  // Import subtracts the centre's X and Z from each stored position and leaves Y as it was.
  EXPECT_FLOAT_EQ(imported.Position().X, made->Position().X - centre.X);
  EXPECT_FLOAT_EQ(imported.Position().Y, made->Position().Y);
  EXPECT_FLOAT_EQ(imported.Position().Z, made->Position().Z - centre.Z);
  // The imported ornament goes on the layer passed to the import, not on one from the record.
  EXPECT_EQ(imported.MyLayer(), &stage);
}

}  // namespace
}  // namespace lumira::test
