// Adding, duplicating and removing objects while the map threads and the
// sum thread are working: the lists change under paused workers only
// (ThreadSanitizer checks the rest).

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "model/cab_array.h"
#include "model/cluster.h"
#include "project_fixture.h"

namespace lumira {
namespace {

using test_models::MakeTestModel;
using test_models::TTestBalloon;

// Adds waiting on the interface queue and a check of whether any map work is running.
class AddRemoveCalcTest : public ProjectFixture {
 protected:
  // Pumps the interface queue until `done` holds or the time runs out.
  template <typename F>
  bool PumpUntil(F done, std::chrono::milliseconds limit) {
    return test::PumpUntil(ui, done, limit);
  }
  // True while any cabinet's own map or the project's summed maps are in the calculating state.
  bool AnyCalculating() const {
    for (TCabinet* c : project->AllCabinets()) {
      if (c->MapState() == TCalcState::zeaCalculating) return true;
    }
    return project->AllMapsState == TCalcState::zeaCalculating;
  }
};

TEST_F(AddRemoveCalcTest, ListsChangeWhileTheWorkersRun) {
  // High quality gives the workers enough work to still be running while the lists change.
  project->SetRenderQuality(TRenderQuality::zeaHigh);
  AddZone(30, 20);
  const auto model = MakeTestModel(space, TTestBalloon::Omni, 10, 3);
  project->AddCabinet(model, {0, -2, 0}, {}, false, TCabPlacement::zeaVertical, 0, true);
  project->SetContinuousRender(true);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    project->ReCalculateZones(-1);
    // The result is not checked: this only gives the workers time to start.
    PumpUntil([&] { return AnyCalculating(); }, std::chrono::seconds(10));

    TCabinet* added = project->AddCabinet(model, {2, -2, 0}, {}, false, TCabPlacement::zeaVertical, 0, true);
    TCabinet* copy = project->DuplicateCabinet(added, {1, 1, 1}, {}, TDuplicationType::zeaDupOffset);
    TMappingZone* zone =
        project->AddMappingZone("Second", {0, 0, 5}, {}, 10, 10, 0.1, false, TSurfaceType::zeaRectangle, true);
    TCabArray* array = project->AddArray(std::make_unique<TCabArray>(space, project.get()));
    array->AddCabinet(model, true);
    array->AddCabinet(model, true);
    TCluster* cluster =
        project->AddCluster(std::make_unique<TCluster>(space, *project, model, TCabPlacement::zeaVertical));
    cluster->SetQuantityH(2);
    // Lets queued interface messages from the additions run before the removals start.
    ui.ProcessMessages();

    // Removes the oldest loose cabinet, so each round ends with just that round's added cabinet
    // left.
    ASSERT_TRUE(project->RemoveCabinet(project->Cabinets.front().get()));
    ASSERT_TRUE(project->RemoveCabinetFromArray(array->CabinetList[1], array));
    ASSERT_TRUE(project->RemoveMappingZone(zone));
    ui.ProcessMessages();
    ASSERT_TRUE(project->RemoveCluster(cluster));
    ASSERT_TRUE(project->RemoveArray(array));
    ASSERT_TRUE(project->RemoveCabinet(copy));
    EXPECT_EQ(project->TotalCabinets(), 1);
    EXPECT_EQ(project->NMappingZones(), 1);
    // With the second zone removed, each remaining cabinet keeps exactly one map.
    for (TCabinet* cab : project->AllCabinets()) EXPECT_EQ(cab->MapData.size(), 1u);
  }
  // The last remaining cabinet is still calculated afterwards.
  PumpUntil([&] { return AnyCalculating(); }, std::chrono::milliseconds(200));
  // The sum thread is stopped before the map threads, and the queue is pumped once more so no
  // posted message outlives the workers.
  project->StopSumThreadAndWait();
  for (TCabinet* c : project->AllCabinets()) c->StopMapThreadAndWait();
  ui.ProcessMessages();
}

}  // namespace
}  // namespace lumira
