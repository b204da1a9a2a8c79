// The acoustic project, its cabinets, zones and DSP processes (no worker
// threads run here: continuous rendering is switched off first).

#include <gtest/gtest.h>

#include "owning_group.h"

#include <cmath>

#include "dsp/dsp_space.h"
#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "platform/headless_ui_queue.h"
#include "test_models.h"

namespace lumira {
namespace {

// A group that keeps its cabinets itself (arrays keep theirs in the scene).
using test_models::TOwningGroup;

// Members are built in declaration order and destroyed in reverse, so the project is built after
// the space it takes by reference and released before it.
class ProjectTest : public ::testing::Test {
protected:
  void SetUp() override { project->SetContinuousRender(false); }

  // Builds a cabinet at (0, -2, 0) that the project does not list yet; the caller owns it until it
  // is handed to InsertCabinet or a group.
  std::unique_ptr<TCabinet> MakeCabinet(const std::shared_ptr<TCabModel>& model, int preset = 1,
                                        TPoint3D rotation = {0, 0, 0},
                                        TCabPlacement placement = TCabPlacement::zeaVertical) {
    // Every cabinet made here starts on the project's bypass process, so no process list holds it
    // at first.
    return std::make_unique<TCabinet>(space, model, project.get(), TPoint3D{0, -2, 0}, rotation, false, placement,
                                      project->BypassProcess.get(), preset);
  }

