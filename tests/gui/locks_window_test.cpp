// Locks, Delete and the clipboard in a real window on the demo library,
// through the window's own commands: what a user locked stays locked after
// the project is saved and opened again, listed so that Unlock All reaches
// it, its editor showing the lock and taking no edit; every lock command
// that changes a lock is a change to save; Paste follows what is left of
// what was copied; Delete counts what it removes and says so when the
// selection is locked whole.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/venue_pages/venue_tab_control.h"
#include "document/project_document.h"
#include "editing/frame_presenter.h"
#include "editing/lock_display.h"
#include "editors/cabinet/cabinets_frame.h"
#include "layers/layer_operations.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/group_tabs.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_tabs.h"
#include "mainwindow/window/main_zones.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "model/cluster.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "model/scene_kinds.h"
#include "platform/headless_file_dialogs.h"
#include "projectio/project_commands.h"
#include "scene/ze_layer.h"
#include "support_qt/demo_window_fixture.h"
#include "support_qt/widget_input.h"
#include "venue/venue_tabs.h"
#include "viewport_tools/paste_state.h"
#include "viewport_tools/selection.h"
#include "viewport_tools/selection_editing.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;
using test::DemoWindowTest;
using test::Screenshot;

// Every placed object of a project: single cabinets, line arrays,
// clusters, columns, zones and ornaments.
std::vector<TZeControl3D*> PlacedObjects(const TAcousticProject& project) {
  std::vector<TZeControl3D*> placed;
  const auto add = [&placed](const auto& owned) {
    for (const auto& item : owned) placed.push_back(dynamic_cast<TZeControl3D*>(item.get()));
  };
  add(project.Cabinets);
  add(project.CabArrays);
  add(project.Clusters);
  add(project.Beams);
  add(project.MappingZones);
  add(project.Ornaments);
  return placed;
}

int Kind(const TZeControl3D& object) { return static_cast<int>(SceneKindOf(object)); }

// Whether an object's editor takes edits: the container of its fields is
// enabled (a locked object's is not).
bool EditorTakesEdits(const TZeControl3D& object) {
  const auto* frame = dynamic_cast<const TFramePresenter*>(EditorFrameOf(object));
  if (frame == nullptr) return false;
  const char* container = "ArrayPanel";  // line arrays, clusters, columns
  if (SceneKindOf(object) == TSceneKind::SingleCabinet) container = "BackgroundRect";
  if (SceneKindOf(object) == TSceneKind::Zone || SceneKindOf(object) == TSceneKind::Ornament) container = "Panel1";
  return frame->State()[container].Enabled.value_or(true);
}

class LocksWindowTest : public DemoWindowTest {
protected:
  LocksWindowTest() : scope_(files_) {}

  bool Enabled(const char* name) { return form->Actions().Find(name)->isEnabled(); }
  TAcousticProject& Project() { return form->AcousticProject(); }
  TProjectDocument& Document() { return form->Document(); }
  bool Modified() { return Document().IsProjectModified(); }

  // Opened in place of the project, which is not kept.
  void OpenDemoHall() {
    if (Modified()) dialogs_.ScriptAnswer(TModalResult::mrNo);
    OpenDemoHallTemplate(files_);
  }
  void Open(const fs::path& file) {
    files_.ScriptOpen(std::vector<std::string>{file.string()});
    Trigger("OpenProjectAction");
  }
  fs::path SaveAs(const char* name) {
    const fs::path file = home_.Base().documents / (std::string(name) + ".L3DPrj");
    fs::create_directories(file.parent_path());
    files_.ScriptSave(file.string());
    Trigger("SaveAsProjectAction");
    EXPECT_TRUE(fs::exists(file));
    return file;
  }
  std::string StatusText() { return form->findChild<QLabel*>("StatusLabel")->text().toStdString(); }
  // Ctrl+V, as the user presses it in the window.
  void PressCtrlV() { QTest::keyClick(form->windowHandle(), Qt::Key_V, Qt::ControlModifier); }

