// The summed maps are announced once per render request, after every map
// of that render has been summed, and never for a render that a newer
// request superseded.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/map_thread_pool.h"
#include "project_fixture.h"

namespace lumira {
namespace {

using test_models::MakeTestModel;
using test_models::TTestBalloon;

class RenderAnnouncementTest : public ProjectFixture {
protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    project->SetRenderQuality(TRenderQuality::zeaLow);
    zone = AddZone(6, 4);
    for (int i = 0; i < 3; ++i) {
      cabinets.push_back(AddCabinet(MakeTestModel(space, TTestBalloon::Omni), {1.0f + i, -kListenHeight, 0}));
    }
    // The sink records the level the announced sum holds at one cell.
    project->OnReceiveAllMaps = [this](TAcousticProject&) { announced.push_back(zone->MapSum->Real(0, 2, 2)); };
  }

  // What the render button asks of the project.
  void RequestRender() {
    project->ForceCalculation = true;
    project->SetAllCabsNeedsCalculateMapsInZone(-1);
  }

  bool Quiet() {
    if (!project->AllMapsThread().Stopped()) return false;
    for (TCabinet* c : cabinets) {
      if (!c->MapThread().Stopped()) return false;
    }
    return true;
  }

  // On until nothing runs and nothing is queued: the cabinets' late
  // reports start passes of their own, which must announce nothing.
  void Settle() {
    for (int round = 0; round < 3; ++round) {
      ASSERT_TRUE(PumpUntil([this] { return Quiet(); }));
      ui.ProcessMessages();
    }
  }

