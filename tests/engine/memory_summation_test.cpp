// Memory estimates and checks, and the summation of zones.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/memory_budget.h"
#include "platform/headless_dialogs.h"
#include "platform/memory_service.h"
#include "platform/service_registry.h"
#include "project_fixture.h"

namespace lumira {
namespace {

using test_models::MakeTestModel;
using test_models::TTestBalloon;

// The project must see the scripted 16 GB service. So the service is swapped in before
// ProjectFixture::SetUp builds the project, and TearDown restores the previous one only after the
// project is gone.
class MemoryTest : public ProjectFixture {
protected:
  void SetUp() override {
    previous = ServiceRegistry::Current().Set<IMemoryService>(memory);
    memory->system = ScriptedMemoryService::kSixteenGB;
    ProjectFixture::SetUp();
    project->RefreshMemoryStatus();
  }
  void TearDown() override {
    ProjectFixture::TearDown();
    ServiceRegistry::Current().Set<IMemoryService>(previous);
  }
  // The project reads memory only on RefreshMemoryStatus, so each change of the scripted figure is
  // followed by a refresh.
  void SetAvailableMB(uint64_t mb) {
    memory->SetAvailableMB(static_cast<double>(mb));
    project->RefreshMemoryStatus();
  }

  std::shared_ptr<ScriptedMemoryService> memory = std::make_shared<ScriptedMemoryService>();
  std::shared_ptr<IMemoryService> previous;
  // Dialogs are recorded rather than shown. dialogs is declared before dialogScope, which refers
  // to it.
  THeadlessDialogs dialogs;
  TScopedDialogs dialogScope{dialogs};
};

TEST_F(MemoryTest, EstimatesInWholeMegabytes) {
  project->SetMappingBandsType(TMappingBands::mbTwoThirdOctave);
  ASSERT_EQ(project->NFreqsAverage(), 5);
  auto model = MakeTestModel(space, TTestBalloon::Omni);
  for (int i = 0; i < 3; ++i) AddCabinet(model, {0, -2, 0});
  EXPECT_EQ(project->CalcMemoryIncrementAllMaps(5000), 1);  // nearest(0.68)
  // A zone without map sides counts as one cell.
  TMappingZone* zone = AddZone(100, 50);
  zone->SetMappingSides(TMappingSides::zeaNoSPLMap);
  // The second argument is the cabinet count: 1e6 cabinets times one cell times 5 bands times 8
  // bytes is 40 decimal megabytes. A zone without an SPL map adds nothing to the sum maps.
  EXPECT_EQ(project->CalcMemoryInMapsNCabinets(0.1, 1000000), 40);  // 1e6 x 5 x 8 bytes
  EXPECT_EQ(project->CalcMemoryInSumMaps(0.1), 0);
}

TEST_F(MemoryTest, EstimatesOfLargeVenuesDoNotOverflow) {
  project->SetRenderQuality(TRenderQuality::zeaVeryLow);
  AddZone(2000, 2000);  // 4e6 cells at 1 m; 1.6e9 at 0.05 m
  // 1.6e9 cells x 7 frequencies x 8 bytes x 48 cabinets = 4.3e12 bytes.
  EXPECT_EQ(project->CalcMemoryInMapsNCabinets(0.05, 48), 4300800);
}

TEST_F(MemoryTest, CoarserCellsFollowTheQualityTableThenDouble) {
  std::vector<double> steps;
  // From a size in the quality table, the next step follows the table up to 1.0 and then doubles.
  // A size off the table, such as 0.08, only doubles. Each loop stops at the first step above 1.0.
  for (double x = 0.05; x <= 1.0;) steps.push_back(x = NextCoarserCell(x));
  EXPECT_EQ(steps, (std::vector<double>{0.1, 0.2, 0.5, 1.0, 2.0}));
  steps.clear();
  for (double x = 0.08; x <= 1.0;) steps.push_back(x = NextCoarserCell(x));
  EXPECT_EQ(steps, (std::vector<double>{0.16, 0.32, 0.64, 1.28}));
}

TEST_F(MemoryTest, ChecksThatFitStoreTheSizeWithoutAWarning) {
  AddZone(10, 10);
  // A change that fits returns false, shows no dialog and stores the new cell size.
  EXPECT_FALSE(project->CheckMemoryOnChangeResolution(project->CalcMemoryInAllMaps(0.2), 0.1));
  EXPECT_DOUBLE_EQ(space.PixelToMeters(), 0.1);
  EXPECT_EQ(dialogs.CallCount(), 0u);
  project->SetEventsEnabled(false);
  // Even a request of 1000000 MB at 0.05 m returns false here and leaves the stored cell size
  // alone.
  EXPECT_FALSE(project->CheckMemoryOnChangeResolution(1000000, 0.05));
  EXPECT_DOUBLE_EQ(space.PixelToMeters(), 0.1);  // unchanged
}

TEST_F(MemoryTest, ShortageWarnsOnceAndCoarsensTheCells) {
  AddZone(100, 100);
  AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {0, -2, 0});
  // 100 by 100 m at 0.05 m is 4e6 cells, which for 10 cabinets exceeds the 50 MB left. The check
  // returns true after one OK-only dialog and a coarser cell.
  SetAvailableMB(1650);  // 1600 MB guaranteed to the system: 50 MB for the maps
  EXPECT_TRUE(project->CheckMemoryForNCabinets(0.05, 10));
  ASSERT_EQ(dialogs.CallCount(), 1u);
  EXPECT_EQ(dialogs.Calls()[0].text, "Not enough memory available. Render resolution will be decreased.");
  EXPECT_EQ(dialogs.Calls()[0].defaultButton, TModalResult::mrOk);
  EXPECT_GT(space.PixelToMeters(), 0.05);
}

TEST_F(MemoryTest, ZoneCheckDoesNotClaimADecreaseWhenNothingCouldBeDecreased) {
  space.StorePixelToMeters(2.0);  // already coarser than the table
  TMappingZone* zone = AddZone(10, 10);
  AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {0, -2, 0});
  SetAvailableMB(1600);  // nothing left for the maps
  // At 2.0 m there is no coarser table step. The check returns false, shows no dialog and keeps
  // the cell size.
  EXPECT_FALSE(zone->CheckMemoryOnChangeZone(400, 400));
  EXPECT_EQ(dialogs.CallCount(), 0u);
  EXPECT_DOUBLE_EQ(space.PixelToMeters(), 2.0);
}