  THeadlessUi ui;
  TPhysicalSpace space;
  std::unique_ptr<TAcousticProject> project = std::make_unique<TAcousticProject>(space);
};

TEST_F(ProjectTest, CreationGivesTheDefaultsOfANewProject) {
  TAcousticProject& p = *project;
  EXPECT_EQ(p.FreqToEvaluate(), 1000);
  EXPECT_EQ(p.MappingBandsType(), TMappingBands::mbOneOctave);
  // With one-octave bands around the default 1000 Hz, seven frequencies are averaged, from 710 to
  // 1400.
  EXPECT_EQ(p.FreqsAverage, (std::vector<int>{710, 800, 900, 1000, 1125, 1250, 1400}));
  EXPECT_EQ(p.RenderQuality(), TRenderQuality::zeaMedium);
  EXPECT_EQ(p.MaxFreqNoAliasing(), 115);
  EXPECT_TRUE(p.IsComplexSum());
  EXPECT_TRUE(p.AvoidPhaseAliasing());
  EXPECT_TRUE(p.SPLNormalized());
  EXPECT_DOUBLE_EQ(p.MaxdBSPL, 110);
  EXPECT_DOUBLE_EQ(p.RangedBSPL, 36);
  EXPECT_EQ(p.MappingColors.size(), 100u);
  EXPECT_EQ(p.AllMapsState.load(), TCalcState::zeaNeedsCalculate);
  EXPECT_EQ(p.BypassProcess->Name, "Bypass");
  EXPECT_EQ(p.BypassProcess->NumberID, 0);
  EXPECT_EQ(p.NDSPProcess(), 0);
  EXPECT_EQ(p.TotalCabinets(), 0);
  // The weighting table holds one value per real frequency point of the graph DSP space.
  EXPECT_EQ(p.NFrequencyPoints, p.DSPSpaceForGraphs->NRealFreqPoints());
  EXPECT_EQ(p.WeighteningTable.size(), static_cast<size_t>(p.NFrequencyPoints));
  // Constructing the project registers it with the space.
  EXPECT_EQ(space.MyAcousticProject(), &p);
}

TEST_F(ProjectTest, SettersClampStoreAndIgnoreEqualValues) {
  int modified = 0;
  project->OnProjectModified = [&](TAcousticProject&) { ++modified; };
  // 25000 is clamped to the upper bound of 20000; the space frequency follows, and only three
  // averaged frequencies remain at the top of the range.
  project->SetFreqToEvaluate(25000);
  EXPECT_EQ(project->FreqToEvaluate(), 20000);
  EXPECT_EQ(space.Freq(), 20000);
  EXPECT_EQ(project->FreqsAverage, (std::vector<int>{16000, 18000, 20000}));
  // 5 is raised to the lower bound of 20.
  project->SetFreqToEvaluate(5);
  EXPECT_EQ(project->FreqToEvaluate(), 20);
  // Full band makes the space's normalised list {31} and averages 14 frequencies.
  project->SetMappingBandsType(TMappingBands::mbFullBand);
  EXPECT_EQ(space.FreqsNormalized, std::vector<int>{31});
  EXPECT_EQ(project->NFreqsAverage(), 14);

  project->SetIsProjectModified(false);
  modified = 0;
  // Each of these setters stores the value already in place (complex sum and phase-aliasing
  // avoidance are defaults, full band was just set), so the modified callback must stay silent.
  project->SetPressureSumType(TPressureSumType::zeaComplexSum);
  project->SetAvoidPhaseAliasing(true);
  project->SetMappingBandsType(TMappingBands::mbFullBand);
  project->SetIsProjectModified(false);
  EXPECT_EQ(modified, 0);

  project->MemInstalled = 16000;
  project->SetMaxUsagePercent(0.8f);
  // 3200 is 16000 × (1 − 0.8): the share of installed memory kept out of use.
  EXPECT_EQ(project->MemMinGuaranteed, 3200);
}

TEST_F(ProjectTest, AnEmptyColourTableIsRefused) {
  project->SetMappingColorsRes(300);
  ASSERT_EQ(project->MappingColors.size(), 300u);
  // A stored 0 (or less) would leave every map without a colour.
  project->SetMappingColorsRes(0);
  // A negative resolution is refused as well, and the table keeps its 300 entries.
  project->SetMappingColorsRes(-4);
  EXPECT_EQ(project->MappingColorsRes(), 300);
  EXPECT_EQ(project->MappingColors.size(), 300u);
}

TEST_F(ProjectTest, WeightingTableFollowsTheChosenWeighting) {
  project->SetMicWeightening(TWeightening::AWeigthed);
  const auto& f = project->DSPSpaceForGraphs->FreqDraw();
  for (size_t i = 0; i < f.size(); ++i) {
    // A narrow band around 1 kHz should read near 0 dB and one around 2.5 kHz near +1.3 dB; the
    // lowest frequency lies far below, under −40 dB.
    if (f[i] >= 990 && f[i] <= 1010) {
      EXPECT_NEAR(project->WeighteningTable[i], 0.0, 0.1) << f[i];
    }
    if (f[i] >= 2400 && f[i] <= 2600) {
      EXPECT_NEAR(project->WeighteningTable[i], 1.3, 0.1) << f[i];
    }
  }
  EXPECT_LT(project->WeighteningTable.front(), -40);
  project->SetMicWeightening(TWeightening::unWeigthed);
  // Switching back to unweighted must zero every entry, not leave the A values behind.
  for (double v : project->WeighteningTable) ASSERT_EQ(v, 0.0);
}

TEST_F(ProjectTest, SplaySnapPicksTheNearestAllowedAngle) {
  auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::Omni);
  model->AllowedAnglesFlown = {0, 1, 2, 3};
  auto cab = MakeCabinet(model);
  struct TCase {
    double wanted;
    int index;
    double out, deviation;
  } cases[] = {{1.5, 1, 1.0, -0.5}, {2.6, 3, 3.0, 0.4}, {-4, 0, 0.0, 4}};
  for (const auto& c : cases) {
    double out = 0, dev = 0;
    EXPECT_EQ(project->GetNearestSplayAngleInCabinet(*cab, false, c.wanted, out, dev), c.index);
    EXPECT_DOUBLE_EQ(out, c.out);
    EXPECT_NEAR(dev, c.deviation, 1e-12);
  }
  // No allowed angle: -1, the outputs left as they were.
  double out = 7, dev = 8;
  // With the flag set, no allowed angle is found for this model, so the call reports −1.
  EXPECT_EQ(project->GetNearestSplayAngleInCabinet(*cab, true, 1.0, out, dev), -1);
  EXPECT_EQ(out, 7);
  EXPECT_EQ(dev, 8);
}

TEST_F(ProjectTest, TotalCabinetsCountsTheCabinetsOfEveryGroup) {
  auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::Omni);
  project->InsertCabinet(MakeCabinet(model));
  project->InsertCabinet(MakeCabinet(model));
  for (int size : {8, 4}) {
    auto group = std::make_unique<TOwningGroup>();
    for (int i = 0; i < size; ++i) group->Add(MakeCabinet(model));
    (size == 8 ? project->CabArrays : project->Clusters).push_back(std::move(group));
  }
  EXPECT_EQ(project->NCabinets(), 2);
  EXPECT_EQ(project->TotalCabinets(), 14);
  EXPECT_EQ(project->NSourceObjects(), 4);
  EXPECT_EQ(project->AllCabinets().size(), 14u);
}

