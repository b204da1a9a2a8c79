// The summed maps are announced once per render request, after every map
// of that render has been summed, and never for a render that a newer
// request superseded.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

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

}  // namespace
}  // namespace lumira
