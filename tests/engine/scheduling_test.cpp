// The calculation protocol on real worker threads: map threads, the sum
// thread, events through the interface queue, abort, pauses and release.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "arena.h"
#include "engine/map_thread_pool.h"
#include "platform/parallel.h"
#include "platform/clock.h"
#include "platform/fake_clock.h"
#include "platform/logger.h"
#include "project_fixture.h"

namespace lumira {
namespace {

using test_models::MakeTestModel;
using test_models::TTestBalloon;

class ThreadedProjectTest : public ProjectFixture {
protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    project->OnReceiveAllMaps = [this](TAcousticProject&) { ++events; };
  }

  void WaitQuiet() {
    project->StopSumThreadAndWait();
    for (TCabinet* c : project->AllCabinets()) c->StopMapThreadAndWait();
    ui.ProcessMessages();
  }

  // Holds every sum pass before its summations until `released` is set (or
  // the pass is stopped), so that no pass completes in the middle of a
  // sequence of changes and raises an event of its own (cabinets start out
  // calculated: switching continuous rendering on sums them as they are).
  void HoldPassesUntilReleased() {
    project->TestHooks.BeforeSummations = [this] {
      while (!released && !project->AllMapsThread().Stopped()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    };
  }

  int events = 0;
  std::atomic<bool> released{false};
};

// Polling loops and time-outs on virtual time.
class SchedulingTest : public ThreadedProjectTest {
protected:
  TFakeClock clock;
  TScopedClock clockScope{clock};
};

// Real time, with a gate that can hold one chosen map thread where its run
// has published its result and before it stops its own worker, where a
// change made on the interface thread must not be lost.
class TPublishGateClock final : public TClock {
public:
  // Closes the gate for the next thread that calls HoldOnThisThread.
  void Arm() {
    std::lock_guard lock(mutex_);
    armed_ = true;
    reached_ = false;
    open_ = false;
  }
  // When armed: the calling thread's next Hold waits until Open.
  void HoldOnThisThread() {
    std::lock_guard lock(mutex_);
    if (!armed_) return;
    armed_ = false;
    held_ = std::this_thread::get_id();
  }
  bool Reached() const {
    std::lock_guard lock(mutex_);
    return reached_;
  }
  void Open() {
    std::lock_guard lock(mutex_);
    armed_ = false;
    held_ = {};
    open_ = true;
    changed_.notify_all();
  }

  void Hold() {
    std::unique_lock lock(mutex_);
    if (held_ != std::this_thread::get_id()) return;
    held_ = {};
    reached_ = true;
    changed_.wait(lock, [this] { return open_; });
  }

  void Sleep(std::int64_t ms) override { real_.Sleep(ms); }
  std::chrono::microseconds Now() const override { return real_.Now(); }

private:
  TSystemClock real_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::thread::id held_;
  bool armed_ = false;
  bool reached_ = false;
  bool open_ = false;
};

// Threads on real time: sanitized workers may need seconds, and virtual time
// would run the summation's wait for the cabinets out meanwhile.
class RealTimeSchedulingTest : public ThreadedProjectTest {
protected:
  void TearDown() override {
    clock.Open();  // a failed test must not leave a worker held
    ThreadedProjectTest::TearDown();
  }