  TMappingZone* zone = nullptr;
  std::vector<TCabinet*> cabinets;
  std::vector<float> announced;
};

TEST_F(RenderAnnouncementTest, EachRenderIsAnnouncedOnceWithItsOwnSums) {
  RequestRender();
  Settle();
  ASSERT_EQ(announced.size(), 1u);
  const float level = announced[0];
  EXPECT_GT(level, 0.0f);
  // Renders of an unchanged scene: each sums again before it announces,
  // so a summed map spoilt in between never reaches the sink.
  for (size_t render = 2; render <= 4; ++render) {
    zone->MapSum->Real(0, 2, 2) = 999;
    RequestRender();
    Settle();
    ASSERT_EQ(announced.size(), render);
    EXPECT_FLOAT_EQ(announced.back(), level);
  }
}

TEST_F(RenderAnnouncementTest, ARenderSupersededBeforeItsAnnouncementRaisesNothing) {
  RequestRender();
  // The first render is summed and its announcement queued, not yet raised.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!(project->AllMapsState.load() == TCalcState::zeaCalculated && Quiet())) {
    ASSERT_LT(std::chrono::steady_clock::now(), limit);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  RequestRender();
  Settle();
  EXPECT_EQ(announced.size(), 1u);
  EXPECT_EQ(project->AllMapsState.load(), TCalcState::zeaCalculated);
}

// The cabinets' workers are made and woken off the requesting thread, so
// a request may be followed by another one, or by a change that pauses the
// calculation, before any worker exists: neither may lose a cabinet's run.
TEST_F(RenderAnnouncementTest, ARequestFollowedAtOnceByAnotherOrAPauseStillRendersEveryMap) {
  std::mutex mutex;
  std::map<const TCabinet*, int> runs;
  project->TestHooks.AfterMapRun = [&](TCabinet& c) {
    const std::lock_guard lock(mutex);
    ++runs[&c];
  };
  const std::pair<const char*, std::function<void()>> followers[] = {
      {"another request", [&] { RequestRender(); }},
      {"a pause", [&] { const TCalcPause pause(*project); }},
  };
  for (const auto& [name, follow] : followers) {
    runs.clear();
    announced.clear();
    RequestRender();
    follow();
    Settle();
    EXPECT_EQ(announced.size(), 1u) << name;
    EXPECT_EQ(project->AllMapsState.load(), TCalcState::zeaCalculated) << name;
    const std::lock_guard lock(mutex);
    for (TCabinet* c : cabinets) {
      EXPECT_GE(runs[c], 1) << name;
      EXPECT_EQ(c->MapState(), TCalcState::zeaCalculated) << name;
    }
  }
  project->TestHooks.AfterMapRun = nullptr;
}

// A cabinet's report that comes after the pass summed its render (as the
// render's announcement clears the request) must not start a pass: with
// the request cleared it would wait for the next one and never stop.
TEST_F(RenderAnnouncementTest, ACabinetReportingAfterItsRenderWasSummedStartsNoPass) {
  RequestRender();
  Settle();
  ASSERT_EQ(announced.size(), 1u);
  ASSERT_TRUE(project->ForceCalculation);  // the window clears it when it paints the maps
  project->ExecuteAllMapsThread();         // what a late report runs
  project->ForceCalculation = false;
  EXPECT_TRUE(project->AllMapsThread().Stopped());
  Settle();
  EXPECT_EQ(announced.size(), 1u);
}

// A request while a zone is being summed stops the pass within that zone
// (the requesting thread waits for one frequency of the blocks in
// progress, not for a block or the zone);
// the zone cut short is summed again, whole, for the new render, which
// alone is announced.
TEST_F(RenderAnnouncementTest, ARequestWhileAZoneIsSummedAnnouncesOnlyWholeSums) {
  project->SetRenderQuality(TRenderQuality::zeaVeryHigh);
  project->ParallelCells = false;  // one block of cells at a time
  TMappingZone* big = AddZone(30, 20);
  const auto plane = [big] {
    const float* levels = big->MapSum->MapRealFreq.data();
    return std::vector<float>(levels, levels + big->MapSum->PlaneSize());
  };
  RequestRender();
  Settle();
  ASSERT_EQ(announced.size(), 1u);
  const std::vector<float> whole = plane();
  // The sum thread, once in the big zone's summation, waits there for the
  // request's stop, so that the stop always lands within the zone.
  std::atomic<bool> hold{false}, held{false};
  project->TestHooks.InZoneSum = [&](const TMappingZone& z) {
    if (&z != big || !hold.exchange(false)) return;
    held = true;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!project->AllMapsThread().Stopped() && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  };
  for (int round = 0; round < 3; ++round) {
    held = false;
    hold = true;
    RequestRender();
    ASSERT_TRUE(PumpUntil([&] { return held.load(); }));
    RequestRender();
    Settle();
  }
  project->TestHooks.InZoneSum = nullptr;
  EXPECT_EQ(announced.size(), 4u);
  EXPECT_EQ(announced.back(), announced.front());
  EXPECT_EQ(big->MapState(), TCalcState::zeaIsSumed);
  EXPECT_TRUE(plane() == whole);
}

// Records, on the sum thread, what each zone held when it was told.
class TSumRecorder : public IZoneSumListener {
public:
  struct TTold {
    const TMappingZone* Zone;
    std::uint64_t Render;
    float Level;  // at cell (2, 2)
  };
  void ZoneSummed(const TZoneSum& sum) override {
    const std::lock_guard lock(mutex);
    told.push_back({sum.Zone, sum.Render, sum.Levels[2 * static_cast<size_t>(sum.Depth) + 2]});
  }
  std::mutex mutex;
  std::vector<TTold> told;
};

// Each zone is told as soon as its sum is final (compensated, on the
// energy path the fixture's cabinets take), before the render is
// announced, with the render's number.
TEST_F(RenderAnnouncementTest, EachZoneIsToldItsFinalSumBeforeTheAnnouncement) {
  TMappingZone* second = AddZone(4, 3);
  TSumRecorder recorder;
  project->SetZoneSumListener(&recorder);
  std::size_t toldBeforeAnnouncement = 0;
  project->OnReceiveAllMaps = [&](TAcousticProject&) {
    const std::lock_guard lock(recorder.mutex);
    toldBeforeAnnouncement = recorder.told.size();
    announced.push_back(zone->MapSum->Real(0, 2, 2));
  };
  RequestRender();
  const std::uint64_t render = project->AllMapsState.Render();
  Settle();
  project->RemoveZoneSumListener(&recorder);
  ASSERT_EQ(announced.size(), 1u);
  const std::lock_guard lock(recorder.mutex);
  EXPECT_EQ(recorder.told.size(), toldBeforeAnnouncement);
  for (const TMappingZone* z : {zone, second}) {
    const auto last = std::find_if(recorder.told.rbegin(), recorder.told.rend(),
                                   [z](const TSumRecorder::TTold& t) { return t.Zone == z; });
    ASSERT_NE(last, recorder.told.rend()) << z->ZoneIndexID;
    EXPECT_EQ(last->Render, render);
    EXPECT_FLOAT_EQ(last->Level, z->MapSum->Real(0, 2, 2));
  }
}

// A request makes no map: each cabinet's run makes those it computes, so
// thousands of cabinets and zones do not hold the requesting thread while
// millions of maps are made.
TEST_F(RenderAnnouncementTest, ARequestLeavesTheMapsToBeMadeByTheRuns) {
  AddZone(2, 2);
  const auto madeMaps = [this] {
    int made = 0;
    for (const TCabinet* c : cabinets) {
      for (std::size_t z = 0; z < c->MapData.size(); ++z) made += c->MapData[z] != nullptr ? 1 : 0;
    }
    return made;
  };
  {
    const TWorkerPool::TClosed noRunYet(MapThreadPool());
    RequestRender();
    EXPECT_EQ(madeMaps(), 0);
  }
  Settle();
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(madeMaps(), 2 * static_cast<int>(cabinets.size()));
  for (const TCabinet* c : cabinets) EXPECT_EQ(c->MapState(), TCalcState::zeaCalculated);
}

// A zone smaller than a cell of the grid has nothing to compute: no cabinet
// makes a map of it, and it ends summed, as one with cells does.
TEST_F(RenderAnnouncementTest, AZoneWithoutACellGetsNoMapAndEndsSummed) {
  TMappingZone* tiny = AddZone(0.2, 0.2);  // cells of 0.5 m
  ASSERT_EQ(tiny->WidthPixels() * tiny->DepthPixels(), 0);
  for (const bool energy : {true, false}) {
    project->SetAvoidPhaseAliasing(energy);
    announced.clear();
    RequestRender();
    Settle();
    EXPECT_EQ(announced.size(), 1u) << energy;
    EXPECT_EQ(tiny->MapState(), zone->MapState()) << energy;
    EXPECT_EQ(tiny->MaxdBSPL, 0) << energy;
    for (const TCabinet* c : cabinets) {
      EXPECT_EQ(c->MapData[static_cast<size_t>(tiny->ZoneIndexID)], nullptr) << energy;
      EXPECT_NE(c->MapData[static_cast<size_t>(zone->ZoneIndexID)], nullptr) << energy;
    }
  }
}

// Small zones are summed together, several at a time, a large one alone:
// on either path every zone ends as a summation one zone after another
// leaves it (picture and inactive zones among them), and each zone with a
// map to show is told of its own sum.
TEST_F(RenderAnnouncementTest, SmallZonesSummedTogetherHoldWhatOneAtATimeGives) {
  std::vector<TMappingZone*> zones{zone};
  // Cells of 0.5 m: 3 x 3 to 3 x 5 cells each, and 60 x 40 in the last.
  for (int i = 0; i < 70; ++i) {
    zones.push_back(AddZone(1.5, 1.5 + 0.5 * (i % 3), {0.5f * static_cast<float>(i % 9), 0, 2}));
  }
  zones[5]->SurfaceType = TSurfaceType::zeaPicture;
  zones[9]->SetActive(false);
  zones.push_back(AddZone(30, 20));
  const auto planes = [&] {
    std::vector<std::vector<float>> all;
    for (const TMappingZone* z : zones) {
      const float* levels = z->MapSum->MapRealFreq.data();
      all.emplace_back(levels, levels + std::min(z->MapSum->PlaneSize(), z->MapSum->MapRealFreq.size()));
    }
    return all;
  };
  const auto states = [&] {
    std::vector<TCalcState> all;
    for (const TMappingZone* z : zones) all.push_back(z->MapState());
    return all;
  };
  for (const bool energy : {true, false}) {
    project->SetAvoidPhaseAliasing(energy);
    project->ParallelCells = false;
    RequestRender();
    Settle();
    const std::vector<std::vector<float>> oneAtATime = planes();
    const std::vector<TCalcState> endedAs = states();
    TSumRecorder recorder;
    project->SetZoneSumListener(&recorder);
    project->ParallelCells = true;
    RequestRender();
    Settle();
    project->RemoveZoneSumListener(&recorder);
    EXPECT_TRUE(planes() == oneAtATime) << energy;
    EXPECT_TRUE(states() == endedAs) << energy;
    EXPECT_EQ(endedAs[1], TCalcState::zeaIsSumed) << energy;
    const std::lock_guard lock(recorder.mutex);
    for (size_t i = 0; i < zones.size(); ++i) {
      const bool shown = i != 5 && i != 9;
      const auto told = std::count_if(recorder.told.begin(), recorder.told.end(),
                                      [&](const TSumRecorder::TTold& t) { return t.Zone == zones[i]; });
      EXPECT_EQ(told > 0, shown) << energy << " zone " << i;
    }
  }
}

// The sum thread tells only of a zone with a summed map to show, and hands
// over that map's levels and maximum: a listener reads nothing of the zone.
TEST_F(RenderAnnouncementTest, OnlyAZoneWithASummedMapToShowIsReported) {
  RequestRender();
  Settle();
  const std::uint64_t render = project->AllMapsState.Render();
  const std::optional<TZoneSum> sum = ZoneSumOf(*project, *zone, render);
  ASSERT_TRUE(sum.has_value());
  EXPECT_EQ(sum->Zone, zone);
  EXPECT_EQ(sum->Render, render);
  EXPECT_EQ(sum->Width, zone->WidthPixels());
  EXPECT_EQ(sum->Depth, zone->DepthPixels());
  EXPECT_EQ(sum->MaxdBSPL, zone->MaxdBSPL);
  ASSERT_EQ(sum->Levels.size(), zone->MapSum->PlaneSize());
  EXPECT_EQ(sum->Levels.data(), zone->MapSum->MapRealFreq.data());

  TZoneData& map = *zone->MapSum;
  const int nFreqs = map.NFreqs(), w = map.WidthPixels(), d = map.DepthPixels();
  const std::pair<const char*, std::function<void(bool)>> unshown[] = {
      {"inactive", [&](bool on) { zone->SetActive(!on); }},
      {"a picture", [&](bool on) { zone->SurfaceType = on ? TSurfaceType::zeaPicture : TSurfaceType::zeaRectangle; }},
      {"summed no more", [&](bool on) { zone->StoreMapState(on ? TCalcState::zeaNeedsSum : TCalcState::zeaIsSumed); }},
      {"its map off its grid", [&](bool on) { map.SetZoneLength(nFreqs, on ? w + 1 : w, d); }},
  };
  for (const auto& [name, make] : unshown) {
    make(true);
    EXPECT_FALSE(ZoneSumOf(*project, *zone, render).has_value()) << name;
    make(false);
    EXPECT_TRUE(ZoneSumOf(*project, *zone, render).has_value()) << name;
  }
}

}  // namespace
}  // namespace lumira