  // The editor widget of a zone or an ornament on its venue tab, the tab
  // shown on the Venue page once the tabs have settled (the burst of tabs
  // an open makes shows its active tab when it ends).
  QWidget* ShowVenueEditor(const TZeControl3D& object) {
    form->ShowMainTab(TMainTab::VenueAndZones);
    test::PumpUntil([] { return false; }, 300);
    const int index = form->Zones().Tabs().IndexOf(object);
    form->Zones().TabControl().setCurrentIndex(index);
    EXPECT_EQ(form->Zones().TabControl().currentIndex(), index);
    return form->Zones().TabControl().Editor(index);
  }

  THeadlessFileDialogs files_;
  TScopedFileDialogs scope_;
};

// Whether a field of an editor widget takes input, and the hint of its
// lock button.
bool FieldEnabled(QWidget* editor, const char* field) {
  QWidget* widget = editor != nullptr ? editor->findChild<QWidget*>(field) : nullptr;
  EXPECT_NE(widget, nullptr) << field;
  return widget != nullptr && widget->isEnabled();
}
QString LockHintOf(QWidget* editor) {
  QWidget* lock = editor != nullptr ? editor->findChild<QWidget*>("LockButton") : nullptr;
  return lock != nullptr ? lock->property("hint").toString() : QString();
}

// Demo Hall with one object of every kind added, all locked, saved, File >
// New, opened again: every object is locked and in the locked list (the
// single cabinets, zones and ornament too, locked by themselves), each
// editor shows the lock and takes no edit, the unlock commands are open
// and reach every kind, and the open leaves the project unmodified.
TEST_F(LocksWindowTest, EverythingLockedComesBackLockedAndUnlockAllReachesEveryKind) {
  OpenDemoHall();
  test::InsertOneOfEachKind(*form);
  ASSERT_FALSE(HasFailure());
  Trigger("SelectAllAction");
  Trigger("LockSelAction");
  ASSERT_EQ(Document().LockedList().Count(), 9);
  const fs::path saved = SaveAs("Everything locked");
  Trigger("NewProjectAction");
  EXPECT_TRUE(Document().LockedList().Empty());
  Open(saved);

  const std::vector<TZeControl3D*> placed = PlacedObjects(Project());
  ASSERT_EQ(placed.size(), 9u);
  for (const TZeControl3D* object : placed) {
    EXPECT_TRUE(object->IsLocked()) << Kind(*object);
    EXPECT_TRUE(Document().LockedList().Contains(object)) << Kind(*object);
    EXPECT_FALSE(EditorTakesEdits(*object)) << Kind(*object);
  }
  for (const char* name : {"UnlockAllAction", "UnlockSelAction", "SelectAllLockedAction"})
    EXPECT_TRUE(Enabled(name)) << name;
  EXPECT_FALSE(Modified());

  // The editors as the user sees them: every one of them, selected.
  Trigger("SelectAllLockedAction");
  EXPECT_EQ(Document().SelectedObjList().Count(), 9);
  TMappingZone& zone = *Project().MappingZones.front();
  TOrnament& ornament = *Project().Ornaments.front();
  TCabinet& cabinet = *Project().Cabinets.front();
  QWidget* zoneEditor = ShowVenueEditor(zone);
  EXPECT_EQ(LockHintOf(zoneEditor), "Zone Locked - Press to Unlock");
  EXPECT_FALSE(FieldEnabled(zoneEditor, "PosXBegin"));
  Screenshot(*form, "reopened_locked_zone_editor.png");
  QWidget* ornamentEditor = ShowVenueEditor(ornament);
  EXPECT_EQ(LockHintOf(ornamentEditor), "Ornament Locked - Press to Unlock");
  EXPECT_FALSE(FieldEnabled(ornamentEditor, "PosX"));
  Screenshot(*form, "reopened_locked_ornament_editor.png");
  form->ShowMainTab(TMainTab::Cabinets);
  QWidget* row = form->CabinetList().RowWidget(cabinet);
  EXPECT_EQ(LockHintOf(row), "Cabinet Locked - Press to Unlock");
  EXPECT_FALSE(FieldEnabled(row, "RotXCabBox"));
  Screenshot(*form, "reopened_locked_single_cabinet_editor.png");
  form->ShowMainTab(TMainTab::LineArray);
  Screenshot(*form, "reopened_locked_line_array_editor.png");
  // A cluster's distribution is edited in its panel too: a locked cluster
  // takes no new quantity, spacing or angle.
  TGroupTabControl& groups = form->LineArrays().LineArrayTabControl();
  const auto& cluster = static_cast<const TCluster&>(*Project().Clusters.front());
  ASSERT_TRUE(groups.Show(cluster, true));
  QWidget* clusterEditor = groups.widget(groups.currentIndex());
  ASSERT_TRUE(test::PumpUntil([&] { return clusterEditor->findChild<QWidget*>("HQtyNB") != nullptr; }, 2000));
  for (const char* field : {"DistributionCB", "HQtyNB", "RadiusNB"}) EXPECT_FALSE(FieldEnabled(clusterEditor, field)) << field;
  Screenshot(*form, "reopened_locked_cluster_editor.png");

  Trigger("UnlockAllAction");
  EXPECT_TRUE(Document().LockedList().Empty());
  for (const TZeControl3D* object : placed) {
    EXPECT_FALSE(IsShownLocked(*object)) << Kind(*object);
    EXPECT_TRUE(EditorTakesEdits(*object)) << Kind(*object);
  }
  EXPECT_TRUE(FieldEnabled(ShowVenueEditor(ornament), "PosX"));
  EXPECT_TRUE(FieldEnabled(clusterEditor, "HQtyNB"));
  for (const char* name : {"UnlockAllAction", "UnlockSelAction", "SelectAllLockedAction"})
    EXPECT_FALSE(Enabled(name)) << name;
  EXPECT_TRUE(Modified());
}