  TPublishGateClock clock;
  TScopedClock clockScope{clock};
};

TEST_F(RealTimeSchedulingTest, ContinuousRenderComputesAndSumsEveryZoneThenRaisesTheEventOnce) {
  LogCapture log;
  project->SetRenderQuality(TRenderQuality::zeaLow);
  project->SetPressureSumType(TPressureSumType::zeaComplexSum);
  project->SetAvoidPhaseAliasing(false);
  TMappingZone* a = AddZone(12, 6);
  TMappingZone* b = AddZone(8, 4, {0, 0, 10});
  const TPoint3D src{1, -kListenHeight, 0};
  AddCabinet(MakeTestModel(space, TTestBalloon::Omni), src);
  AddCabinet(MakeTestModel(space, TTestBalloon::Directional), {5, -3, 2});
  HoldPassesUntilReleased();
  project->SetContinuousRender(true);
  project->ReCalculateZones(-1);
  released = true;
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

// A change that comes while a map run publishes its result (its state
// already calculated, its self-stop still to come) is computed after it,
// whether the change stops and restarts the map thread or starts it while
// it runs.
TEST_F(RealTimeSchedulingTest, ChangeWhileAMapRunPublishesIsComputedAfterIt) {
  project->SetRenderQuality(TRenderQuality::zeaLow);
  TMappingZone* zone = AddZone(4, 4);
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {1, -kListenHeight, 0});
  project->TestHooks.AfterMapRun = [this](TCabinet&) { clock.HoldOnThisThread(); };
  project->TestHooks.BeforeMapReport = [this](TCabinet&) { clock.Hold(); };
  project->SetContinuousRender(true);
  const std::function<void()> changes[] = {
      [&] { project->SetAllCabsNeedsCalculateMapsInZone(-1); },  // stop, then start
      [&] { cab->NeedsReCalculate(); },                          // start while it runs
  };
  for (const auto& change : changes) {
    const int before = events;
    clock.Arm();
    project->SetAllCabsNeedsCalculateMapsInZone(-1);
    ASSERT_TRUE(PumpUntil([&] { return clock.Reached(); }));
    ASSERT_EQ(cab->MapState(), TCalcState::zeaCalculated);
    change();
    EXPECT_EQ(cab->MapState(), TCalcState::zeaNeedsCalculate);
    EXPECT_FALSE(cab->MapData[0]->ZoneCalculated);
    clock.Open();
    // Only a pass begun after the change can complete now.
    ASSERT_TRUE(PumpUntil([&] {
      return project->AllMapsState.load() == TCalcState::zeaCalculated &&
             cab->MapState() == TCalcState::zeaCalculated;
    }));
    WaitQuiet();
    EXPECT_GT(events, before);
    EXPECT_TRUE(cab->MapData[0]->ZoneCalculated);
    EXPECT_EQ(zone->MapState(), TCalcState::zeaIsSumed);
  }
}

// Requests for a map that is calculated, and so skipped by the run, wait
// for the map's next computation, which serves them: they must not keep
// that map flagged as not calculated (recomputed on every later run).
TEST_F(RealTimeSchedulingTest, RecomputingOneZoneAfterAnotherLeavesBothCalculated) {
  project->SetRenderQuality(TRenderQuality::zeaLow);
  AddZone(4, 4);
  AddZone(4, 4, {0, 0, 6});
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {1, -kListenHeight, 0});
  project->SetContinuousRender(true);
  for (const int zone : {-1, 1, 0}) {
    project->SetAllCabsNeedsCalculateMapsInZone(zone);
    ASSERT_TRUE(PumpUntil([&] {
      return project->AllMapsState.load() == TCalcState::zeaCalculated &&
             cab->MapState() == TCalcState::zeaCalculated;
    }));
    WaitQuiet();
  }
  EXPECT_TRUE(cab->MapData[0]->ZoneCalculated);
  EXPECT_TRUE(cab->MapData[1]->ZoneCalculated);
}

// A cabinet that asks for its maps first stops the sum pass and waits for
// it to end. A pass that a queued report (another cabinet's maps arrived)
// would start meanwhile waits for the asking cabinet, whose run only starts
// after that wait: the two would wait for each other for good.
TEST_F(RealTimeSchedulingTest, AMapRequestWaitingForTheSumPassIsNotOvertakenByAQueuedReport) {
  TMappingZone* zone = AddZone(4, 4);
  const auto model = MakeTestModel(space, TTestBalloon::Omni);
  TCabinet* asking = AddCabinet(model, {0, -2, 0});
  TCabinet* reporting = AddCabinet(model, {1, -2, 0});
  project->SetContinuousRender(true);
  ASSERT_TRUE(PumpUntil([&] { return project->AllMapsThread().Stopped() && events > 0; }));
  WaitQuiet();

  // A pass waiting for the asking cabinet's maps.
  std::atomic<bool> summing{false};
  project->TestHooks.BeforeSummations = [&summing] { summing = true; };
  asking->StoreMapState(TCalcState::zeaNeedsCalculate);
  zone->StoreMapState(TCalcState::zeaNeedsSum);
  project->AllMapsState = TCalcState::zeaNeedsCalculate;
  project->StartSumThread();
  ASSERT_TRUE(PumpUntil([&] { return summing.load(); }));
  ui.Queue().Queue([reporting] { reporting->OnReceiveMap(*reporting); });

  // The interface thread's part, on a thread of its own so that a hang
  // fails the test (an abort then releases the pass) instead of ctest.
  std::mutex mutex;
  std::condition_variable changed;
  bool returned = false;
  std::thread requester([&] {
    asking->ExecuteMapThread(-1);
    const std::lock_guard lock(mutex);
    returned = true;
    changed.notify_all();
  });
  {
    std::unique_lock lock(mutex);
    const bool inTime = changed.wait_for(lock, std::chrono::seconds(20), [&] { return returned; });
    EXPECT_TRUE(inTime) << "the map request and the sum pass wait for each other";
    if (!inTime) {
      project->AbortCalculation = true;
      project->WakeSumPass();
    }
  }
  requester.join();
  ASSERT_FALSE(project->AbortCalculation);

  // The queued report is served afterwards and the render completes.
  ASSERT_TRUE(PumpUntil([&] {
    return project->AllMapsState.load() == TCalcState::zeaCalculated && project->AllMapsThread().Stopped();
  }));
  EXPECT_EQ(asking->MapState(), TCalcState::zeaCalculated);
  EXPECT_EQ(events, 2);
}

// A change that recalculates every zone asks every cabinet once per zone
// (the cell size and air absorption more often still); one map run of each
// cabinet serves all those requests, and a run computes each zone once.
TEST_F(RealTimeSchedulingTest, ArenaRecalculationRunsOneMapRunPerCabinet) {
  const std::vector<TCabinet*> cabinets = BuildArena(space, *project, TRenderQuality::zeaLow);
  std::mutex mutex;
  std::map<const TCabinet*, int> runs;
  project->TestHooks.AfterMapRun = [&](TCabinet& c) {
    const std::lock_guard lock(mutex);
    ++runs[&c];
  };
  project->SetContinuousRender(true);  // sums the maps as they are
  ASSERT_TRUE(PumpUntil([&] { return events == 1; }));
  WaitQuiet();
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"every zone", [&] { project->ReCalculateZones(-1); }},
      {"cell size", [&] { project->SetRenderQuality(TRenderQuality::zeaVeryLow); }},
      {"air absorption", [&] { space.SetAirLoss(true); }},
  };
  for (const auto& [name, change] : changes) {
    const int before = events;
    change();
    ASSERT_TRUE(PumpUntil([&] { return events > before; })) << name;
    WaitQuiet();
    const std::lock_guard lock(mutex);
    EXPECT_EQ(runs.size(), cabinets.size()) << name;
    for (TCabinet* c : cabinets) {
      EXPECT_EQ(runs[c], 1) << name;
      EXPECT_EQ(c->MapState(), TCalcState::zeaCalculated) << name;
      for (size_t z = 0; z < c->MapData.size(); ++z) EXPECT_TRUE(c->MapData[z]->ZoneCalculated) << name;
    }
    runs.clear();
  }
}

