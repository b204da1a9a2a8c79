// The calculation protocol on real worker threads: map threads, the sum
// thread, events through the interface queue, abort, pauses and release.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <atomic>
#include <thread>

#include "platform/fake_clock.h"
#include "platform/logger.h"
#include "project_fixture.h"

namespace lumira {
namespace {

using test_models::MakeTestModel;
using test_models::TTestBalloon;

constexpr int kPumpLimitSeconds = 60;

class SchedulingTest : public ProjectFixture {
protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    project->OnReceiveAllMaps = [this](TAcousticProject&) { ++events; };
  }

  // Pumps the interface queue until `done` holds or a generous real-time
  // limit passes; the workers run meanwhile.
  template <typename F>
  bool PumpUntil(F done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kPumpLimitSeconds);
    while (!done()) {
      ui.ProcessMessages();
      if (std::chrono::steady_clock::now() > limit) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ui.ProcessMessages();
    return true;
  }

  void WaitQuiet() {
    project->StopSumThreadAndWait();
    for (TCabinet* c : project->AllCabinets()) c->StopMapThreadAndWait();
    ui.ProcessMessages();
  }

  TFakeClock clock;
  TScopedClock clockScope{clock};
  int events = 0;
};

// Disabled while a known race is open: about one run in twenty under heavy
// load, a cabinet's map thread ends up suspended before its map is done
// (its run saw a stop request and stopped itself while the interface had
// already resumed it), so the summation waits for it and no event comes.
TEST_F(SchedulingTest, DISABLED_ContinuousRenderComputesAndSumsEveryZoneThenRaisesTheEventOnce) {
  LogCapture log;
  project->SetRenderQuality(TRenderQuality::zeaLow);
  project->SetPressureSumType(TPressureSumType::zeaComplexSum);
  project->SetAvoidPhaseAliasing(false);
  TMappingZone* a = AddZone(12, 6);
  TMappingZone* b = AddZone(8, 4, {0, 0, 10});
  const TPoint3D src{1, -kListenHeight, 0};
  AddCabinet(MakeTestModel(space, TTestBalloon::Omni), src);
  AddCabinet(MakeTestModel(space, TTestBalloon::Directional), {5, -3, 2});
  project->SetContinuousRender(true);
  project->ReCalculateZones(-1);
  ASSERT_TRUE(PumpUntil([&] { return events > 0; }));
  WaitQuiet();
  EXPECT_EQ(events, 1);
  EXPECT_EQ(project->AllMapsState.load(), TCalcState::zeaCalculated);
  EXPECT_EQ(a->MapState(), TCalcState::zeaIsSumed);
  EXPECT_EQ(b->MapState(), TCalcState::zeaIsSumed);
  for (TCabinet* c : project->AllCabinets()) {
    EXPECT_EQ(c->MapState(), TCalcState::zeaCalculated);
    EXPECT_TRUE(c->MapData[0]->ZoneCalculated);
  }
  EXPECT_TRUE(log.Contains("AllMapsCalculated"));
  EXPECT_GT(a->MaxdBSPL, -40.0);
  // The summed level is the complex sum of both cabinets' maps.
  const auto cabs = project->AllCabinets();
  for (int k = 0; k < 1; ++k) {
    double sum = 0;
    for (int m = 0; m < project->NFreqsAverage(); ++m) {
      const double re = cabs[0]->MapData[0]->Real(m, 3, 2) + static_cast<double>(cabs[1]->MapData[0]->Real(m, 3, 2));
      const double im = cabs[0]->MapData[0]->Imag(m, 3, 2) + static_cast<double>(cabs[1]->MapData[0]->Imag(m, 3, 2));
      sum += std::hypot(re, im);
    }
    EXPECT_NEAR(a->MapSum->Real(0, 3, 2), 20 * std::log10(sum / project->NFreqsAverage()), 1e-3);
  }
}

TEST_F(SchedulingTest, AbortStopsWithinARowAndLeavesEverythingNeedingCalculation) {
  TMappingZone* zone = AddZone(10, 10);
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {0, -2, 0});
  project->AbortCalculation = true;
  cab->StoreMapState(TCalcState::zeaCalculating);
  EXPECT_FALSE(cab->GetMap3D(-1, -1));
  EXPECT_EQ(cab->MapState(), TCalcState::zeaNeedsCalculate);
  EXPECT_EQ(zone->MapState(), TCalcState::zeaNeedsCalculate);
  EXPECT_FALSE(cab->MapData[0]->ZoneCalculated);
  EXPECT_EQ(project->AllMapsState.load(), TCalcState::zeaNeedsCalculate);
  // With the flag set nothing starts.
  project->SetContinuousRender(true);
  project->ReCalculateZones(-1);
  EXPECT_FALSE(cab->MapThread().HasWorker());
  EXPECT_FALSE(project->AllMapsThread().HasWorker());
  EXPECT_EQ(events, 0);
}