// A cabinet joins the project with its phase switches (phase only, zero
// phase start, ideal speaker) set as the project's are, a single one and
// an array's alike.
TEST_F(ProjectTest, ANewCabinetFollowsThePhaseSwitches) {
  auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::Omni);
  // The switches are set before any cabinet exists, so the check is that the cabinets pick them up
  // when they join the project.
  project->SetOnlyPhase(true);
  project->SetZeroPhaseStart(true);
  project->SetIdealSpeaker(true);
  TCabinet* single = project->InsertCabinet(MakeCabinet(model));
  TCabArray* array = project->AddArray(std::make_unique<TCabArray>(space, project.get()));
  array->AddFrame(std::make_shared<TRigFrameModel>(space, project.get()));
  TCabinet* element = array->AddCabinet(model, true);
  for (const TCabinet* cabinet : {single, element}) {
    EXPECT_TRUE(cabinet->OnlyPhase);
    EXPECT_TRUE(cabinet->ZeroPhaseStart);
    EXPECT_TRUE(cabinet->IdealSpeaker);
  }
}

TEST_F(ProjectTest, CabinetPresetFallsBackToTheModelDefault) {
  auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::Omni);
  EXPECT_EQ(MakeCabinet(model)->InternalDSPPreset(), nullptr);  // no preset in the model
  auto first = test_models::AddFlatPreset(*model, 1, 0);
  auto second = test_models::AddFlatPreset(*model, 2, 0);
  model->DefaultPreset = 2;
  EXPECT_EQ(MakeCabinet(model, 1)->InternalDSPPreset(), first);
  EXPECT_EQ(MakeCabinet(model, 2)->InternalDSPPreset(), second);
  // Preset numbers 9 and −3 match none of the model's presets and fall back to DefaultPreset 2,
  // not to the first preset.
  EXPECT_EQ(MakeCabinet(model, 9)->InternalDSPPreset(), second);   // from a damaged file
  EXPECT_EQ(MakeCabinet(model, -3)->InternalDSPPreset(), second);
}

TEST_F(ProjectTest, HornRotationOfASourceTheModelLacksIsIgnored) {
  auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::Omni);
  model->AllowHornRotation = true;
  // The model names source 5 for horn rotation, which it does not have; setting the index must
  // neither fail nor be refused.
  model->SourceOfHornRotation = 5;
  auto cab = MakeCabinet(model);
  cab->SetHornRotationIndex(1);
  EXPECT_EQ(cab->HornRotationIndex(), 1);
}

TEST_F(ProjectTest, CabinetKeepsItsModelWhenTheRegistryIsRebuilt) {
  project->ModelsDetected->SetNModelsDetected(2);
  auto model = project->ModelsDetected->CabModel(0);
  auto cab = MakeCabinet(model);
  // The cabinet holds a shared_ptr to its model, so the model outlives its release from the
  // registry and stays usable.
  project->ModelsDetected->SetNModelsDetected(3);  // releases and refills the registry
  EXPECT_EQ(cab->Model(), model);
  EXPECT_GE(cab->Model()->NSourcePoints(), 1);
}