// Map threads on real time that hold every thread of the process-wide map
// thread pool, the other cabinets waiting for one.
class MapThreadPoolTest : public ThreadedProjectTest {
protected:
  void TearDown() override {
    holding = false;  // a failed test must not leave a run held
    ThreadedProjectTest::TearDown();
  }

  // While `holding` is set every map run of `p` is held once computed,
  // with its map thread, until a pause interrupts it; every run is counted.
  void HoldAndCountRuns(TAcousticProject& p) {
    p.TestHooks.AfterMapRun = [this](TCabinet& c) {
      {
        const std::lock_guard lock(mutex);
        ++runs[&c];
      }
      if (!holding) return;
      ++held;
      while (holding && !c.InterruptRequested) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      --held;
    };
  }

  int Runs(const TCabinet* c) {
    const std::lock_guard lock(mutex);
    return runs[c];
  }

  static bool RunsOnAMapThread(TCabinet& c) {
    const std::vector<std::thread::id> holders = MapThreadPool().Holders();
    return std::find(holders.begin(), holders.end(), c.MapThread().WorkerId()) != holders.end();
  }

  static bool SameMaps(const TZoneData& a, const TZoneData& b) {
    if (a.NFreqs() != b.NFreqs() || a.WidthPixels() != b.WidthPixels() || a.DepthPixels() != b.DepthPixels()) {
      return false;
    }
    for (int m = 0; m < a.NFreqs(); ++m) {
      for (int x = 0; x < a.WidthPixels(); ++x) {
        for (int y = 0; y < a.DepthPixels(); ++y) {
          if (a.Real(m, x, y) != b.Real(m, x, y) || a.Imag(m, x, y) != b.Imag(m, x, y)) return false;
        }
      }
    }
    return true;
  }

  const int slots = MapThreadPool().Size();
  std::atomic<bool> holding{true};
  std::atomic<int> held{0};
  std::mutex mutex;
  std::map<const TCabinet*, int> runs;
};