class SummationTest : public ProjectFixture {
protected:
  // Fills every plane of a cabinet's map of zone 0 with one complex value.
  static void Fill(TCabinet& cab, float re, float im) {
    // The map must be sized first, and marking the cabinet calculated afterwards is what lets the
    // sum read it.
    TZoneData& m = cab.ZoneMap(0);
    ASSERT_TRUE(m.SizeIfPending());  // as the cabinet's thread does before it computes
    std::fill(m.MapRealFreq.begin(), m.MapRealFreq.end(), re);
    std::fill(m.MapImagFreq.begin(), m.MapImagFreq.end(), im);
    cab.StoreMapState(TCalcState::zeaCalculated);
  }
};

TEST_F(SummationTest, MaxFreqNoAliasingFollowsTheCellSize) {
  // The limit scales inversely with the cell: 347 Hz at 0.5 m and 868 Hz at 0.2 m both give about
  // 173.5 Hz·m. A sum is run each time so the value is refreshed.
  const std::pair<TRenderQuality, int> cases[] = {{TRenderQuality::zeaVeryLow, 174},
                                                  {TRenderQuality::zeaLow, 347},
                                                  {TRenderQuality::zeaMedium, 868},
                                                  {TRenderQuality::zeaHigh, 1735},
                                                  {TRenderQuality::zeaVeryHigh, 3470}};
  for (const auto& [quality, hz] : cases) {
    project->SetRenderQuality(quality);
    project->SumAllCabinetsInProject3D(-1);
    EXPECT_EQ(project->MaxFreqNoAliasing(), hz);
  }
}

TEST_F(SummationTest, MagnitudeSumWithEnergyCompensation) {
  project->SetRenderQuality(TRenderQuality::zeaMedium);  // d = 5
  project->SetPressureSumType(TPressureSumType::zeaEnergySum);
  TMappingZone* zone = AddZone(4, 2);  // 20 x 10 cells
  auto model = MakeTestModel(space, TTestBalloon::Omni);
  TCabinet* a = AddCabinet(model, {0, -2, 0});
  TCabinet* b = AddCabinet(model, {1, -2, 0});
  Fill(*a, 3, 4);
  Fill(*b, 3, 4);
  ASSERT_EQ(project->SumAllCabinetsInProject3D(-1), TSumOutcome::Summed);
  // Each cabinet has |3+4i| = 5. The energy path gives 20·log10(7.1) ≈ 17.03 dB, and the complex
  // sum 10 gives 20 dB. The compensation ≈ −2.97 dB brings cell (7, 3) of plane 0 back to 20 dB.
  const double me = 20 * std::log10(1.42 * 5);  // 0.71 |P| per cabinet
  const double mx = 20 * std::log10(10.0);      // the coarse complex sum
  EXPECT_NEAR(zone->MaxdBEnergySum, me, 1e-4);
  EXPECT_NEAR(zone->MaxdBSPL, mx, 1e-4);
  EXPECT_NEAR(project->dBEnergyComp, me - mx, 1e-4);
  EXPECT_NEAR(zone->MapSum->Real(0, 7, 3), me - (me - mx), 1e-4);
  EXPECT_EQ(zone->MapState(), TCalcState::zeaIsSumed);
  // Summed again while already summed: only the change of the
  // compensation is applied.
  const float before = zone->MapSum->Real(0, 7, 3);
  project->MaxdBPsychoComp = 2;
  project->SumAllCabinetsInProject3D(-1);
  // The second pass subtracts only the 2 dB of psycho compensation from cells already summed.
  EXPECT_NEAR(zone->MapSum->Real(0, 7, 3), before - 2, 1e-4);
}

