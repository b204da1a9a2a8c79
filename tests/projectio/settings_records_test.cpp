// The static block and the layers through the file's bytes and back, the
// checks on stored settings, and the header's version bytes.
#include <gtest/gtest.h>

#include "layers/layer_world.h"
#include "projectio/layer_records.h"
#include "projectio/settings_records.h"
#include "through_bytes.h"

namespace lumira {
namespace {

using test::ThroughBytes;

// The fixture also inherits TLayerWorld, which supplies the `project`, `space`, `document` and
// `ops` used below. Since gtest builds a new fixture for each test, every test starts from
// untouched settings and layers.
struct SettingsRecords : ::testing::Test, TLayerWorld {
  // Writes the project and its window settings, reads them back into a
  // fresh project of the same space.
  TWindowSettings RoundTrip(TAcousticProject& target, const TWindowSettings& window) {
    // The record carries only the static block and the layers. Those are the only parts this round
    // trip reads back.
    rProjectFile rec;
    // EXPECT rather than ASSERT means a refused fill is still reported. The read below then runs
    // on whatever the block holds.
    EXPECT_TRUE(FillStaticData(*project, document.Layers(), window, rec.GlobalStaticData));
    rec.Layers = LayersToProjectRecords(document.Layers());
    const rProjectFile back = ThroughBytes(rec);
    TWindowSettings read;
    // ApplyStaticData writes in two places. Project settings go into `target` and its space, such
    // as venue size and the selected frequency point. Window settings go into `read`.
    ApplyStaticData(back.GlobalStaticData, target, read);
    return read;
  }
};

// Every setting below is moved off its default. It is then read into a second project on its own
// space, so a value can only arrive through the block.
TEST_F(SettingsRecords, EverySettingComesBack) {
  space.FreqsNormalized = {100, 200, 400, 800};
  space.SelectedFreqPoint = 3;
  space.SetVenueLength(120);
  space.SetVenueHeightVer(30);
  space.SetVenueWidthHor(80);
  project->InstallationName = "Hall";
  project->GPSCoordinates = "40N 3W";
  project->PRJCreatedBy = "Ana";
  project->PRJDescription = "A long description";
  project->ZonasCrecenParriba = false;
  project->SetMappingColorsRes(300);
  project->SetMappingBandsType(TMappingBands::mbOneThirdOctave);
  project->SetFreqToEvaluate(2000);
  project->SetViewType(TViewType::zeaFrontView);
  project->SetOnlyPhase(true);
  project->SetZeroPhaseStart(true);
  project->SetIdealSpeaker(true);
  project->RefreshTimeMsec = 250;
  project->SetRenderQuality(TRenderQuality::zeaHigh);
  project->SetSPLNormalized(false);
  project->MaxdBSPL = 104.5;
  project->RangedBSPL = 42;
  project->MaxPhase = 3;
  project->MinPhase = -3;
  project->SetPressureSumType(TPressureSumType::zeaEnergySum);
  project->SetAvoidPhaseAliasing(false);
  project->SetMicWeightening(TWeightening::CWeigthed);
  TWindowSettings window;
  window.ColorMapStepsdB = 3;
  window.MappingColors = "MapFire";
  window.DistributionStepsdB = 6;
  window.Cameras[2].AngleOfView.Set(45);
  window.Cameras[2].DummyPos.X.Set(-20);

  TPhysicalSpace otherSpace;
  // The copied list keeps the stored point 3 inside the new space's range. The next test shows an
  // index past the list falling back to 0.
  otherSpace.FreqsNormalized = space.FreqsNormalized;
  TAcousticProject other(otherSpace);
  other.SetContinuousRender(false);
  const TWindowSettings read = RoundTrip(other, window);

  EXPECT_EQ(other.InstallationName, "Hall");
  EXPECT_EQ(other.GPSCoordinates, "40N 3W");
  EXPECT_EQ(other.PRJCreatedBy, "Ana");
  EXPECT_EQ(other.PRJDescription, "A long description");
  EXPECT_FALSE(other.ZonasCrecenParriba);
  EXPECT_EQ(otherSpace.VenueLength(), 120);
  EXPECT_EQ(otherSpace.VenueHeightVer(), 30);
  EXPECT_EQ(otherSpace.VenueWidthHor(), 80);
  EXPECT_EQ(otherSpace.SelectedFreqPoint, 3);
  EXPECT_EQ(other.MappingColorsRes(), 300);
  EXPECT_EQ(other.MappingBandsType(), TMappingBands::mbOneThirdOctave);
  EXPECT_EQ(other.FreqToEvaluate(), 2000);
  EXPECT_EQ(other.ViewType(), TViewType::zeaFrontView);
  EXPECT_TRUE(other.OnlyPhase());
  EXPECT_TRUE(other.ZeroPhaseStart());
  EXPECT_TRUE(other.IdealSpeaker());
  EXPECT_EQ(other.RefreshTimeMsec, 250);
  EXPECT_EQ(other.RenderQuality(), TRenderQuality::zeaHigh);
  EXPECT_DOUBLE_EQ(otherSpace.PixelToMeters(), 0.1);
  EXPECT_FALSE(other.SPLNormalized());
  EXPECT_DOUBLE_EQ(other.MaxdBSPL, 104.5);
  EXPECT_DOUBLE_EQ(other.RangedBSPL, 42);
  EXPECT_DOUBLE_EQ(other.MaxPhase, 3);
  EXPECT_DOUBLE_EQ(other.MinPhase, -3);
  EXPECT_EQ(other.PressureSumType(), TPressureSumType::zeaEnergySum);
  EXPECT_FALSE(other.AvoidPhaseAliasing());
  EXPECT_EQ(other.MicWeightening(), TWeightening::CWeigthed);
  EXPECT_EQ(read.ColorMapStepsdB, 3);
  EXPECT_EQ(read.MappingColors, "MapFire");
  EXPECT_EQ(read.DistributionStepsdB, 6);
  EXPECT_FLOAT_EQ(read.Cameras[2].AngleOfView.Get(), 45);
  EXPECT_FLOAT_EQ(read.Cameras[2].DummyPos.X.Get(), -20);
  // The second project is made here rather than by the fixture, so the test releases it itself.
  other.FreeClass();
}

// Numbers no writer of ours produces fall back instead of being used.
TEST_F(SettingsRecords, StoredNumbersOutOfRangeFallBack) {
  // With two frequencies, the stored point 61 below lies outside the list.
  space.FreqsNormalized = {100, 200};
  // The block starts zeroed, and each enum-like field is then set past the values a writer
  // produces.
  rPRJStaticDataFile block{};
  block.MappingBandsType = 6;
  block.RenderQuality = 9;
  block.ViewType = 4;
  block.PressureSumType = 2;
  block.Weighting = 3;
  block.RangedBSPL.Set(0);
  block.MappingColorsRes.Set(0);
  block.SelectedFreqPoint.Set(61);
  block.DistributionStepsdB = 0;
  // These three values are captured first. For bands, render quality and colour resolution, a bad
  // stored value leaves the project's current value in place. View type, sum type and weighting
  // instead reset to side view, complex sum and unweighted.
  const TMappingBands bands = project->MappingBandsType();
  const TRenderQuality quality = project->RenderQuality();
  const int resolution = project->MappingColorsRes();
  TWindowSettings window;
  ApplyStaticData(block, *project, window);
  EXPECT_EQ(project->MappingBandsType(), bands);
  EXPECT_EQ(project->RenderQuality(), quality);
  EXPECT_EQ(project->ViewType(), TViewType::zeaSideView);
  EXPECT_EQ(project->PressureSumType(), TPressureSumType::zeaComplexSum);
  EXPECT_EQ(project->MicWeightening(), TWeightening::unWeigthed);
  // A range of 0 does not fall back to the old value. It is clamped to kMinLevelRange.
  EXPECT_DOUBLE_EQ(project->RangedBSPL, kMinLevelRange);
  EXPECT_EQ(project->MappingColorsRes(), resolution);
  EXPECT_EQ(space.SelectedFreqPoint, 0);
  // A stored step of 0 falls back to 3 in the window settings.
  EXPECT_EQ(window.DistributionStepsdB, 3);

  // The clamp also holds at the top: 1e9 becomes kMaxLevelRange.
  block.RangedBSPL.Set(1e9);
  ApplyStaticData(block, *project, window);
  EXPECT_DOUBLE_EQ(project->RangedBSPL, kMaxLevelRange);
}

TEST_F(SettingsRecords, ValuesThatDoNotFitTheirBytesRefuseTheSave) {
  rPRJStaticDataFile block{};
  TWindowSettings window;
  // 256 is one past what a single byte holds, so the fill refuses with InvalidData rather than
  // wrapping to 0.
  window.DistributionStepsdB = 256;
  EXPECT_EQ(FillStaticData(*project, document.Layers(), window, block).Code(), FileStatusCode::InvalidData);
  // The adding paths stop at 255 overlays; the save stays the last guard.
  window.DistributionStepsdB = 3;
  while (project->NOverlays() < 256) project->AddOverlay(0xFF0000FFu, false);
  // With exactly 256 overlays the fill is refused. The message ends with the count and the 255
  // limit.
  const FileStatus overlays = FillStaticData(*project, document.Layers(), window, block);
  EXPECT_EQ(overlays.Code(), FileStatusCode::InvalidData);
  EXPECT_TRUE(overlays.Message().ends_with(": 256 overlays are more than the 255 a project may hold"))
      << overlays.Message();

  rPRJHeaderFile header{};
  // The second version part, 256, does not fit its byte and is refused. With {1, 4, 0, 7}, the
  // build part lands in BuildVersion, while the version text shows only the first two parts,
  // "(1.4)".
  EXPECT_EQ(FillHeader(header, "Lumira3D", {1, 256, 0, 0}, 4, 0).Code(), FileStatusCode::InvalidData);
  ASSERT_TRUE(FillHeader(header, "Lumira3D", {1, 4, 0, 7}, 4, 0));
  EXPECT_EQ(FileVersionText(header), "(1.4)");
  EXPECT_EQ(header.BuildVersion, 7);
}

TEST_F(SettingsRecords, LayersAndTheActiveLayerComeBack) {
  // Two layers are added after the global layer. The second one is hidden, given an exact colour
  // and made the selected layer.
  TZeLayer& stage = ops.AddLayer();
  stage.SetName("Stage");
  stage.SetIsLocked(true);
  TZeLayer& floor = ops.AddLayer();
  floor.SetVisible(false);
  floor.Color = 0xFF123456u;
  document.Layers().SetSelectedLayer(&floor);
  rProjectFile rec;
  TWindowSettings window;
  ASSERT_TRUE(FillStaticData(*project, document.Layers(), window, rec.GlobalStaticData));
  rec.Layers = LayersToProjectRecords(document.Layers());
  const rProjectFile back = ThroughBytes(rec);

  TLayerWorld other;
  // The new world already holds its global layer. Rebuilding therefore adds just the two stored
  // layers, for a count of 3 and two returned.
  const auto added = RebuildLayers(back.Layers, back.GlobalStaticData.ActiveLayer.Get(), other.document.Layers());
  const TLayerList& layers = other.document.Layers();
  ASSERT_EQ(layers.Count(), 3);
  EXPECT_EQ(added.size(), 2u);
  EXPECT_EQ(layers.At(0).Name(), "Layer 0 (Global)");
  EXPECT_EQ(layers.At(1).Name(), "Stage");
  EXPECT_TRUE(layers.At(1).IsLocked());
  EXPECT_FALSE(layers.At(2).Visible());
  EXPECT_EQ(layers.At(2).Color, 0xFF123456u);
  // The hidden layer keeps its number 2, so the stored active layer number can find it.
  EXPECT_EQ(layers.At(2).NumID(), 2);
  EXPECT_EQ(&layers.SelectedLayer(), &layers.At(2));

  TLayerWorld third;
  // 77 matches no stored layer, so the selection falls back to the global layer.
  RebuildLayers(back.Layers, 77, third.document.Layers());
  EXPECT_EQ(&third.document.Layers().SelectedLayer(), &third.document.Layers().GlobalLayer());
}

}  // namespace
}  // namespace lumira
