// The restart limits of the map thread and of the sum pass, and the pass's
// early abort, driven through the calculation test hooks so that the state
// resets happen at fixed points instead of by timing.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/fake_clock.h"
#include "platform/logger.h"
#include "project_fixture.h"

namespace lumira {
namespace {

using test_models::MakeTestModel;
using test_models::TTestBalloon;

// Runs the worker reaches before giving up: the 21st is made, not used.
constexpr int kLimitRuns = 21;

class RestartLimitsTest : public ProjectFixture {
protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    project->SetRenderQuality(TRenderQuality::zeaLow);
    project->OnReceiveAllMaps = [this](TAcousticProject&) { ++events; };
  }

  // Pumps the interface queue until the worker has stopped (a real-time
  // limit only guards against a hang), then joins it.
  bool PumpUntilStopped(TThreadComponent& worker) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!worker.Stopped()) {
      ui.ProcessMessages();
      if (std::chrono::steady_clock::now() > limit) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.StopAndWait();
    ui.ProcessMessages();
    return true;
  }

  // A cabinet whose maps count as computed, so a pass sums at once.
  TCabinet* AddCalculatedCabinet() {
    TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {0, -2, 0});
    cab->StoreMapState(TCalcState::zeaCalculated);
    return cab;
  }

  TFakeClock clock;
  TScopedClock clockScope{clock};
  int events = 0;
};

TEST_F(RestartLimitsTest, MapThreadGivesUpOnTheTwentyFirstRunWhateverItReturned) {
  LogCapture log;
  AddZone(4, 4);
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {0, -2, 0});
  int received = 0;
  cab->OnReceiveMap = [&](TCabinet&) { ++received; };
  std::atomic<int> runs{0};
  // The first 20 runs see their state reset, as by a change on the
  // interface thread; the 21st is left alone and still not used.
  project->TestHooks.AfterMapRun = [&](TCabinet& c) {
    if (++runs < kLimitRuns) c.StoreMapState(TCalcState::zeaNeedsCalculate);
  };
  cab->StoreMapState(TCalcState::zeaNeedsCalculate);
  project->StartMapThread(*cab);
  ASSERT_TRUE(PumpUntilStopped(cab->MapThread()));
  EXPECT_EQ(runs.load(), kLimitRuns);
  EXPECT_TRUE(log.Contains("************************** Se quedo en Cabinet.GetMap repeat 21"));
  EXPECT_EQ(cab->MapState(), TCalcState::zeaCalculating);
  EXPECT_EQ(received, 0);
}

TEST_F(RestartLimitsTest, MapThreadThatIsDisturbedLessOftenFinishes) {
  AddZone(4, 4);
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {0, -2, 0});
  int received = 0;
  cab->OnReceiveMap = [&](TCabinet&) { ++received; };
  std::atomic<int> runs{0};
  project->TestHooks.AfterMapRun = [&](TCabinet& c) {
    if (++runs < kLimitRuns - 1) c.StoreMapState(TCalcState::zeaNeedsCalculate);
  };
  cab->StoreMapState(TCalcState::zeaNeedsCalculate);
  project->StartMapThread(*cab);
  ASSERT_TRUE(PumpUntilStopped(cab->MapThread()));
  EXPECT_EQ(runs.load(), kLimitRuns - 1);
  EXPECT_EQ(cab->MapState(), TCalcState::zeaCalculated);
  EXPECT_EQ(received, 1);
}

