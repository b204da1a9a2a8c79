// Clusters and beam-steering columns on real worker threads: their cabinets
// are computed and summed, and resizing a cluster or redesigning a beam
// while the maps are computed pauses the workers first.

#include <gtest/gtest.h>

#include "model/beam_steering.h"
#include "model/cluster.h"
#include "platform/fake_clock.h"
#include "project_fixture.h"

namespace lumira {
namespace {

using test_models::MakeTestModel;
using test_models::TTestBalloon;

// Fixture that counts announcements of all maps and builds small test models. A fake clock is
// installed for the fixture's life; clock is declared before clockScope because members are built
// in declaration order and the scope refers to it.
class ClusterCalcTest : public ProjectFixture {
protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    project->OnReceiveAllMaps = [this](TAcousticProject&) { ++events; };
  }

  std::shared_ptr<TCabModel> Model(int nSources) {
    auto model = MakeTestModel(space, TTestBalloon::Omni, 10, nSources);
    model->Depth = 0.4;
    model->Height = 0.3;
    model->FIRTapsPerSource = 128;
    return model;
  }

  // True only after at least one announcement, with the zone summed and every cabinet of the
  // project calculated. A single cabinet still calculating keeps it false, so it cannot pass on a
  // state left over from before the pass.
  bool AllSummed(const TMappingZone& zone) {
    if (events == 0 || zone.MapState() != TCalcState::zeaIsSumed) return false;
    for (TCabinet* c : project->AllCabinets()) {
      if (c->MapState() != TCalcState::zeaCalculated) return false;
    }
    return true;
  }

  TFakeClock clock;
  TScopedClock clockScope{clock};
  int events = 0;
};

TEST_F(ClusterCalcTest, ResizingAndSteeringDuringACalculation) {
  project->SetRenderQuality(TRenderQuality::zeaHigh);
  TMappingZone* zone = AddZone(20, 12);
  auto owned = std::make_unique<TCluster>(space, *project, Model(1), TCabPlacement::zeaVertical);
  TCluster* cluster = owned.get();
  project->Clusters.push_back(std::move(owned));
  cluster->SetPosition({3, -kListenHeight, 4});
  cluster->SetQuantityH(3);
  auto column = std::make_unique<TBeamContainer>(space, *project, Model(8), TCabPlacement::zeaVertical);
  TBeamContainer* beams = column.get();
  project->Beams.push_back(std::move(column));
  beams->SetPosition({10, -3, 6});
  beams->SetQuantityV(2);
  TSingleBeam* beam = beams->AddSingleBeam();
  ASSERT_NE(beam, nullptr);

  HoldFirstMapRunUntilPaused(*cluster->CabinetList[0]);
  project->SetContinuousRender(true);
  project->ReCalculateZones(-1);
  ASSERT_TRUE(PumpUntil([&] { return cluster->CabinetList[0]->MapState() == TCalcState::zeaCalculating; }));
  // The cluster goes from 3 wide by 1 high to 1 wide by 2 high, and the beam is steered and the
  // column rotated, all during the pass.
  cluster->SetQuantityH(1);
  cluster->SetQuantityV(2);
  beam->SetAngle(-20);
  beams->SetRotationAngle({0, 15, 0});
  ASSERT_TRUE(PumpUntil([&] { return AllSummed(*zone); }));
  // Every worker is stopped and queued messages are drained before the asserts, so no thread can
  // still change a state being read.
  project->StopSumThreadAndWait();
  for (TCabinet* c : project->AllCabinets()) c->StopMapThreadAndWait();
  ui.ProcessMessages();

  // 2 cluster cabinets after the resize plus the column's 2.
  EXPECT_EQ(project->AllCabinets().size(), 4u);
  for (TCabinet* c : project->AllCabinets()) {
    EXPECT_EQ(c->MapState(), TCalcState::zeaCalculated);
    EXPECT_TRUE(c->MapData[0]->HasStorage());
  }
  EXPECT_GT(zone->MaxdBSPL, -40.0);
}

}  // namespace
}  // namespace lumira
