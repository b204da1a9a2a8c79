// Line arrays under the calculation: their cabinets are computed on their
// own threads and summed, also when the chain grows during a pass.

#include <gtest/gtest.h>

#include "model/cab_array.h"
#include "project_fixture.h"

namespace lumira {
namespace {

class LineArrayCalcTest : public ProjectFixture {
protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    project->OnReceiveAllMaps = [this](TAcousticProject&) { ++events; };
  }

  int events = 0;
};

TEST_F(LineArrayCalcTest, CabinetsAddedDuringAPassAreComputedAndSummed) {
  project->SetRenderQuality(TRenderQuality::zeaLow);
  TMappingZone* zone = AddZone(8, 6);
  auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::Omni);
  auto owned = std::make_unique<TCabArray>(space, project.get());
  TCabArray& a = *owned;
  a.AddCabinet(model, true);
  a.AddCabinet(model, true);
  a.SetPosition({2, -kListenHeight, 1});
  {
    TCalcPause pause(*project);
    project->CabArrays.push_back(std::move(owned));
  }
  project->SetContinuousRender(true);
  project->ReCalculateZones(-1);
  // The chain grows while the maps are being computed (the workers pause).
  TCabinet* added = a.AddCabinet(model, true);
  ASSERT_TRUE(PumpUntil([&] { return events > 0 && project->AllMapsState.load() == TCalcState::zeaCalculated; }));
  // Once the pass is over the new cabinet is computed and summed in turn.
  project->StopSumThreadAndWait();
  const int before = events;
  added->NeedsReCalculate();
  ASSERT_TRUE(PumpUntil([&] {
    if (events == before) return false;
    for (TCabinet* c : a.CabinetList) {
      if (c->MapState() != TCalcState::zeaCalculated) return false;
    }
    return project->AllMapsState.load() == TCalcState::zeaCalculated;
  }));
  project->StopSumThreadAndWait();
  for (TCabinet* c : project->AllCabinets()) c->StopMapThreadAndWait();
  ui.ProcessMessages();
  EXPECT_EQ(project->TotalCabinets(), 3);
  for (TCabinet* c : a.CabinetList) EXPECT_TRUE(c->MapData[0]->ZoneCalculated);
  EXPECT_EQ(zone->MapState(), TCalcState::zeaIsSumed);
}

}  // namespace
}  // namespace lumira
