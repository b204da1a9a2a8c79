// A single cabinet's row: the commits of its numeric fields with the
// worked values, the step keys, the lock display, the boxes and selectors,
// the refresher, the menus it opens, and how the row and the cabinet's
// mesh follow the cabinet whoever changes it.

#include <gtest/gtest.h>

#include "cabinet_world.h"
#include "document/bulk_edit_guard.h"
#include "document/commit.h"
#include "model/generic_dsp_process.h"

namespace lumira {
namespace {

class CabinetRowTest : public CabinetFixture {
protected:
  CabinetRowTest() {
    cabinet = Make();
    row = &RowOf(cabinet).presenter;
    changes = document.Subscribe([this](const TChange& c) {
      if (c.Kind == TChangeKind::Changed) ++changed;
    });
  }
  // Types `text` into a field and leaves it.
  std::string Leave(const char* control, const char* text) {
    row->TextEdited(control, text);
    row->FocusLeft(control);
    return row->State().Text(control);
  }
  TCabinet* cabinet = nullptr;
  TCabinetRowPresenter* row = nullptr;
  TSubscription changes;
  int changed = 0;
};

TEST_F(CabinetRowTest, PositionsAreClampedAndMoveTheMesh) {
  EXPECT_EQ(Leave("XCabBox", "2500"), "2000.000");
  EXPECT_FLOAT_EQ(cabinet->Position().X, 2000);
  EXPECT_FLOAT_EQ(cabinet->GraphicalObject->Position().X, 2000);
  EXPECT_EQ(Leave("XCabBox", "1,5"), "1.500");
  EXPECT_FLOAT_EQ(cabinet->Position().X, 1.5f);
  // The user's Z is the height: the scene's -Y; the user's Y its Z.
  EXPECT_EQ(Leave("YCabBox", "3"), "3.000");
  EXPECT_FLOAT_EQ(cabinet->Position().Y, -3);
  EXPECT_EQ(Leave("ZCabBox", "-4"), "-4.000");
  EXPECT_FLOAT_EQ(cabinet->GraphicalObject->Position().Z, -4);
  EXPECT_EQ(Leave("XCabBox", "abc"), "1.500");  // not a number: the model's value
}

TEST_F(CabinetRowTest, RotationsAreShownNegatedAndFolded) {
  EXPECT_EQ(Leave("RotYCabBox", "190"), "-170.00");
  EXPECT_FLOAT_EQ(cabinet->RotationAngle().Y, 170);
  EXPECT_FLOAT_EQ(cabinet->GraphicalObject->RotationAngle().Y, 170);
  EXPECT_EQ(Leave("RotZCabBox", "20"), "20.00");
  EXPECT_FLOAT_EQ(cabinet->RotationAngle().Z, -20);
  EXPECT_FLOAT_EQ(cabinet->RotationAngle().Y, 170);  // read from its own edit
  EXPECT_EQ(Leave("RotXCabBox", "15"), "15.00");
  EXPECT_DOUBLE_EQ(cabinet->RotX(), -15);
  EXPECT_FLOAT_EQ(CabinetModel3D(*cabinet)->RotationAngle().X, -15);
}

TEST_F(CabinetRowTest, StepKeysWriteAtOnce) {
  host.posSteps = 0.5f;
  host.rotSteps = 5;
  Leave("XCabBox", "1");
  row->KeyDown("XCabBox", TFieldKey::Up);
  EXPECT_EQ(row->State().Text("XCabBox"), "1.500");
  EXPECT_FLOAT_EQ(cabinet->Position().X, 1.5f);
  Leave("RotYCabBox", "10");
  row->KeyDown("RotYCabBox", TFieldKey::Up);
  EXPECT_EQ(row->State().Text("RotYCabBox"), "15.00");
  EXPECT_FLOAT_EQ(cabinet->RotationAngle().Y, -15);
}

TEST_F(CabinetRowTest, LeavingAnUnchangedFieldWritesNothing) {
  const int renders = host.renderCalls;
  row->FocusLeft("XCabBox");
  row->KeyDown("XCabBox", TFieldKey::Other);  // any key marks the project modified
  row->FocusLeft("RotYCabBox");
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(host.renderCalls, renders);
  EXPECT_TRUE(document.IsProjectModified());
  document.SetClosingApplication(true);
  Leave("XCabBox", "7");
  EXPECT_FLOAT_EQ(cabinet->Position().X, 0);  // nothing while the application closes
  document.SetClosingApplication(false);
}

TEST_F(CabinetRowTest, TheLockShowsOnTheRow) {
  cabinet->SetIsLocked(true);
  row->UpdateLockUnlock();
  EXPECT_EQ(row->State()["LockButton"].Image, 73);
  EXPECT_EQ(row->State()["LockButton"].Hint, "Cabinet Locked - Press to Unlock");
  EXPECT_FALSE(row->State()["BackgroundRect"].Enabled.value());
  EXPECT_TRUE(row->State()["Rectangle1"].Visible.value());
  cabinet->SetIsLocked(false);
  row->UpdateLockUnlock();
  EXPECT_EQ(row->State()["LockButton"].Image, 74);
  EXPECT_EQ(row->State()["LockButton"].Hint, "Press to lock");
}

TEST_F(CabinetRowTest, TheRefresherShowsTheModelAndItsPresets) {
  EXPECT_EQ(row->State().Text("ModelCabEdit"), "Alpha");
  EXPECT_EQ(row->State().Text("LayerNameLabel"), "Layer 0 (Global)");
  EXPECT_EQ(row->State()["IntProcessComboBox"].Items->size(), 2u);
  EXPECT_EQ(row->State().Index("IntProcessComboBox"), 1);
  EXPECT_EQ(row->State()["IntProcessComboBox"].Hint, "Flat B");
  // A cabinet left without a preset shows none.
  cabinet->SetInternalDSPPreset(nullptr);
  row->UpdateValues();
  EXPECT_EQ(row->State().Index("IntProcessComboBox"), -1);
  EXPECT_EQ(row->State()["IntProcessComboBox"].Hint, "");
  // Without presets the box hides and the preset is cleared; a ceiling
  // model has no placement box; no horn rotation, no directivity box.
  TCabinet* other = Make("Beta", "V2");
  TCabinetRowPresenter& second = RowOf(other).presenter;
  EXPECT_EQ(second.State().Text("ModelCabEdit"), "Beta (V2)");
  EXPECT_FALSE(second.State()["IntProcessComboBox"].Visible.value());
  EXPECT_FALSE(second.State()["DirectivityCB"].Visible.value());
  beta->CabinetType = TCabinetType::zeaCeiling;
  beta->AllowHornRotation = true;
  beta->DefaultCoverageText = "90x60";
  beta->SecondCoverageText = "60x90";
  second.UpdateValues();
  EXPECT_FALSE(second.State()["MountingCabCheckBox"].Visible.value());
  EXPECT_EQ(*second.State()["DirectivityCB"].Items, (std::vector<std::string>{"90x60", "60x90"}));
}

TEST_F(CabinetRowTest, BoxesAndSelectors) {
  row->Clicked("ActiveCabCheckBox", false);
  EXPECT_FALSE(cabinet->Active());
  EXPECT_EQ(CabinetModel3D(*cabinet)->Mesh(0)->MaterialSource(), &materials.UnactiveMaterial);
  row->Clicked("SelCheckBox", true);
  EXPECT_TRUE(document.SelectedObjList().Contains(cabinet));
  EXPECT_EQ(row->State()["BackgroundRect"].Color, 0xFF87949Fu);
  row->Clicked("MountingCabCheckBox", true);
  EXPECT_EQ(cabinet->PlacementType(), TCabPlacement::zeaHorizontal);
  // The process selector follows the names the document publishes and the
  // process given to the cabinet elsewhere (the DSP menus).
  project->AddDSPProcess();
  document.UpdateExtDSPProcessNames();
  EXPECT_EQ(*row->State()["ExtProcessComboBox"].Items, (std::vector<std::string>{"0 : Bypass", "1 : No Name 1"}));
  EXPECT_EQ(row->State().Index("ExtProcessComboBox"), 0);
  row->IndexChosen("ExtProcessComboBox", 1);
  EXPECT_EQ(cabinet->ExternalDSPProcess(), project->DSPProcessList[0].get());
  // A single cabinet's row commits the process it already has again.
  const int before = changed;
  row->PopupClosed("ExtProcessComboBox");
  EXPECT_EQ(changed, before + 1);
  Commit(document, cabinet, FieldBit::Process, [&] { cabinet->SetExternalDSPProcess(project->BypassProcess.get()); });
  EXPECT_EQ(row->State().Index("ExtProcessComboBox"), 0);
  row->IndexChosen("IntProcessComboBox", 0);
  EXPECT_EQ(cabinet->InternalDSPPreset()->Name, "Flat A");
  EXPECT_EQ(row->State()["IntProcessComboBox"].Hint, "Flat A");
}

TEST_F(CabinetRowTest, TheRowOpensTheWindowsMenus) {
  row->Clicked("SelCheckBox", true);
  row->FrameMouseDown();
  EXPECT_EQ(row->State()["BackgroundRect"].Color, 0xFF87949Fu);
  menus.closeCabinetMenu();
  EXPECT_EQ(row->State()["BackgroundRect"].Color, 0xFF454B55u);  // normal, selected or not
  row->ModelCabEditMouseDown();
  EXPECT_EQ(menus.tag, TObjectRef(cabinet));
  row->LayerColorRectClick();
  EXPECT_EQ(menus.calls, (std::vector<std::string>{"cabinet menu", "models", "change layer"}));
}

// Changes made elsewhere (a key in the viewport, a layer command, a paste
// ending) reach the row and the mesh through the document alone; a bulk
// edit's reach them once, after it.
TEST_F(CabinetRowTest, TheRowAndTheMeshFollowTheCabinetWhoeverChangesIt) {
  Commit(document, cabinet, FieldBit::Position, [&] { cabinet->SetPosition({1.25f, -2, 3}); });
  EXPECT_EQ(row->State().Text("XCabBox"), "1.250");
  EXPECT_EQ(row->State().Text("YCabBox"), "2.000");
  EXPECT_EQ(cabinet->GraphicalObject->Position(), cabinet->Position());
  Commit(document, cabinet, FieldBit::Rotation, [&] { cabinet->SetRotationAngle({0, 30, 0}); });
  EXPECT_EQ(row->State().Text("RotYCabBox"), "-30.00");
  EXPECT_FLOAT_EQ(cabinet->GraphicalObject->RotationAngle().Y, 30);
  Commit(document, cabinet, FieldBit::Active, [&] { cabinet->SetActive(false); });
  EXPECT_FALSE(row->State().Checked("ActiveCabCheckBox"));
  EXPECT_EQ(CabinetModel3D(*cabinet)->Mesh(0)->MaterialSource(), &materials.UnactiveMaterial);

  TZeLayer& layer = document.GlobalLayer();
  Commit(document, &layer, FieldBit::Name | FieldBit::Color, [&] {
    layer.SetName("Stage");
    layer.Color = 0xFF112233u;
  });
  EXPECT_EQ(row->State().Text("LayerNameLabel"), "Stage");
  EXPECT_EQ(row->State()["LayerColorRect"].Color, 0xFF112233u);
  Commit(document, cabinet, FieldBit::Lock, [&] { cabinet->SetIsLocked(true); });
  document.LockedList().Add(cabinet);
  EXPECT_EQ(row->State()["LockButton"].Image, 73);

  int refreshed = 0;
  const TSubscription count = document.Subscribe([&](const TChange& c) {
    if (c.Kind == TChangeKind::Changed && c.Object == TObjectRef(cabinet)) ++refreshed;
  });
  {
    const TBulkEditGuard paste(document);
    for (float x : {4.0f, 5.0f}) Commit(document, cabinet, FieldBit::Position, [&] { cabinet->SetPosition({x, 0, 0}); });
    EXPECT_EQ(row->State().Text("XCabBox"), "1.250");
  }
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(row->State().Text("XCabBox"), "5.000");
  EXPECT_FLOAT_EQ(cabinet->GraphicalObject->Position().X, 5);
}

}  // namespace
}  // namespace lumira
