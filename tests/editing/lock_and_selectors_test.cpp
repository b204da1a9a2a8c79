// The lock display and the DSP selectors' items.

#include <gtest/gtest.h>

#include "editing/dsp_selectors.h"
#include "editing/lock_display.h"
#include "line_array_fixture.h"
#include "model/cabinet.h"
#include "model/generic_dsp_process.h"
#include "model/user_preset.h"
#include "scene/ze_control3d.h"
#include "scene/ze_layer.h"

namespace lumira {
namespace {

TEST(LockDisplay, LockedAndUnlockedStates) {
  TFrameState state;
  TLockDisplay display;
  // The locked hint is built from the name given here, so the hint checked below reads "Cabinet
  // Locked - Press to Unlock".
  display.LockedHint = LockedHint("Cabinet");
  ShowLock(state, display, true);
  EXPECT_EQ(state["BackgroundRect"].Enabled, false);
  EXPECT_EQ(state["BackgroundRect"].Cursor, crNo);
  EXPECT_EQ(state["Rectangle1"].Visible, true);
  EXPECT_EQ(state["LockButton"].Image, kLockedImage);
  EXPECT_EQ(state["LockButton"].Hint, "Cabinet Locked - Press to Unlock");
  ShowLock(state, display, false);
  EXPECT_EQ(state["BackgroundRect"].Enabled, true);
  EXPECT_EQ(state["BackgroundRect"].Cursor, crDefault);
  EXPECT_EQ(state["Rectangle1"].Visible, false);
  EXPECT_EQ(state["LockButton"].Image, kUnlockedImage);
  EXPECT_EQ(state["LockButton"].Hint, "Press to lock");

  TFrameState containerOnly;  // a frame without button or red layer
  // Only the first of the four names is set, so ShowLock must write nothing under the empty names,
  // and the state lists Panel alone.
  ShowLock(containerOnly, {"Panel", "", "", ""}, true);
  EXPECT_EQ(containerOnly.Controls(), std::vector<std::string>{"Panel"});
}

TEST(LockDisplay, ObjectOrItsLayerLocks) {
  TZeControl3D object;
  TZeLayer layer;
  // A fresh object with no layer shows unlocked. Locking either its layer or the object itself is
  // enough to show it locked.
  EXPECT_FALSE(IsShownLocked(object));
  object.SetMyLayer(&layer);
  layer.SetIsLocked(true);
  EXPECT_TRUE(IsShownLocked(object));
  layer.SetIsLocked(false);
  object.SetIsLocked(true);
  EXPECT_TRUE(IsShownLocked(object));
  // The layer is declared after the object, so it is destroyed first. Detaching it here leaves the
  // object without the layer's address when that happens.
  object.SetMyLayer(nullptr);
}

class DspSelectorsTest : public LineArrayFixture {
protected:
  // Frees the project's contents and then runs the pending UI messages, so no test leaves queued
  // work for the next.
  void TearDown() override {
    project->FreeClass();
    ui.ProcessMessages();
  }
};

TEST_F(DspSelectorsTest, ItemsOfProcessesAndPresets) {
  TGenericDSPProcess* first = project->AddDSPProcess();
  TGenericDSPProcess* second = project->AddDSPProcess();
  // Item 0 is the bypass process and the added processes follow in the order they were added. A
  // negative index or one past the end gives no process, and a null process gives item -1.
  EXPECT_EQ(ExternalProcessOfItem(*project, 0), project->BypassProcess.get());
  EXPECT_EQ(ExternalProcessOfItem(*project, 1), first);
  EXPECT_EQ(ExternalProcessOfItem(*project, 2), second);
  EXPECT_EQ(ExternalProcessOfItem(*project, 3), nullptr);
  EXPECT_EQ(ExternalProcessOfItem(*project, -1), nullptr);
  EXPECT_EQ(ExternalProcessItem(project->BypassProcess.get()), 0);
  EXPECT_EQ(ExternalProcessItem(second), 2);
  EXPECT_EQ(ExternalProcessItem(nullptr), -1);

  std::shared_ptr<TCabModel> model = CabModel();
  test_models::AddFlatPreset(*model, 1, 0);
  test_models::AddFlatPreset(*model, 1, 0);
  TCabinet* cabinet =
      project->AddCabinet(model, {0, -1, 0}, {0, 0, 0}, false, TCabPlacement::zeaVertical, 0, true);
  // Two flat presets were added. Item 1 maps to DSPPresets[1], and item 2 lies past the presets
  // and gives null.
  EXPECT_EQ(InternalPresetOfItem(*model, 1), model->DSPPresets[1]);
  EXPECT_EQ(InternalPresetOfItem(*model, 2), nullptr);
  cabinet->SetInternalDSPPreset(model->DSPPresets[1]);
  EXPECT_EQ(InternalPresetItem(*cabinet), 1);
  cabinet->SetInternalDSPPreset(nullptr);  // allowed: the row shows no item
  EXPECT_EQ(InternalPresetItem(*cabinet), -1);
}

}  // namespace
}  // namespace lumira