// The pass sums all zones together (-1) when none is summed yet, else zone
// by zone; the trace names what the loop was summing.
TEST_F(RestartLimitsTest, SumPassGivesUpAfterTwentyDisturbedSummations) {
  for (const bool firstZoneSummed : {false, true}) {
    SCOPED_TRACE(firstZoneSummed);
    LogCapture log;
    project->FreeClass();
    project = std::make_unique<TAcousticProject>(space);
    project->SetContinuousRender(false);
    project->OnReceiveAllMaps = [this](TAcousticProject&) { ++events; };
    TMappingZone* first = AddZone(4, 4);
    TMappingZone* second = AddZone(4, 4, {0, 0, 6});
    AddCalculatedCabinet();
    first->StoreMapState(firstZoneSummed ? TCalcState::zeaIsSumed : TCalcState::zeaNeedsSum);
    second->StoreMapState(TCalcState::zeaNeedsSum);
    std::atomic<int> sums{0};
    project->TestHooks.AfterSummation = [&](int) {
      if (++sums < kLimitRuns) project->AllMapsState = TCalcState::zeaNeedsCalculate;
    };
    project->ForceCalculation = true;
    project->ExecuteAllMapsThread();
    ASSERT_TRUE(PumpUntilStopped(project->AllMapsThread()));
    EXPECT_EQ(sums.load(), kLimitRuns);
    const std::string zone = firstZoneSummed ? "1" : "-1";
    EXPECT_TRUE(log.Contains("************************** Se quedo en AcousticProject.GetAllMaps Zone:" + zone +
                             "  Repeat:21"));
    EXPECT_EQ(project->AllMapsState.load(), TCalcState::zeaCalculating);
    EXPECT_TRUE(project->AbortCalculation.load());
    EXPECT_FALSE(log.Contains("AllMapsCalculated"));
    EXPECT_EQ(events, 0);
  }
}

TEST_F(RestartLimitsTest, SumPassDisturbedTwentyTimesStillCompletes) {
  AddZone(4, 4);
  AddCalculatedCabinet();
  std::atomic<int> sums{0};
  project->TestHooks.AfterSummation = [&](int) {
    if (++sums < kLimitRuns - 1) project->AllMapsState = TCalcState::zeaNeedsCalculate;
  };
  project->ForceCalculation = true;
  project->ExecuteAllMapsThread();
  ASSERT_TRUE(PumpUntilStopped(project->AllMapsThread()));
  EXPECT_EQ(sums.load(), kLimitRuns - 1);
  EXPECT_EQ(project->AllMapsState.load(), TCalcState::zeaCalculated);
  EXPECT_FALSE(project->AbortCalculation.load());
  EXPECT_EQ(events, 1);
}

TEST_F(RestartLimitsTest, AbortBeforeTheFirstSummationSumsNothingAndStopsTheMapThreads) {
  TMappingZone* zone = AddZone(4, 4);
  TCabinet* cab = AddCalculatedCabinet();
  zone->StoreMapState(TCalcState::zeaNeedsSum);
  std::atomic<int> sums{0};
  project->TestHooks.BeforeSummations = [&] { project->AbortCalculation = true; };
  project->TestHooks.AfterSummation = [&](int) { ++sums; };
  project->ForceCalculation = true;
  project->ExecuteAllMapsThread();
  ASSERT_TRUE(PumpUntilStopped(project->AllMapsThread()));
  EXPECT_EQ(sums.load(), 0);
  EXPECT_EQ(project->AllMapsState.load(), TCalcState::zeaNeedsCalculate);
  EXPECT_TRUE(cab->MapThread().Stopped());
  EXPECT_EQ(zone->MapState(), TCalcState::zeaNeedsSum);
  EXPECT_EQ(events, 0);
}

TEST_F(RestartLimitsTest, ReCalculateZonesMarksTheGivenZoneOrAllOnlyWithSources) {
  std::vector<TMappingZone*> zones;
  for (int i = 0; i < 3; ++i) zones.push_back(AddZone(4, 4, {0, 0, 6.0f * static_cast<float>(i)}));
  const auto markSummed = [&] {
    for (TMappingZone* z : zones) z->StoreMapState(TCalcState::zeaIsSumed);
  };
  markSummed();
  project->ReCalculateZones(-1);  // no source object yet
  for (TMappingZone* z : zones) EXPECT_EQ(z->MapState(), TCalcState::zeaIsSumed);
  AddCalculatedCabinet();
  markSummed();
  project->ReCalculateZones(1);
  EXPECT_EQ(zones[0]->MapState(), TCalcState::zeaIsSumed);
  EXPECT_EQ(zones[1]->MapState(), TCalcState::zeaNeedsCalculate);
  EXPECT_EQ(zones[2]->MapState(), TCalcState::zeaIsSumed);
  project->ReCalculateZones(-1);
  for (TMappingZone* z : zones) EXPECT_EQ(z->MapState(), TCalcState::zeaNeedsCalculate);
}

}  // namespace
}  // namespace lumira