TEST_F(SummationTest, OneCabinetSumsComplexWithoutEnergyPath) {
  project->SetPressureSumType(TPressureSumType::zeaEnergySum);
  TMappingZone* zone = AddZone(2, 2);
  TMappingZone* picture = TMappingZone::Create(space, *project, "P", {}, {}, 3, 3, 0.1, TSurfaceType::zeaPicture);
  TCabinet* a = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {0, -2, 0});
  Fill(*a, 0.3f, 0.4f);
  project->dBEnergyComp = 7;
  // With one cabinet the energy path is skipped. |0.3+0.4i| = 0.5 gives ≈ −6.02 dB, the preset
  // compensation of 7 stays, and the picture surface keeps its calculated state, unsummed.
  project->SumAllCabinetsInProject3D(-1);
  EXPECT_NEAR(zone->MapSum->Real(0, 0, 0), 20 * std::log10(0.5), 1e-4);
  EXPECT_DOUBLE_EQ(project->dBEnergyComp, 7);  // untouched
  EXPECT_EQ(zone->MapState(), TCalcState::zeaIsSumed);
  EXPECT_EQ(picture->MapState(), TCalcState::zeaCalculated);
}

TEST_F(SummationTest, ComplexSumOfEveryCellOverSeveralBlocks) {
  project->SetRenderQuality(TRenderQuality::zeaMedium);
  project->SetPressureSumType(TPressureSumType::zeaComplexSum);
  project->SetAvoidPhaseAliasing(false);
  // At 0.2 m cells, 12.2 by 8 m is 61 by 40 cells.
  TMappingZone* zone = AddZone(12.2, 8);  // 61 x 40 cells, summed in parallel blocks
  auto model = MakeTestModel(space, TTestBalloon::Omni);
  TCabinet* a = AddCabinet(model, {0, -2, 0});
  TCabinet* b = AddCabinet(model, {1, -2, 0});
  // Values that differ from cell to cell and plane to plane.
  const auto fill = [](TCabinet& cab, float phase) {
    TZoneData& m = cab.ZoneMap(0);
    ASSERT_TRUE(m.SizeIfPending());
    for (size_t i = 0; i < m.MapRealFreq.size(); ++i) {
      m.MapRealFreq[i] = std::cos(0.001f * static_cast<float>(i) + phase);
      m.MapImagFreq[i] = std::sin(0.003f * static_cast<float>(i) - phase);
    }
    cab.StoreMapState(TCalcState::zeaCalculated);
  };
  fill(*a, 0.5f);
  fill(*b, -1.5f);
  ASSERT_EQ(project->SumAllCabinetsInProject3D(-1), TSumOutcome::Summed);
  const TZoneData& ma = *a->MapData[0];
  const TZoneData& mb = *b->MapData[0];
  const int nFreqs = project->NFreqsAverage();
  for (int x = 0; x < zone->WidthPixels(); ++x) {
    for (int y = 0; y < zone->DepthPixels(); ++y) {
      double mean = 0;
      for (int k = 0; k < nFreqs; ++k) {
        // Reference is the band average of the magnitude of the complex sum, compared in dB
        // against plane 0.
        mean += std::hypot(ma.Real(k, x, y) + mb.Real(k, x, y), ma.Imag(k, x, y) + mb.Imag(k, x, y)) / nFreqs;
      }
      ASSERT_NEAR(zone->MapSum->Real(0, x, y), 20 * std::log10(mean), 1e-4) << x << " " << y;
    }
  }
}

TEST_F(SummationTest, StaleCabinetMapsAreNotRead) {
  TMappingZone* zone = AddZone(2, 2);
  TCabinet* a = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {0, -2, 0});
  a->MakeZoneMaps();
  a->StoreMapState(TCalcState::zeaCalculated);
  // Storage is freed while the cabinet still reports calculated, so the sum must run without
  // reading the emptied map and must not leave the zone calculating.
  project->ClearMapsLength();  // maps emptied, counts kept
  EXPECT_FALSE(a->MapData[0]->HasStorage());
  EXPECT_TRUE(a->GetMap3D(-1, -1));  // nothing computed into an empty map
  EXPECT_EQ(project->SumAllCabinetsInProject3D(-1), TSumOutcome::Summed);
  EXPECT_NE(zone->MapState(), TCalcState::zeaCalculating);
}

}  // namespace
}  // namespace lumira
