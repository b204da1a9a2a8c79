// Removing single cabinets: the removal hook lets go of them everywhere
// and releases their rows and 3D objects first; locked cabinets stay.

#include <gtest/gtest.h>

#include "cabinet_world.h"

namespace lumira {
namespace {

TEST_F(CabinetFixture, ARemovedCabinetIsHeldNowhere) {
  // The middle cabinet is removed, so the last checks show the two that remain numbered 1 and 2
  // without a gap.
  std::vector<TCabinet*> made{Make(), Make(), Make()};
  TCabinet* gone = made[1];
  // The cabinet goes into every document list and becomes the clicked item, so the test can show
  // that the removal clears each reference.
  for (auto* list : {&document.SelectedObjList(), &document.LockedList(), &document.CopyObjList()}) list->Add(gone);
  document.SetAcousticPrjItemClicked(gone);
  // Kept only for comparison: after the removal neither remaining scene child may be this object.
  TControl3D* dummy = gone->GraphicalObject;
  cabinets.RemoveCabinet(gone);
  EXPECT_EQ(project->NCabinets(), 2);
  EXPECT_EQ(released, std::vector<TCabinet*>{gone});
  for (auto* list : {&document.SelectedObjList(), &document.LockedList(), &document.CopyObjList()}) {
    EXPECT_TRUE(list->Empty());
  }
  EXPECT_EQ(document.AcousticPrjItemClicked(), nullptr);
  EXPECT_EQ(sceneRoot.ChildrenCount(), 2u);
  EXPECT_NE(sceneRoot.Child(0), dummy);
  EXPECT_NE(sceneRoot.Child(1), dummy);
  EXPECT_EQ(made[0]->NumberID, 1);
  EXPECT_EQ(made[2]->NumberID, 2);
}

TEST_F(CabinetFixture, TheHeadersSpacerShowsFromTheNinthCabinet) {
  // Eight cabinets leave the spacer hidden; a ninth shows it.
  EXPECT_FALSE(LayoutScrollVisible(8));
  EXPECT_TRUE(LayoutScrollVisible(9));
}

// More cabinets selected than any count kept beside the list says.
TEST_F(CabinetFixture, RemovingTheSelectionSkipsLockedCabinets) {
  TZeLayer& locked = ops.AddLayer();
  std::vector<TCabinet*> selected{Make("Alpha", "", true), Make("Alpha", "", true), Make("Alpha", "", true)};
  TNewCabinet spec;
  spec.ModelName = "Alpha";
  spec.Layer = &locked;
  spec.IsSelected = true;
  // The layer is locked only after this cabinet is made on it, so the cabinet stays selected but
  // is locked through its layer.
  TCabinet* onLockedLayer = cabinets.CreateCabinet(spec);
  locked.SetIsLocked(true);
  TCabinet* ownLock = Make("Alpha", "", true);
  ownLock->SetIsLocked(true);
  TCabinet* unselected = Make();
  // Five are selected: three plain ones, one on the locked layer and one locked itself. Only the
  // three plain ones go, which leaves the two locked ones selected and the unselected cabinet
  // renumbered 3.
  EXPECT_EQ(cabinets.NCabinetsSelected(), 5);
  cabinets.RemoveSelectedCabinets();
  EXPECT_EQ(project->NCabinets(), 3);
  EXPECT_EQ(document.SelectedObjList().Snapshot(), (std::vector<TZeControl3D*>{onLockedLayer, ownLock}));
  EXPECT_EQ(unselected->NumberID, 3);
}

TEST_F(CabinetFixture, RemovingTheSelectionFromTheViewportMenuAsksFirst) {
  Make("Alpha", "", true);
  cabinets.RemoveCabItemClick();  // the menu was not opened on anything
  EXPECT_EQ(dialogs.CallCount(), 0u);
  // With a popup object set, the removal asks for confirmation and acts only on Yes.
  document.SetPopupTagObject(TPopupTag::PopupGlobalMenu, project->Cabinets[0].get());
  dialogs.ScriptAnswer(TModalResult::mrNo);
  cabinets.RemoveCabItemClick();
  EXPECT_EQ(dialogs.Calls().back().text, "Remove selected Cabinets?");
  EXPECT_EQ(dialogs.Calls().back().type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(project->NCabinets(), 1);
  dialogs.ScriptAnswer(TModalResult::mrYes);
  cabinets.RemoveCabItemClick();
  EXPECT_EQ(project->NCabinets(), 0);
}

TEST_F(CabinetFixture, DeletingTickedRowsKeepsLockedCabinets) {
  TCabinet* a = Make();
  TCabinet* locked = Make();
  locked->SetIsLocked(true);
  const std::vector<TCabinet*> ticked{locked, a};
  cabinets.DeleteCabinets(ticked);  // unanswered: No
  EXPECT_EQ(dialogs.Calls().back().text, "Delete selected Cabinets?");
  EXPECT_EQ(project->NCabinets(), 2);
  dialogs.ScriptAnswer(TModalResult::mrYes);
  cabinets.DeleteCabinets(ticked);
  EXPECT_EQ(project->NCabinets(), 1);
  EXPECT_EQ(project->Cabinets[0].get(), locked);
  // The host's memory information is asked for once, only by the confirmed deletion.
  EXPECT_EQ(host.memoryInfoCalls, 1);
  EXPECT_FALSE(document.DisableOnChange());
}

// Deleting a layer removes its cabinets through the same removal.
TEST_F(CabinetFixture, ALayersCabinetsGoWithIt) {
  TZeLayer& layer = ops.AddLayer();
  TNewCabinet spec;
  spec.ModelName = "Alpha";
  spec.Layer = &layer;
  spec.IsSelected = true;
  cabinets.CreateCabinet(spec);
  // Sends the layer's removal of each object through RemoveCabinet, so the layer's cabinets lose
  // their rows and their selection just as a single removal would.
  layerHost.remove = [this](TZeControl3D& o) { cabinets.RemoveCabinet(dynamic_cast<TCabinet*>(&o)); };
  dialogs.ScriptAnswer(TModalResult::mrYes);
  ASSERT_TRUE(ops.RemoveLayer(layer));
  EXPECT_EQ(project->NCabinets(), 0);
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(document.SelectedObjList().Empty());
}

}  // namespace
}  // namespace lumira