TEST_F(ProjectTest, CabinetRotationAndPlacementTurnTheSourceCarrier) {
  auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::Omni);
  model->DefaultPlacement = TCabPlacement::zeaVertical;
  auto cab = MakeCabinet(model, 1, {10, 20, 30});
  // The X part of the rotation does not stay on the cabinet: it goes to RotX and to the carrier
  // child, which turns the sources.
  EXPECT_EQ(cab->RotationAngle().X, 0);
  EXPECT_EQ(cab->RotationAngle().Y, 20);
  EXPECT_EQ(cab->RotationAngle().Z, 30);
  EXPECT_DOUBLE_EQ(cab->RotX(), 10);
  ASSERT_NE(cab->DummySource(), nullptr);
  const TControl3D* carrier = cab->Child(0);
  EXPECT_FLOAT_EQ(carrier->RotationAngle().X, 10);
  cab->SetPlacementType(TCabPlacement::zeaHorizontal);
  // Horizontal placement adds 90° clockwise to the carrier (10 → 100). Anticlockwise subtracts it
  // (10 − 90 = −80), and the placement is toggled so that the new direction is applied.
  EXPECT_FLOAT_EQ(carrier->RotationAngle().X, 100);
  model->DirectionOfRotation = TDirRotation::zeaAntiClockwise;
  cab->SetPlacementType(TCabPlacement::zeaVertical);
  cab->SetPlacementType(TCabPlacement::zeaHorizontal);
  EXPECT_FLOAT_EQ(carrier->RotationAngle().X, -80);
  // A relative angle of 190 deg is -170 deg; without a parent the absolute
  // rotation is the relative one.
  cab->SetRotationAngleY(190);
  // 190° is wrapped into (−180, 180], giving −170° in radians.
  EXPECT_NEAR(cab->RelativeRotationRadY(), -170 * 3.1415927 / 180, 1e-6);
  EXPECT_DOUBLE_EQ(cab->AbsoluteRotationRadY(), cab->RelativeRotationRadY());
}

TEST_F(ProjectTest, CabinetPositionInPixelsCountsHeightUpward) {
  project->SetRenderQuality(TRenderQuality::zeaLow);  // 0.5 m
  auto cab = std::make_unique<TCabinet>(space, test_models::MakeTestModel(space, test_models::TTestBalloon::Omni),
                                        project.get(), TPoint3D{2, -3, 4}, TPoint3D{}, false,
                                        TCabPlacement::zeaVertical, project->BypassProcess.get(), 1);
  // At 0.5 m per pixel, x = 2 / 0.5 = 4 and z = 4 / 0.5 = 8, while y = −3 is negated to 6, so
  // height counts upward.
  EXPECT_DOUBLE_EQ(cab->XpixAbs(), 4);
  EXPECT_DOUBLE_EQ(cab->YpixAbs(), 6);
  EXPECT_DOUBLE_EQ(cab->ZpixAbs(), 8);
  EXPECT_DOUBLE_EQ(cab->SourcePoints[0]->YpixAbs, 6);
}

