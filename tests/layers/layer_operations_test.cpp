// New layers, deleting a layer with its objects, the hidden active layer,
// and the layer panel's rules.

#include <gtest/gtest.h>

#include "layer_world.h"
#include "layers/layer_panel_rules.h"

namespace lumira {
namespace {

// Each call to AddLayer takes the next entry of the fixture's ten-entry colour array, so the first
// new layer gets colors[1] and not colors[0], which the global layer has.
TEST_F(LayerFixture, NewLayersAreNumberedNamedAndColouredInTurn) {
  TZeLayer& first = ops.AddLayer();
  TZeLayer& second = ops.AddLayer();
  EXPECT_EQ(first.Name(), "Layer 1");
  EXPECT_EQ(first.NumID(), 1);
  EXPECT_EQ(first.Color, colors[1]);
  EXPECT_EQ(second.Name(), "Layer 2");
  EXPECT_EQ(second.Color, colors[2]);
  // These seven calls create layers 3 to 9, so the AddLayer call after them is the tenth new
  // layer.
  for (int i = 3; i < 10; ++i) ops.AddLayer();
  EXPECT_EQ(ops.AddLayer().Color, colors[0]);  // the tenth new layer wraps
  // After the restart the next layer gets colors[0], not colors[1] as the first new layer did.
  ops.RestartLayerColors();
  EXPECT_EQ(ops.AddLayer().Color, colors[0]);
}

// Confirmed deletion, with the question worded as "Layer <number> (<name>)".
TEST_F(LayerFixture, DeletingALayerRenumbersButKeepsNames) {
  TZeLayer& layer1 = ops.AddLayer();
  TZeLayer& layer2 = ops.AddLayer();
  // Both pointers aim at the doomed layer, so the test can check that removal resets them: the
  // selection falls back to the global layer and the last edited layer becomes null.
  document.Layers().SetSelectedLayer(&layer1);
  document.Layers().SetLastEditedLayer(&layer1);
  dialogs.ScriptAnswer(TModalResult::mrYes);
  ASSERT_TRUE(ops.RemoveLayer(layer1));
  const TDialogCall ask = dialogs.Calls().at(0);
  // The number and the name happen to match here; with a renamed layer the text reads "Layer 3
  // (Stage)".
  EXPECT_EQ(ask.text, "Delete Layer 1 (Layer 1)?\n(The contained objects will be removed)");
  EXPECT_EQ(ask.type, TMsgDlgType::mtWarning);
  EXPECT_EQ(ask.defaultButton, TModalResult::mrYes);
  EXPECT_EQ(layer2.Name(), "Layer 2");
  // Surviving layers are renumbered from 1, but a name given at creation stays as it was.
  EXPECT_EQ(layer2.NumID(), 1);
  EXPECT_EQ(&document.SelectedLayer(), &document.GlobalLayer());
  EXPECT_EQ(document.Layers().LastEditedLayer(), nullptr);
  // The new layer is named after its number, 2, so two layers now share the name "Layer 2".
  EXPECT_EQ(ops.AddLayer().Name(), "Layer 2");
}

// The global layer is refused before any dialog is shown. An unlocked layer is refused when the
// answer is No. A locked one gets an OK-only notice. In every case both layers stay.
TEST_F(LayerFixture, RefusalsLeaveTheLayers) {
  TZeLayer& layer = ops.AddLayer();
  EXPECT_FALSE(ops.RemoveLayer(document.GlobalLayer()));
  EXPECT_EQ(dialogs.CallCount(), 0u);
  // This No is used up by the confirmation of the next removal.
  dialogs.ScriptAnswer(TModalResult::mrNo);
  EXPECT_FALSE(ops.RemoveLayer(layer));
  layer.SetIsLocked(true);
  EXPECT_FALSE(ops.RemoveLayer(layer));
  // The last recorded dialog is read, because the locked case is checked last.
  EXPECT_EQ(dialogs.Calls().back().text, "Layer is Locked. Cannot be Deleted");
  EXPECT_EQ(dialogs.Calls().back().buttons, TMsgDlgButtons::mbOK);
  EXPECT_EQ(document.Layers().Count(), 2);
}

// Two locked and three unlocked objects: only the three go; the locked
// ones keep no pointer to the freed layer.
TEST_F(LayerFixture, LockedObjectsOfADeletedLayerMoveToTheGlobalLayer) {
  // Two layers are created first, so that "Stage" is layer 3 in the question text.
  ops.AddLayer();
  ops.AddLayer();
  TZeLayer& stage = ops.AddLayer();
  stage.SetName("Stage");
  TCabinet* locked1 = CabinetOn(stage, true);
  TCabinet* locked2 = CabinetOn(stage, true);
  std::vector<TCabinet*> unlocked{CabinetOn(stage), CabinetOn(stage), CabinetOn(stage)};
  // One unlocked cabinet is put in the selection and another is made the clicked item. This lets
  // the test check that removal clears both references.
  document.SelectedObjList().Add(unlocked[0]);
  document.SetAcousticPrjItemClicked(unlocked[1]);
  dialogs.ScriptAnswer(TModalResult::mrYes);
  ASSERT_TRUE(ops.RemoveLayer(stage));
  // When locked objects are present, this question is asked in place of the plain deletion prompt.
  EXPECT_EQ(dialogs.Calls().at(0).text, "Layer 3 (Stage) contains Locked objects.\nDelete Layer Anyway?");
  // Only the three unlocked cabinets reach RemoveSceneObject on the host. The two locked ones stay
  // in the project.
  EXPECT_EQ(removed.size(), 3u);
  EXPECT_EQ(project->NCabinets(), 2);
  // The removal hook purged the removed cabinets everywhere.
  EXPECT_TRUE(document.SelectedObjList().Empty());
  EXPECT_EQ(document.AcousticPrjItemClicked(), nullptr);
  for (TCabinet* cab : {locked1, locked2}) {
    EXPECT_EQ(cab->MyLayer(), &document.GlobalLayer());
    EXPECT_TRUE(cab->IsLocked());
  }
  // The global layer starts empty, so its two objects are exactly the moved locked cabinets.
  EXPECT_EQ(document.GlobalLayer().ObjListInLayer.size(), 2u);
}

TEST_F(LayerFixture, AddingIntoAHiddenActiveLayerAsksFirst) {
  // While the active layer is visible, the check passes and neither call opens a dialog.
  EXPECT_TRUE(ops.CheckIfAddingOnInvisibleLayer());
  ops.ShowIfActiveLayerInvisible();
  EXPECT_EQ(dialogs.CallCount(), 0u);
  // The selected layer here is the global one, the only layer in the fixture.
  document.SelectedLayer().SetVisible(false);
  dialogs.ScriptAnswer(TModalResult::mrYes);
  EXPECT_TRUE(ops.CheckIfAddingOnInvisibleLayer());
  EXPECT_FALSE(ops.CheckIfAddingOnInvisibleLayer());  // unscripted: the cautious No
  const TDialogCall ask = dialogs.Calls().at(0);
  EXPECT_EQ(ask.text, "Active Layer is not visible.\n\nDo you want to continue adding this?");
  EXPECT_EQ(ask.type, TMsgDlgType::mtWarning);
  // No is the default button, unlike the deletion prompt, which defaults to Yes.
  EXPECT_EQ(ask.defaultButton, TModalResult::mrNo);
  // The active layer is still hidden, so this call now shows its notice.
  ops.ShowIfActiveLayerInvisible();
  EXPECT_EQ(dialogs.Calls().back().text,
            "The active layer is not visible, remember that the created objects will not be displayed.");
}

// An object joins the locked list when it is locked by itself (one opened
// or pasted locked) or by its layer; its own lock is what it was given.
TEST_F(LayerFixture, AnObjectLockedByItselfOrByItsLayerJoinsTheLockedList) {
  // The locked layer is also hidden, so cabinets on it come out invisible. This tells the two
  // layers apart in the visibility check.
  TZeLayer& locked = ops.AddLayer();
  locked.SetIsLocked(true);
  locked.SetVisible(false);
  TZeLayer& open = ops.AddLayer();
  const struct {
    TZeLayer* layer;
    bool own;
    bool listed;
  } cases[] = {{&locked, false, true}, {&locked, true, true}, {&open, true, true}, {&open, false, false}};
  for (const auto& c : cases) {
    TCabinet* cabinet = CabinetOn(*c.layer, c.own);
    EXPECT_EQ(cabinet->MyLayer(), c.layer);
    EXPECT_EQ(cabinet->Visible(), c.layer == &open);
    // A cabinet's own lock reflects only the flag passed in. A locked layer does not set it.
    EXPECT_EQ(cabinet->IsLocked(), c.own);
    // The failure message names the layer and the flag of the case that failed.
    EXPECT_EQ(document.LockedList().Contains(cabinet), c.listed) << c.layer->Name() << " own " << c.own;
  }
}

TEST_F(LayerFixture, LayerMenusListEveryLayerWithItsColour) {
  ops.AddLayer();
  ops.AddLayer();
  // Items follow layer order, with the global layer first.
  const std::vector<TLayerMenuItem> items = LayerMenuItems(document.Layers());
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Text, "0: Layer 0 (Global)");
  EXPECT_EQ(items[1].Text, "1: Layer 1");
  EXPECT_EQ(items[2].Text, "2: Layer 2");
  // The tag is the layer's number, the same value shown before the colon.
  EXPECT_EQ(items[2].Tag, 2);
  EXPECT_EQ(items[0].Color, GlobalLayerColor);
  EXPECT_EQ(items[1].Color, colors[1]);
}

TEST(LayerPanelRules, DropDownHeightAndCommands) {
  // Three rows give 110. Thirty rows would need more room and stop at 490, under the 500 given as
  // the last argument.
  EXPECT_EQ(DropDownLayersHeight(30, 25, 3, 500), 110);
  EXPECT_EQ(DropDownLayersHeight(30, 25, 30, 500), 490);
  EXPECT_EQ(DropUpLayersHeight(30), 31);
  // With a single layer, delete, rename and move are all disabled.
  const TLayerCommandsEnabled one = LayerCommandsEnabled(1, false);
  EXPECT_FALSE(one.DeleteLayer || one.ChangeLayerName || one.MoveToLayer);
  // With two layers, delete and rename are enabled. A true second argument turns off only
  // MoveToLayer.
  const TLayerCommandsEnabled two = LayerCommandsEnabled(2, true);
  EXPECT_TRUE(two.DeleteLayer && two.ChangeLayerName);
  EXPECT_FALSE(two.MoveToLayer);
  EXPECT_TRUE(LayerCommandsEnabled(2, false).MoveToLayer);
}

}  // namespace
}  // namespace lumira