// Lock, Unlock, Lock All Surfaces and Unlock All each mark the project
// when they change a lock, so File > New asks first; run again with
// nothing to change, they leave it unmarked.
TEST_F(LocksWindowTest, EveryLockCommandThatChangesALockIsAChangeToSave) {
  OpenDemoHall();
  ASSERT_FALSE(Modified());
  const fs::path file = home_.Base().documents / "Locks.L3DPrj";
  fs::create_directories(file.parent_path());
  const auto saved = [&] { ASSERT_TRUE(form->ProjectFiles().Commands().SaveTo(file)); };
  const struct {
    const char* select;  // the selection it runs on (none: as it is)
    const char* command;
  } commands[] = {{"SelectAllAction", "LockSelAction"},
                  {"SelectAllAction", "UnlockSelAction"},
                  {nullptr, "LockAllZonesAction"},
                  {nullptr, "UnlockAllAction"}};
  for (const auto& c : commands) {
    if (c.select != nullptr) Trigger(c.select);
    saved();
    Trigger(c.command);
    EXPECT_TRUE(Modified()) << c.command;
    // File > New asks to save it; cancelled, the project stays.
    dialogs_.ScriptAnswer(TModalResult::mrCancel);
    Trigger("NewProjectAction");
    ASSERT_FALSE(dialogs_.Calls().empty());
    EXPECT_EQ(dialogs_.Calls().back().text, kSaveCurrentProjectQuestion) << c.command;
    EXPECT_EQ(Project().NOrnaments(), 1) << c.command;
    saved();
    if (Enabled(c.command)) Trigger(c.command);  // nothing left to change
    EXPECT_FALSE(Modified()) << c.command << " again";
  }
}