// A pause stops and waits for the cabinets that run on a map thread; those
// waiting for one have looked at nothing yet, so they wait on, not
// stopped, and run after the pause from what it left: a moved cabinet
// where it now is, once; one the pause left calculated not at all; a
// removed one is withdrawn at once from the closed pool. The render is
// announced once.
TEST_F(MapThreadPoolTest, APauseLeavesCabinetsWaitingForAMapThreadThereAndTheyRunAfterItFromWhatItLeft) {
  project->SetRenderQuality(TRenderQuality::zeaLow);
  TMappingZone* zone = AddZone(4, 4);
  const auto model = MakeTestModel(space, TTestBalloon::Omni);
  for (int i = 0; i < slots + 3; ++i) AddCabinet(model, {0.5f * static_cast<float>(i), -kListenHeight, 1});
  project->SetContinuousRender(true);  // sums the maps as they are
  ASSERT_TRUE(PumpUntil([&] { return events == 1; }));
  WaitQuiet();

  HoldAndCountRuns(*project);
  project->SetAllCabsNeedsCalculateMapsInZone(-1);
  ASSERT_TRUE(PumpUntil([&] { return held == slots && MapThreadPool().Queued() == 3; }));
  std::vector<TCabinet*> waiting, computing;
  for (TCabinet* c : project->AllCabinets()) (RunsOnAMapThread(*c) ? computing : waiting).push_back(c);
  ASSERT_EQ(waiting.size(), 3u);
  TCabinet* moved = waiting[0];
  TCabinet* calculated = waiting[1];
  TCabinet* removed = waiting[2];
  TCabinet* twin = computing[0];
  {
    const TCalcPause pause(*project);
    for (TCabinet* c : computing) EXPECT_TRUE(c->MapThread().Stopped());
    for (TCabinet* c : waiting) EXPECT_FALSE(c->MapThread().Stopped());
    EXPECT_EQ(MapThreadPool().Queued(), 3);
    holding = false;
    moved->SetPosition(twin->Position());
    calculated->StoreMapState(TCalcState::zeaCalculated);
    EXPECT_TRUE(project->RemoveCabinet(removed));
    EXPECT_EQ(MapThreadPool().Queued(), 2);
  }
  ASSERT_TRUE(PumpUntil([&] { return events == 2; }));
  WaitQuiet();
  EXPECT_EQ(events, 2);
  EXPECT_EQ(zone->MapState(), TCalcState::zeaIsSumed);
  for (TCabinet* c : computing) EXPECT_EQ(Runs(c), 2);  // interrupted, then run again
  EXPECT_EQ(Runs(moved), 1);
  EXPECT_TRUE(SameMaps(*moved->MapData[0], *twin->MapData[0]));
  EXPECT_EQ(Runs(calculated), 0);
  // Its run never came, so its map was never made, or is not calculated.
  const TZoneData* never = calculated->MapData[0];
  EXPECT_TRUE(never == nullptr || !never->ZoneCalculated);
}