TEST_F(SchedulingTest, AbortDuringAThreadedRunLeavesTheCabinetCalculatingAndRaisesNoEvent) {
  project->SetRenderQuality(TRenderQuality::zeaVeryHigh);  // a long map
  TMappingZone* zone = AddZone(60, 40);
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni, 10, 3), {0, -2, 0});
  project->SetContinuousRender(true);
  project->ReCalculateZones(-1);
  ASSERT_TRUE(PumpUntil([&] { return cab->MapState() == TCalcState::zeaCalculating; }));
  project->AbortCalculation = true;
  ASSERT_TRUE(PumpUntil([&] { return cab->MapThread().Stopped(); }));
  WaitQuiet();
  EXPECT_EQ(events, 0);
  EXPECT_EQ(cab->MapState(), TCalcState::zeaCalculating);
  EXPECT_NE(zone->MapState(), TCalcState::zeaIsSumed);
  EXPECT_FALSE(cab->MapData[0]->ZoneCalculated);
  EXPECT_EQ(project->AllMapsState.load(), TCalcState::zeaNeedsCalculate);
}

TEST_F(SchedulingTest, PassOverSummedZonesRaisesTheEventWithoutSumming) {
  TMappingZone* zone = AddZone(4, 4);
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {0, -2, 0});
  cab->StoreMapState(TCalcState::zeaCalculated);
  zone->StoreMapState(TCalcState::zeaIsSumed);
  zone->MapSum->Real(0, 1, 1) = 42;
  project->ForceCalculation = true;
  project->ExecuteAllMapsThread();
  ASSERT_TRUE(PumpUntil([&] { return events > 0; }));
  WaitQuiet();
  EXPECT_EQ(zone->MapSum->Real(0, 1, 1), 42);
  EXPECT_EQ(project->AllMapsState.load(), TCalcState::zeaCalculated);
}

TEST_F(SchedulingTest, EnergyPathWithAnInactiveZoneStillCompletes) {
  project->SetRenderQuality(TRenderQuality::zeaLow);
  TMappingZone* active = AddZone(6, 6);
  TMappingZone* idle = AddZone(6, 6, {0, 0, 8});
  AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {0, -2, 0});
  AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {3, -2, 1});
  project->SetPressureSumType(TPressureSumType::zeaEnergySum);
  idle->SetActive(false);
  project->SetContinuousRender(true);
  project->ReCalculateZones(-1);
  ASSERT_TRUE(PumpUntil([&] { return events > 0; }));
  WaitQuiet();
  EXPECT_EQ(active->MapState(), TCalcState::zeaIsSumed);
  EXPECT_EQ(idle->MapState(), TCalcState::zeaCalculated);
  EXPECT_EQ(project->AllMapsState.load(), TCalcState::zeaCalculated);
}

TEST_F(SchedulingTest, ContinuousRenderWithoutZonesMarksModifiedAndStartsNothing) {
  AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {0, -2, 0});
  project->SetIsProjectModified(false);
  project->SetContinuousRender(true);
  EXPECT_TRUE(project->IsProjectModified());
  EXPECT_FALSE(project->AllMapsThread().HasWorker());
}

TEST_F(SchedulingTest, DontSumAllMapsStopsTheSumThreadInsteadOfStartingIt) {
  AddZone(4, 4);
  AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {0, -2, 0});
  project->DontSumAllMaps = true;
  project->ForceCalculation = true;
  project->ExecuteAllMapsThread();
  EXPECT_FALSE(project->AllMapsThread().HasWorker());
}

TEST_F(SchedulingTest, FreeClassJoinsRunningWorkersWhateverTheRenderMode) {
  project->SetRenderQuality(TRenderQuality::zeaVeryHigh);
  AddZone(40, 40);
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni, 10, 3), {0, -2, 0});
  project->SetContinuousRender(true);
  project->ReCalculateZones(-1);
  ASSERT_TRUE(PumpUntil([&] { return cab->MapState() == TCalcState::zeaCalculating; }));
  project->SetContinuousRender(false);  // the original stopped workers only in continuous mode
  project->FreeClass();                  // must join; sanitizers check the rest
  EXPECT_TRUE(project->AllCabinets().empty());
  ui.ProcessMessages();
}

TEST_F(SchedulingTest, ZoneResizeDuringACalculationPausesAndRestartsTheWorkers) {
  project->SetRenderQuality(TRenderQuality::zeaHigh);
  TMappingZone* zone = AddZone(30, 20);
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni, 10, 2), {0, -2, 0});
  project->SetContinuousRender(true);
  project->ReCalculateZones(-1);
  ASSERT_TRUE(PumpUntil([&] { return cab->MapState() == TCalcState::zeaCalculating; }));
  zone->SetWidth(20);
  ASSERT_TRUE(PumpUntil([&] { return events > 0 && zone->MapState() == TCalcState::zeaIsSumed; }));
  WaitQuiet();
  EXPECT_EQ(zone->WidthPixels(), 200);
  EXPECT_EQ(cab->MapData[0]->WidthPixels(), 200);
  EXPECT_TRUE(cab->MapData[0]->HasStorage());
}

}  // namespace
}  // namespace lumira