TEST_F(ProjectTest, ZoneGridFollowsSizeCellAndMappingSides) {
  project->SetRenderQuality(TRenderQuality::zeaHigh);  // 0.1 m
  TMappingZone* zone = TMappingZone::Create(space, *project, "Z", {}, {}, 10, 5, 0.1, TSurfaceType::zeaRectangle);
  EXPECT_EQ(zone->ZoneIndexID, 0);
  // 10 m × 5 m at 0.1 m per pixel gives 100 × 50 pixels, and the summed map uses the same grid.
  EXPECT_EQ(zone->WidthPixels(), 100);
  EXPECT_EQ(zone->DepthPixels(), 50);
  EXPECT_EQ(zone->MapSum->WidthPixels(), 100);
  zone->SetMappingSides(TMappingSides::zeaNoSPLMap);
  // With no SPL map the grid collapses to a single pixel; one-sided mapping restores the full
  // grid.
  EXPECT_EQ(zone->WidthPixels(), 1);
  zone->SetMappingSides(TMappingSides::zeaSPLOneSide);
  EXPECT_EQ(zone->WidthPixels(), 100);
  EXPECT_EQ(zone->DepthPixels(), 50);
  TMappingZone* picture =
      TMappingZone::Create(space, *project, "P", {}, {}, 4, 3, 0.1, TSurfaceType::zeaPicture);
  // A picture surface has no grid of its own, and as the second zone it gets index 1.
  EXPECT_EQ(picture->WidthPixels(), 1);
  EXPECT_EQ(picture->DepthPixels(), 1);
  EXPECT_EQ(picture->ZoneIndexID, 1);
  // A cabinet added afterwards has one map per zone, made sized to each grid.
  TCabinet* cab = project->InsertCabinet(std::make_unique<TCabinet>(
      space, test_models::MakeTestModel(space, test_models::TTestBalloon::Omni), project.get(), TPoint3D{},
      TPoint3D{}, false, TCabPlacement::zeaVertical, project->BypassProcess.get(), 1));
  ASSERT_EQ(cab->MapData.size(), 2u);
  // The cabinet's slots are empty until MakeZoneMaps fills one per zone; 7 is the number of
  // averaged frequencies of the default band.
  cab->MakeZoneMaps();
  EXPECT_EQ(cab->MapData[0]->WidthPixels(), 100);
  EXPECT_EQ(cab->MapData[0]->NFreqs(), 7);
  // The picture zone's map is marked calculated at once, since it has nothing to compute.
  EXPECT_TRUE(cab->MapData[1]->ZoneCalculated);
}

TEST_F(ProjectTest, ZoneBeginWithinATenthOfAMillimetreChangesNothing) {
  TMappingZone* zone = TMappingZone::Create(space, *project, "Z", {1, 0, 2}, {}, 4, 4, 0.1, TSurfaceType::zeaRectangle);
  project->SetIsProjectModified(false);
  // A shift of 0.00005 m is under the tenth-of-a-millimetre tolerance, so the project stays
  // unmodified.
  zone->SetXYZBegin({1.00005f, 0, 2});
  EXPECT_FALSE(project->IsProjectModified());
  zone->SetXYZBegin({1.5f, 0, 2});
  EXPECT_TRUE(project->IsProjectModified());
  EXPECT_DOUBLE_EQ(zone->XBegin(), 1.5);
  TMappingZone* trap = TMappingZone::Create(space, *project, "T", {}, {}, 4, 4, 0.1, TSurfaceType::zeaTrapezium);
  trap->SetTrapezWidth2(4);
  trap->SetTrapezWidth1(6);
  // Depth becomes 6 once the first width is set to 6, and it does not shrink back when that width
  // drops to 3.
  EXPECT_FLOAT_EQ(trap->Depth(), 6);
  trap->SetTrapezWidth1(3);
  EXPECT_FLOAT_EQ(trap->Depth(), 6);
}

TEST_F(ProjectTest, PictureLiesOverTheMapOnlyNearTheSurface) {
  project->SetRenderQuality(TRenderQuality::zeaHigh);
  TMappingZone* zone = TMappingZone::Create(space, *project, "Z", {}, {}, 4, 2, 0.1, TSurfaceType::zeaRectangle);
  zone->ImageTexture = std::make_unique<TBitmap>(400, 100);
  zone->ImageTexture->Clear(0xFF00FF00u);
  // A listen level of 0.02 m counts as on the surface, so the picture is drawn over the SPL map;
  // at 0.5 m it goes to the top floor instead.
  zone->SetListenLevel(0.02f);
  EXPECT_TRUE(zone->isTextureOverSPL());
  zone->SetTextureSize();
  // The picture has more pixels than the 40 x 20 map: wider, so it keeps its
  // width and takes the map's proportions.
  EXPECT_EQ(zone->MapMaterial.Texture().Width(), 400);
  // The map is 4 m × 2 m at 0.1 m, so 40 × 20 (2:1). The 400 × 100 picture keeps its width of 400
  // and takes a height of 200.
  EXPECT_EQ(zone->MapMaterial.Texture().Height(), 200);
  zone->ApplyTexture();
  EXPECT_EQ(zone->MapMaterial.Texture().Pixels().front(), 0xFF00FF00u);
  zone->SetListenLevel(0.5f);
  EXPECT_FALSE(zone->isTextureOverSPL());
  EXPECT_TRUE(zone->isTextureOnTopFloor());
  // Clearing the CAD image overwrites the picture's pixels rather than dropping the bitmap.
  zone->ClearCADImage();
  EXPECT_EQ(zone->ImageTexture->Pixels().front(), 0x00FFFFFFu);
}