// Select All, Copy, Delete: the objects copied are gone, and Paste with
// them, in its menu and on Ctrl+V; the same after File > New, after an
// open of another project, and after the copied objects' layer is deleted.
// Copied objects still there are pasted.
TEST_F(LocksWindowTest, PasteFollowsWhatIsLeftOfTheObjectsCopied) {
  OpenDemoHall();
  const auto copyAll = [&] {
    Trigger("SelectAllAction");
    Trigger("CopyAction");
    ASSERT_TRUE(Enabled("PasteAction"));
  };
  const auto expectNoPaste = [&](const char* after) {
    EXPECT_FALSE(Enabled("PasteAction")) << after;
    EXPECT_EQ(StatusText().find("Copied"), std::string::npos) << after << ": " << StatusText();
    const auto before = PlacedObjects(Project()).size();
    PressCtrlV();
    EXPECT_FALSE(form->Paste().IsPasting()) << after;
    EXPECT_EQ(PlacedObjects(Project()).size(), before) << after;
  };
  copyAll();
  EXPECT_EQ(Document().CopyObjList().Count(), 4);
  // One deleted: the rest is pasted.
  form->Selection().UnSelectAllObjects();
  form->Selection().Append(*Project().Ornaments.front());
  form->Selection().UpdateAllSelection();
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  Trigger("DeleteAction");
  ASSERT_EQ(Project().NOrnaments(), 0);
  EXPECT_EQ(Document().CopyObjList().Count(), 3);
  ASSERT_TRUE(Enabled("PasteAction"));
  Trigger("PasteAction");
  EXPECT_TRUE(form->Paste().IsPasting());
  EXPECT_EQ(Document().SelectedObjList().Count(), 3);
  QTest::keyClick(form->windowHandle(), Qt::Key_Escape);  // the copies dropped
  ASSERT_FALSE(form->Paste().IsPasting());

  copyAll();
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  Trigger("DeleteAction");
  ASSERT_TRUE(PlacedObjects(Project()).empty());
  expectNoPaste("a delete of everything copied");

  OpenDemoHall();
  copyAll();
  ASSERT_FALSE(Modified());  // New asks nothing
  Trigger("NewProjectAction");
  expectNoPaste("File > New");

  OpenDemoHall();
  copyAll();
  OpenDemoHall();
  expectNoPaste("an open of another project");

  Trigger("AddLayerAction");
  TZeLayer& layer = Document().SelectedLayer();
  test::InsertOneOfEachKind(*form);
  ASSERT_FALSE(HasFailure());
  Trigger("SelectInLayerAction");
  Trigger("CopyAction");
  EXPECT_EQ(Document().CopyObjList().Count(), 5);
  ASSERT_EQ(dialogs_.UnusedScript(), 0u);
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  ASSERT_TRUE(form->LayerPanel().Operations().RemoveLayer(layer));
  expectNoPaste("the copied objects' layer deleted");
}

// Delete's question counts what it removes; a selection locked whole is
// told so, and nothing is removed or marked.
TEST_F(LocksWindowTest, DeleteCountsWhatItRemovesAndSaysSoWhenAllIsLocked) {
  OpenDemoHall();
  Trigger("SelectAllAction");
  Trigger("LockSelAction");
  const fs::path file = SaveAs("All locked");
  ASSERT_FALSE(Modified());
  dialogs_.Clear();
  Trigger("DeleteAction");
  ASSERT_EQ(dialogs_.CallCount(), 1u);
  EXPECT_EQ(dialogs_.Calls().back().text, kAllSelectedLockedMessage);
  EXPECT_EQ(dialogs_.Calls().back().buttons, TMsgDlgButtons::mbOK);
  EXPECT_EQ(PlacedObjects(Project()).size(), 4u);
  EXPECT_EQ(Document().SelectedObjList().Count(), 4);
  EXPECT_FALSE(Modified());

  // The zone unlocked: the question counts it alone, and it alone goes.
  form->Selection().UnSelectAllObjects();
  form->Selection().Append(*Project().MappingZones.front());
  form->Selection().UpdateAllSelection();
  Trigger("UnlockSelAction");
  Trigger("SelectAllAction");
  dialogs_.Clear();
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  Trigger("DeleteAction");
  ASSERT_EQ(dialogs_.CallCount(), 1u);
  EXPECT_EQ(dialogs_.Calls().back().text, DeleteQuestion(1));
  EXPECT_EQ(Project().NMappingZones(), 0);
  EXPECT_EQ(PlacedObjects(Project()).size(), 3u);
  EXPECT_EQ(Document().SelectedObjList().Count(), 3);
}

}  // namespace
}  // namespace lumira
