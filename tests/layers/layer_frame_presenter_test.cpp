// A layer's item in the layer list, and the top item mirroring it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layer_world.h"
#include "layers/layer_frame_presenter.h"
#include "support/needs_calc_probe.h"

namespace lumira {
namespace {

// Records each request from the presenter as a string, so tests can check which panel requests
// were made and in what order.
class TRecordingPanel final : public ILayerPanel {
public:
  void CreateActiveLayerFrame(TZeLayer& layer) override { calls.push_back("active " + layer.Name()); }
  void DropUpLayers() override { calls.push_back("dropup"); }
  void SelectLayer(TZeLayer& layer) override { calls.push_back("select " + layer.Name()); }
  void RemoveLayer(TZeLayer& layer) override { calls.push_back("remove " + layer.Name()); }
  void PopupLayers(TLayerFramePresenter*) override { calls.push_back("popup"); }
  void Repaint() override { calls.push_back("repaint"); }
  std::vector<std::string> calls;
};

// Gives each test an editor context over the fixture's document, a recording panel, a new layer,
// and one list item bound to that layer.
class LayerFrameTest : public LayerFixture {
protected:
  LayerFrameTest() {
    document.SetDisableOnChange(false);
    item.SetAsignedLayer(&layer);
  }
  // Members are built in declaration order. The item needs the context and panel, and the layer
  // must exist before the constructor binds the item to it.
  const TEditorContext context{*project, space, document, host};
  TRecordingPanel panel;
  TZeLayer& layer = ops.AddLayer();
  TLayerFramePresenter item{context, panel};
};

TEST_F(LayerFrameTest, TheGlobalLayerCanBeNeitherRenamedNorRemoved) {
  // The first layer from AddLayer is named "Layer 1".
  EXPECT_EQ(item.State().Text("LayerNameLabel"), "Layer 1");
  EXPECT_TRUE(item.State()["RemoveB"].Visible.value());
  // For the document's global layer, the name label is disabled and the remove button is hidden.
  TLayerFramePresenter global(context, panel);
  global.SetAsignedLayer(&document.GlobalLayer());
  EXPECT_FALSE(global.State()["LayerNameLabel"].Enabled.value());
  EXPECT_FALSE(global.State()["RemoveB"].Visible.value());
}

TEST_F(LayerFrameTest, LockingTwiceListsEachObjectOnce) {
  TCabinet* a = CabinetOn(layer);
  TCabinet* b = CabinetOn(layer);
  // Clicked takes a control name and its new checked state.
  item.Clicked("LockButton", true);
  EXPECT_EQ(item.State()["LockButton"].Image, 73);
  EXPECT_EQ(item.State()["LockButton"].Hint, "Layer Locked - Press to Unlock");
  // Unlocking empties the document's locked list.
  item.Clicked("LockButton", false);
  EXPECT_TRUE(document.LockedList().Empty());
  EXPECT_EQ(item.State()["LockButton"].Hint, "Press to lock");
  // Relocking lists a and b once each, in creation order. It also locks the layer and its objects
  // and records the layer as the last edited one.
  item.Clicked("LockButton", true);
  EXPECT_EQ(document.LockedList().Snapshot(), (std::vector<TZeControl3D*>{a, b}));
  EXPECT_TRUE(layer.IsLocked() && a->IsLocked());
  EXPECT_EQ(document.Layers().LastEditedLayer(), &layer);
}

TEST_F(LayerFrameTest, HidingALayerDeselectsAndSwitchesOffItsZones) {
  TMappingZone* zone = Zone();
  ops.JoinLayer(*zone, layer, false);
  zone->SetIsObjectSelected(true);
  document.SelectedObjList().Add(zone);
  // Hiding the layer deactivates and deselects its zones and removes them from the selected list.
  // Showing it again makes them active and visible.
  item.Clicked("ViewCheckBox", false);
  EXPECT_FALSE(layer.Visible());
  EXPECT_FALSE(zone->Active());
  EXPECT_FALSE(zone->IsObjectSelected());
  EXPECT_TRUE(document.SelectedObjList().Empty());
  item.Clicked("ViewCheckBox", true);
  EXPECT_TRUE(zone->Active());
  EXPECT_TRUE(zone->Visible());
}

TEST_F(LayerFrameTest, SwitchingSourcesNeedsASource) {
  TMappingZone* zone = Zone();
  ops.JoinLayer(*zone, layer, false);
  const test::TNeedsCalcProbe marks(document);
  // With only a zone on the layer, switching sources off clears layer.Active and records no mark
  // on the document. Once a cabinet is on the layer, the cabinet is deactivated and one mark is
  // counted.
  item.Clicked("ActiveCabCheckBox", false);
  EXPECT_FALSE(layer.Active);
  EXPECT_EQ(marks.Marks(), 0);
  item.Clicked("ActiveCabCheckBox", true);
  TCabinet* cabinet = CabinetOn(layer);
  item.Clicked("ActiveCabCheckBox", false);
  EXPECT_FALSE(cabinet->Active());
  EXPECT_EQ(marks.Marks(), 1);
}

// Both items of a layer follow it, whichever of them (or anything else)
// changed it; a colour chosen in the top item is applied with the list's.
TEST_F(LayerFrameTest, BothItemsOfALayerFollowItAndAColourIsAppliedOnce) {
  TLayerFramePresenter top(context, panel);
  top.SetAsignedLayer(&layer);
  // The top item mirrors the list item, which SetDropdownFrame links to it.
  top.SetIsTopFrame(true);
  top.SetDropdownFrame(&item);
  // The colour reaches the layer and the list item at once, and both items report LayerChanged.
  top.ComboColorBoxChange(0xFF123456u);
  EXPECT_EQ(layer.Color, 0xFF123456u);
  EXPECT_EQ(item.State()["ComboColorBox"].Color, 0xFF123456u);
  EXPECT_TRUE(item.LayerChanged());
  top.Clicked("ViewCheckBox", false);  // a change meanwhile keeps the colour pending
  EXPECT_FALSE(item.State().Checked("ViewCheckBox"));
  EXPECT_TRUE(top.LayerChanged());
  // Leaving the colour box settles the pending change in both items.
  top.ComboColorBoxExit();
  EXPECT_FALSE(top.LayerChanged());
  EXPECT_FALSE(item.LayerChanged());
  EXPECT_EQ(std::count(panel.calls.begin(), panel.calls.end(), "repaint"), 3);  // the view box's, then both items'
  // A change made through the list item also shows in the top item.
  item.Clicked("LockButton", true);
  EXPECT_TRUE(top.State().Checked("LockButton"));
  EXPECT_EQ(top.State()["LockButton"].Image, 73);
  item.SetLayerName("Stage");
  EXPECT_EQ(top.State().Text("LayerNameLabel"), "Stage");
}

TEST_F(LayerFrameTest, TheRowsCommandsGoToThePanel) {
  // The select and remove buttons forward to the panel. A click on the background selects the
  // layer in the document, then asks the panel for the active frame and the drop-up.
  item.Clicked("SelectButton", false);
  item.Clicked("RemoveB", false);
  item.BackgroundRectClick();
  EXPECT_EQ(&document.SelectedLayer(), &layer);
  EXPECT_EQ(panel.calls, (std::vector<std::string>{"select Layer 1", "remove Layer 1", "active Layer 1", "dropup"}));
  // SetLayerName renames the layer itself as well as the label.
  item.SetLayerName("Stage");
  EXPECT_EQ(layer.Name(), "Stage");
  EXPECT_EQ(item.State().Text("LayerNameLabel"), "Stage");
}

}  // namespace
}  // namespace lumira