TEST_F(ProjectTest, DspProcessCombinesGainPolarityAndDelay) {
  TGenericDSPProcess process(project->DSPSpace48k.get(), project.get());
  EXPECT_EQ(process.Name, "No Name");
  process.CalculateProcess();
  for (size_t i = 0; i < process.AllProcessResponseMg.size(); ++i) {
    ASSERT_DOUBLE_EQ(process.AllProcessResponseMg[i], 1);
    ASSERT_DOUBLE_EQ(process.AllProcessResponsePh[i], 0);
  }
  process.Gain->SetdB(6);
  process.Gain->Polarity = TGainPolarity::zegmtInverted;
  process.Delay->SetSamples(48);
  process.CalculateProcess();
  const auto& f = project->DSPSpace48k->FreqDraw();
  for (size_t i = 0; i < f.size(); i += 37) {
    // +6 dB is 10^(6/20) ≈ 1.99526 in magnitude. Inversion adds π, and 48 samples at 48 kHz delay
    // by 1 ms, subtracting 2π·f·0.001 from the phase.
    EXPECT_NEAR(process.AllProcessResponseMg[i], 1.9952623149688795, 1e-12);
    EXPECT_NEAR(process.AllProcessResponsePh[i], 3.141592653589793 - 6.28318530717959 * f[i] / 1000.0, 1e-9);
  }
  // An inactive process is flat whatever its gain, polarity or delay.
  process.SetActive(false);
  process.CalculateProcess();
  EXPECT_DOUBLE_EQ(process.AllProcessResponseMg[5], 1);
  EXPECT_DOUBLE_EQ(process.AllProcessResponsePh[5], 0);
  process.SetCurrentPeqNumber(3);
  TSOS* current = process.CurrentPEQ;
  // Selecting the current band again keeps the same PEQ object.
  process.SetCurrentPeqNumber(3);
  EXPECT_EQ(process.CurrentPEQ, current);
  process.SetCurrentPeqNumber(99);  // no such band: ignored
  EXPECT_EQ(process.CurrentPeqNumber(), 3);
  process.CalculateMaps();  // applied to no cabinet: nothing
}

TEST_F(ProjectTest, ExternalProcessKeepsItsListOfCabinets) {
  auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::Omni);
  TCabinet* cab = project->InsertCabinet(MakeCabinet(model));
  project->DSPProcessList.push_back(std::make_unique<TGenericDSPProcess>(project->DSPSpace48k.get(), project.get()));
  TGenericDSPProcess* process = project->DSPProcessList.back().get();
  cab->SetExternalDSPProcess(process);
  // Assigning a process adds the cabinet to that process's AppliedOn list.
  EXPECT_EQ(process->AppliedOn, std::vector<TCabinet*>{cab});
  cab->SetExternalDSPProcess(project->BypassProcess.get());
  // Moving the cabinet to the bypass takes it off the old list, and the bypass keeps no list of
  // its own cabinets.
  EXPECT_TRUE(process->AppliedOn.empty());
  EXPECT_TRUE(project->BypassProcess->AppliedOn.empty());
}

}  // namespace
}  // namespace lumira
