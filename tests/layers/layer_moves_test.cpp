// Moving objects between layers, and selecting a layer's objects.

#include <gtest/gtest.h>

#include "layer_world.h"
#include "support/command_watch.h"

namespace lumira {
namespace {

// Five objects are selected, two of them on a locked layer. Only the three others move, and the
// call returns 2, the count left behind, which matches the warning text.
TEST_F(LayerFixture, MovingTheSelectionLeavesObjectsOfLockedLayersBehind) {
  TZeLayer& locked = ops.AddLayer();
  TZeLayer& target = ops.AddLayer();
  std::vector<TCabinet*> movable{CabinetOn(document.GlobalLayer()), CabinetOn(document.GlobalLayer()),
                                 CabinetOn(document.GlobalLayer())};
  std::vector<TCabinet*> stuck{CabinetOn(locked), CabinetOn(locked)};
  TCabinet* unselected = CabinetOn(document.GlobalLayer());
  locked.SetIsLocked(true);
  for (TCabinet* c : movable) document.SelectedObjList().Add(c);
  for (TCabinet* c : stuck) document.SelectedObjList().Add(c);
  // The target is unlocked but hidden, so the moved objects become invisible.
  target.SetIsLocked(false);
  target.SetVisible(false);
  TFieldBits published = FieldBit::None;
  // Collects the field bits of Changed notifications for movable[1] only.
  const TSubscription heard = document.Subscribe([&](const TChange& c) {
    if (c.Kind == TChangeKind::Changed && c.Object == TObjectRef(movable[1])) published |= c.Fields;
  });

  std::vector<TZeControl3D*> watched(movable.begin(), movable.end());
  watched.insert(watched.end(), stuck.begin(), stuck.end());
  // Watches all five selected objects, so refreshes can be counted for both the moved and the
  // stuck ones.
  const test::TCommandWatch watch(document, watched);
  EXPECT_EQ(ops.MoveSelectionToLayer(target), 2);
  // One command: the workers paused once, each moved object's frame
  // refreshed once, those left behind not at all.
  EXPECT_EQ(watch.Pauses(), 1u);
  EXPECT_EQ(watch.Layouts(), 1);
  for (TCabinet* c : movable) EXPECT_EQ(watch.Refreshes(c), 1);
  for (TCabinet* c : stuck) EXPECT_EQ(watch.Refreshes(c), 0);
  ASSERT_EQ(dialogs.CallCount(), 1u);
  EXPECT_EQ(dialogs.Calls()[0].text, "2 objects are found in a locked layer and cannot be moved");
  for (TCabinet* c : movable) {
    EXPECT_EQ(c->MyLayer(), &target);
    EXPECT_FALSE(c->Visible());
  }
  for (TCabinet* c : stuck) EXPECT_EQ(c->MyLayer(), &locked);
  // The target holds the three moved objects, and the global layer keeps only the unselected one.
  EXPECT_EQ(target.ObjListInLayer.size(), 3u);
  EXPECT_EQ(document.GlobalLayer().ObjListInLayer, std::vector<TZeControl3D*>{unselected});
  EXPECT_EQ(published, FieldBit::Layer | FieldBit::Visible | FieldBit::Active | FieldBit::Lock);  // editors follow it
  EXPECT_TRUE(document.IsProjectModified());
}

TEST_F(LayerFixture, AZoneFollowsItsLayersVisibilityAndMap) {
  TZeLayer& hidden = ops.AddLayer();
  hidden.SetVisible(false);
  TMappingZone* zone = Zone();
  // The zone starts on the visible global layer. Moving it to the hidden layer turns it invisible
  // and inactive, and moving it back turns both on again.
  ops.JoinLayer(*zone, document.GlobalLayer(), false);
  document.SelectedObjList().Add(zone);
  ops.MoveSelectionToLayer(hidden);
  EXPECT_FALSE(zone->Visible());
  EXPECT_FALSE(zone->Active());
  ops.MoveSelectionToLayer(document.GlobalLayer());
  EXPECT_TRUE(zone->Visible());
  EXPECT_TRUE(zone->Active());
}

TEST_F(LayerFixture, AllSelectedInLockedLayers) {
  // With nothing selected, the result is false.
  EXPECT_FALSE(ops.AllSelectedInLockedLayers());
  TZeLayer& locked = ops.AddLayer();
  TCabinet* cabinet = CabinetOn(locked);
  locked.SetIsLocked(true);
  document.SelectedObjList().Add(cabinet);
  EXPECT_TRUE(ops.AllSelectedInLockedLayers());
  document.SelectedObjList().Add(CabinetOn(document.GlobalLayer()));
  // The result is true only while every selected object is on a locked layer. One object on an
  // unlocked layer makes it false.
  EXPECT_FALSE(ops.AllSelectedInLockedLayers());
}

TEST_F(LayerFixture, AClusterChangedToALayerKeepsItsOwnStateAndTakesItsCabinets) {
  TZeLayer& target = ops.AddLayer();
  target.SetVisible(false);
  target.SetIsLocked(true);
  TCluster* cluster = Cluster(2);
  ops.JoinLayer(*cluster, document.GlobalLayer(), false);
  // The cluster keeps its own visible and unlocked state despite the hidden, locked target, while
  // every cabinet in its CabinetList moves to the target.
  ops.ChangeToLayer(*cluster, target);
  EXPECT_EQ(cluster->MyLayer(), &target);
  EXPECT_TRUE(cluster->Visible());
  EXPECT_FALSE(cluster->IsLocked());
  for (TCabinet* cab : cluster->CabinetList) EXPECT_EQ(cab->MyLayer(), &target);
  // A single cabinet takes the layer's state, locks notwithstanding.
  TCabinet* cabinet = CabinetOn(document.GlobalLayer());
  ops.ChangeToLayer(*cabinet, target);
  EXPECT_FALSE(cabinet->Visible());
  EXPECT_TRUE(cabinet->IsLocked());
}

TEST_F(LayerFixture, SelectingALayerSelectsItsObjectsOnly) {
  TZeLayer& empty = ops.AddLayer();
  TCabinet* elsewhere = CabinetOn(document.GlobalLayer());
  document.SelectedObjList().Add(elsewhere);
  elsewhere->SetIsObjectSelected(true);
  // Selecting an empty layer leaves the existing selection alone and counts no selection.
  ops.SelectLayer(empty);
  EXPECT_TRUE(document.SelectedObjList().Contains(elsewhere));
  EXPECT_EQ(selections, 0);

  TZeLayer& full = ops.AddLayer();
  TCabinet* cabinet = CabinetOn(full);
  TMappingZone* zone = Zone();
  ops.JoinLayer(*zone, full, false);
  // Selecting a full layer replaces the selection with that layer's objects, in the order they
  // joined it. It deselects the earlier object and counts one selection.
  ops.SelectLayer(full);
  EXPECT_EQ(document.SelectedObjList().Snapshot(), (std::vector<TZeControl3D*>{cabinet, zone}));
  EXPECT_TRUE(cabinet->IsObjectSelected() && zone->IsObjectSelected());
  EXPECT_FALSE(elsewhere->IsObjectSelected());
  EXPECT_EQ(selections, 1);
}

}  // namespace
}  // namespace lumira