// The pool is the process's: another project's pause holds this project's
// waiting cabinets back but never keeps one from being removed, nor this
// project's own pause from returning; they run once both pauses are over.
TEST_F(MapThreadPoolTest, AnotherProjectsPauseNeverHoldsAJoinOrAPauseBack) {
  project->SetRenderQuality(TRenderQuality::zeaLow);
  AddZone(4, 4);
  const auto model = MakeTestModel(space, TTestBalloon::Omni);
  for (int i = 0; i < slots; ++i) AddCabinet(model, {0.5f * static_cast<float>(i), -kListenHeight, 1});
  TPhysicalSpace otherSpace;
  TAcousticProject other(otherSpace);
  int otherEvents = 0;
  other.OnReceiveAllMaps = [&](TAcousticProject&) { ++otherEvents; };
  other.SetRenderQuality(TRenderQuality::zeaLow);
  AddZoneTo(otherSpace, other, 4, 4);
  const auto otherModel = MakeTestModel(otherSpace, TTestBalloon::Omni);
  TCabinet* staying = AddCabinetTo(otherSpace, other, otherModel, {0, -kListenHeight, 1});
  TCabinet* removed = AddCabinetTo(otherSpace, other, otherModel, {1, -kListenHeight, 1});
  other.SetContinuousRender(true);
  project->SetContinuousRender(true);
  ASSERT_TRUE(PumpUntil([&] { return events == 1 && otherEvents == 1; }));
  WaitQuiet();
  other.StopSumThreadAndWait();

  HoldAndCountRuns(*project);
  HoldAndCountRuns(other);
  project->SetAllCabsNeedsCalculateMapsInZone(-1);
  ASSERT_TRUE(PumpUntil([&] { return held == slots; }));
  other.SetAllCabsNeedsCalculateMapsInZone(-1);
  ASSERT_TRUE(PumpUntil([&] { return MapThreadPool().Queued() == 2; }));
  {
    const TCalcPause pause(*project);
    holding = false;
    {
      const TCalcPause otherPause(other);
      EXPECT_FALSE(staying->MapThread().Stopped());
    }
    EXPECT_TRUE(other.RemoveCabinet(removed));
    EXPECT_EQ(MapThreadPool().Queued(), 1);
    EXPECT_EQ(Runs(staying), 0);
  }
  ASSERT_TRUE(PumpUntil([&] { return events == 2 && otherEvents == 2; }));
  WaitQuiet();
  other.StopSumThreadAndWait();
  staying->StopMapThreadAndWait();
  EXPECT_EQ(Runs(staying), 1);
  other.FreeClass();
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
  HoldPassesUntilReleased();
  project->SetContinuousRender(true);
  project->ReCalculateZones(-1);
  released = true;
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

// A calculated cabinet's maps may be read by a summation at any time: a
// start that finds it calculated (one whose request an earlier run served)
// writes nothing and raises nothing.
TEST_F(SchedulingTest, AStartOnACalculatedCabinetLeavesItsMapsAlone) {
  AddZone(4, 4);
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {0, -2, 0});
  int received = 0;
  cab->OnReceiveMap = [&](TCabinet&) { ++received; };
  cab->StoreMapState(TCalcState::zeaCalculated);
  cab->MakeZoneMaps();
  cab->MapData[0]->Invalidate();
  ASSERT_TRUE(cab->MapData[0]->SizeIfPending());
  cab->MapData[0]->Real(0, 1, 1) = 42;
  project->StartMapThread(*cab);
  ASSERT_TRUE(PumpUntil([&] { return cab->MapThread().Stopped(); }));
  WaitQuiet();
  EXPECT_EQ(cab->MapData[0]->Real(0, 1, 1), 42);
  EXPECT_EQ(cab->MapState(), TCalcState::zeaCalculated);
  EXPECT_EQ(received, 0);
}

TEST_F(SchedulingTest, PassOverSummedZonesRaisesTheEventWithoutSumming) {
  TMappingZone* zone = AddZone(4, 4);
  TCabinet* cab = AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {0, -2, 0});
  cab->StoreMapState(TCalcState::zeaCalculated);
  zone->StoreMapState(TCalcState::zeaIsSumed);
  ASSERT_TRUE(zone->MapSum->SizeIfPending());  // a summed zone has its map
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
  HoldPassesUntilReleased();
  project->SetContinuousRender(true);
  project->ReCalculateZones(-1);
  released = true;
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
  HoldFirstMapRunUntilPaused(*cab);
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

// A cabinet waiting for a map thread that is marked calculated meanwhile
// (outside any pause: the project being cleared) writes nothing to its
// maps once it gets one, since they may be summed.
TEST_F(MapThreadPoolTest, AThreadWhoseCabinetWasMarkedCalculatedWhileItWaitedComputesNothing) {
  project->SetRenderQuality(TRenderQuality::zeaLow);
  AddZone(4, 4);
  const auto model = MakeTestModel(space, TTestBalloon::Omni);
  for (int i = 0; i < slots + 1; ++i) AddCabinet(model, {0.5f * static_cast<float>(i), -kListenHeight, 1});
  project->SetContinuousRender(true);
  ASSERT_TRUE(PumpUntil([&] { return events == 1; }));
  WaitQuiet();

  HoldAndCountRuns(*project);
  project->SetAllCabsNeedsCalculateMapsInZone(-1);
  ASSERT_TRUE(PumpUntil([&] { return held == slots && MapThreadPool().Queued() == 1; }));
  TCabinet* waiting = nullptr;
  for (TCabinet* c : project->AllCabinets()) {
    if (!RunsOnAMapThread(*c)) waiting = c;
  }
  ASSERT_NE(waiting, nullptr);
  waiting->StoreMapState(TCalcState::zeaCalculated);
  holding = false;
  ASSERT_TRUE(PumpUntil([&] { return MapThreadPool().Queued() == 0 && waiting->MapThread().Stopped(); }));
  WaitQuiet();
  EXPECT_EQ(Runs(waiting), 0);
}

}  // namespace
}  // namespace lumira
