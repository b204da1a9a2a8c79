// The selection's views in a real window: "Unlock", "Unlock All" and
// "Select Locked Objects" follow the locked list whatever fills it (a
// layer's lock, a project opened with a locked layer); a cabinet pressed
// in the view brings its row into the list's view; the Distribution tab
// follows the zones selected in the view; the status summary follows a
// delete; Select All on a project of a thousand cabinets is one change to
// the views.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QAbstractScrollArea>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "dialogs/layer/layer_frame.h"
#include "document/project_document.h"
#include "editors/cabinet/cabinets_frame.h"
#include "engine/zone_data.h"
#include "clusters/clusters.h"
#include "files/project_file.h"
#include "support_qt/demo_window_fixture.h"
#include "support_qt/repeated_objects.h"
#include "support_qt/widget_input.h"
#include "viewport/viewport3d.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/commands/main_menus.h"
#include "mainwindow/window/group_tabs.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_tabs.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_project.h"
#include "mainwindow/window/main_zones.h"
#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cabinet.h"
#include "model/cluster.h"
#include "model/mapping_zone.h"
#include "model/zone_object.h"
#include "projectio/project_commands.h"
#include "results/results_presenter.h"
#include "sources/single_cabinets.h"
#include "viewport_tools/selection.h"
#include "zones/zones.h"

namespace lumira {
namespace {

using test::DemoWindowTest;

void Click(TViewport3D& viewport, const TPoint3D& world) {
  const TPoint3D at = viewport.WorldToScreen(world);
  const QPointF on(at.X, at.Y);
  ASSERT_TRUE(viewport.rect().contains(on.toPoint())) << at.X << ", " << at.Y;
  test::LeftClick(viewport, on);
}

// The part of `row` its scrolling list shows, in rows' pixels.
int ShownHeight(QWidget& row) {
  for (QWidget* up = row.parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (auto* list = qobject_cast<QAbstractScrollArea*>(up)) {
      const QRect at(row.mapTo(list->viewport(), QPoint(0, 0)), row.size());
      return at.intersected(list->viewport()->rect()).height();
    }
  }
  return 0;
}

// A zone whose summed map holds `level` in every cell, as a calculation
// leaves it.
void SummedMap(TMappingZone& zone, float level) {
  ASSERT_TRUE(zone.MapSum->SetZoneLength(1, 4, 3));
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y) zone.MapSum->Real(0, x, y) = level;
  zone.SetMapState(TCalcState::zeaIsSumed);
}

TEST_F(DemoWindowTest, TheUnlockCommandsFollowTheLockedListWhateverFillsIt) {
  TProjectCommands& commands = form->ProjectFiles().Commands();
  ASSERT_TRUE(commands.OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
  const auto expectUnlocks = [this](bool on, const char* when) {
    for (const char* name : {"UnlockAllAction", "UnlockSelAction", "SelectAllLockedAction"})
      EXPECT_EQ(form->Actions().Find(name)->isEnabled(), on) << name << " " << when;
  };
  expectUnlocks(false, "opened");
  // The lock button of the layer shown atop the layer panel.
  auto* lock = form->LayerPanel().TopSelLayerframe()->findChild<QAbstractButton*>("LockButton");
  ASSERT_NE(lock, nullptr);
  lock->click();
  ASSERT_FALSE(form->Document().LockedList().Empty());
  expectUnlocks(true, "after the layer's lock");

  const auto saved = home_.Base().documents / "Locked.L3DPrj";
  std::filesystem::create_directories(saved.parent_path());
  ASSERT_TRUE(commands.SaveTo(saved));
  ASSERT_TRUE(commands.NewProject());
  expectUnlocks(false, "after New");
  ASSERT_TRUE(commands.OpenFile(saved));
  expectUnlocks(true, "opened with a locked layer");
  form->Actions().Find("UnlockAllAction")->trigger();
  EXPECT_TRUE(form->Document().LockedList().Empty());
  expectUnlocks(false, "after Unlock All");
}

TEST_F(DemoWindowTest, ACabinetPressedInTheViewShowsItsRowAndTheDistributionFollowsTheZonesPressed) {
  form->Actions().Find("TopViewAction")->trigger();
  form->ShowMainTab(TMainTab::Cabinets);
  std::vector<TCabinet*> cabinets;
  // More rows than the list shows.
  for (int i = 0; i < 30; ++i) {
    TNewCabinet spec;
    spec.ModelName = "LD-P12";
    spec.Position = {static_cast<float>(i - 15), 0, -6};
    cabinets.push_back(form->CabinetList().Cabinets().CreateCabinet(spec));
    ASSERT_NE(cabinets.back(), nullptr);
  }
  // The list shows its newest rows; the first is out of its view.
  const auto firstShown = [&] {
    TCabinetsFr* first = form->CabinetList().RowWidget(*cabinets.front());
    return first != nullptr && first->isVisible() && ShownHeight(*first) == first->height();
  };
  ASSERT_TRUE(test::PumpUntil([&] { return form->CabinetList().RowWidget(*cabinets.back()) != nullptr; }, 2000));
  ASSERT_FALSE(firstShown());
  TViewport3D& viewport = form->Viewport3D1();
  Click(viewport, cabinets.front()->GraphicalObject->Child(0)->GlobalBounds().CenterPoint());
  EXPECT_TRUE(cabinets.front()->IsObjectSelected());
  EXPECT_TRUE(test::PumpUntil(firstShown, 2000));

  // Two zones of known levels: the distribution counts the one pressed.
  TZones& zones = form->Zones().Zones();
  TMappingZone* loud = zones.AddNewZoneButtonClick(TSurfaceType::zeaRectangle);
  TMappingZone* quiet = zones.AddNewZoneButtonClick(TSurfaceType::zeaRectangle);
  ASSERT_TRUE(loud != nullptr && quiet != nullptr);
  quiet->SetXYZBegin({0, 0, 12});
  PlaceZoneObject(*quiet);
  SummedMap(*loud, 90);
  SummedMap(*quiet, 70);
  const TResultsPresenter& results = form->ResultsView().Results();
  for (const auto& [zone, level] : {std::pair{loud, 90.0}, std::pair{quiet, 70.0}}) {
    Click(viewport, ZoneSurface(*zone)->GlobalBounds().CenterPoint());
    ASSERT_TRUE(zone->IsObjectSelected());
    EXPECT_TRUE(results.Distribution().Visible);
    EXPECT_NEAR(results.Distribution().Mean, level, 1e-3);
  }
}

// The locks have no other way in than the end of the Edit menu. "Lock" on
// a selected cabinet locks it and opens "Unlock"; "Unlock" gives it back.
TEST_F(DemoWindowTest, TheEditMenuEndsWithTheLockCommands) {
  const QList<QAction*> entries = form->Menus().Menu("EditMenu")->actions();
  ASSERT_GE(entries.size(), 5);
  const auto last = [&](int back) { return entries[entries.size() - back]; };
  EXPECT_TRUE(last(5)->isSeparator());
  const std::pair<const char*, const char*> locks[] = {{"LockSelAction", "Lock"},
                                                       {"UnlockSelAction", "Unlock"},
                                                       {"LockAllZonesAction", "Lock All Surfaces"},
                                                       {"UnlockAllAction", "Unlock All"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(last(4 - i), form->Actions().Find(locks[i].first)) << locks[i].first;
    EXPECT_EQ(last(4 - i)->text(), locks[i].second);
  }
  TNewCabinet spec;
  spec.ModelName = "LD-P12";
  TCabinet* cabinet = form->CabinetList().Cabinets().CreateCabinet(spec);
  ASSERT_NE(cabinet, nullptr);
  form->Selection().UnSelectAllObjects();
  form->Selection().Append(*cabinet);
  QAction* unlock = last(3);
  EXPECT_FALSE(unlock->isEnabled());
  if (std::getenv("LUMIRA_SCREENSHOT_DIR") != nullptr) {
    QMenu& edit = *form->Menus().Menu("EditMenu");
    edit.popup(form->mapToGlobal(QPoint(40, 20)));
    test::Screenshot(*form, "edit_menu_locks.png");
    edit.hide();
  }
  last(4)->trigger();
  EXPECT_TRUE(cabinet->IsLocked());
  EXPECT_TRUE(unlock->isEnabled());
  unlock->trigger();
  EXPECT_FALSE(cabinet->IsLocked());
  EXPECT_FALSE(unlock->isEnabled());
}

// The pop-up's commands on the selection are enabled exactly while there
// is one: not at start, and not after the members are deleted.
TEST_F(DemoWindowTest, ThePopupMovesAndDuplicatesOnlyASelection) {
  QMenu& popup = *form->Menus().Menu("PopupGlobalMenu");
  const auto enabled = [&popup](const char* caption) {
    for (const QAction* action : popup.actions())
      if (action->text() == caption) return action->isEnabled();
    ADD_FAILURE() << "no " << caption;
    return true;
  };
  const auto expectCommands = [&](bool on, const char* when) {
    for (const char* caption : {"Move / Rotate", "Duplicate with Offset", "Delete"})
      EXPECT_EQ(enabled(caption), on) << caption << " " << when;
  };
  expectCommands(false, "at start");
  TNewCabinet spec;
  spec.ModelName = "LD-P12";
  TCabinet* cabinet = form->CabinetList().Cabinets().CreateCabinet(spec);
  ASSERT_NE(cabinet, nullptr);
  form->Selection().Append(*cabinet);
  expectCommands(true, "with a cabinet selected");
  dialogs_.ScriptAnswer(TModalResult::mrYes);
  form->Actions().Find("DeleteAction")->trigger();
  ASSERT_EQ(form->AcousticProject().NCabinets(), 0);
  expectCommands(false, "after the delete");
}

// "Delete" and the developer tab's "Remove" on everything of the demo hall
// with its floor locked: the summary says what is left selected.
TEST_F(DemoWindowTest, TheSummaryShowsWhatADeleteLeavesSelected) {
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"Delete",
       [this] {
         dialogs_.ScriptAnswer(TModalResult::mrYes);
         form->Actions().Find("DeleteAction")->trigger();
       }},
      {"Remove", [this] { form->findChild<QPushButton*>("Button10")->click(); }},
  };
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(form->ProjectFiles().Commands().OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
    form->Selection().UnSelectAllObjects();
    form->Selection().Append(*form->AcousticProject().MappingZones[0]);
    form->Actions().Find("LockSelAction")->trigger();
    form->Actions().Find("SelectAllAction")->trigger();
    ASSERT_EQ(form->findChild<QLabel*>("StatusLabel")->text().toStdString(),
              "4 Objects Selected, 2 Cabinets, 1 Zones, 1 Ornaments");
    command();
    EXPECT_EQ(form->AcousticProject().NCabinets(), 0);
    EXPECT_EQ(form->findChild<QLabel*>("StatusLabel")->text().toStdString(), "1 Objects Selected, 1 Zones");
  }
}

// Showing the selection for editing: each member's editor shown (a single
// cabinet's row, a group's tab, a zone's venue tab), every other one
// hidden, and the main tab on the last member that switches it.
TEST_F(DemoWindowTest, TheSelectionShowsItsEditorsAndSwitchesTheMainTab) {
  const auto [cabinet, array, cluster, beam, zone] = test::InsertOneOfEachKind(*form);
  ASSERT_FALSE(HasFailure());
  TGroupTabControl& groups = form->LineArrays().LineArrayTabControl();
  TGroupTabControl& columns = form->ClusterTabs().BeamStTabControl();
  const auto shown = [&](const TZeControl3D* object) {
    if (object == cabinet) return form->CabinetList().RowShown(static_cast<const TCabinet&>(*cabinet));
    if (object == beam) return columns.isTabVisible(columns.IndexOf(*beam));
    if (object == zone) return form->Zones().TabControl().isTabVisible(form->Zones().Tabs().IndexOf(*zone));
    return groups.isTabVisible(groups.IndexOf(*object));
  };
  const TZeControl3D* all[] = {cabinet, array, cluster, beam, zone};
  struct TCase {
    std::vector<TZeControl3D*> members;
    TMainTab tab;
  };
  const TCase cases[] = {{{cabinet}, TMainTab::Cabinets},   {{array}, TMainTab::LineArray},
                         {{cluster}, TMainTab::LineArray},  {{beam}, TMainTab::BeamSteering},
                         {{zone}, TMainTab::VenueAndZones}, {{array, zone, cabinet}, TMainTab::Cabinets},
                         {{cabinet, beam}, TMainTab::BeamSteering}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const TCase& c = cases[i];
    form->Tabs().Show(TMainTab::Distribution);
    form->Selection().UnSelectAllObjects();
    for (TZeControl3D* member : c.members) form->Selection().Append(*member);
    EXPECT_EQ(form->Tabs().MainTabControl().currentIndex(), static_cast<int>(c.tab)) << "case " << i;
    for (const TZeControl3D* object : all)
      EXPECT_EQ(shown(object), std::ranges::find(c.members, object) != c.members.end()) << "case " << i;
    // A group shown alone is its tab control's active tab.
    if (c.tab == TMainTab::LineArray) {
      EXPECT_EQ(groups.CurrentObject(), c.members[0]) << "case " << i;
    }
    if (c.tab == TMainTab::BeamSteering) {
      EXPECT_EQ(columns.CurrentObject(), beam) << "case " << i;
    }
  }
  // Emptied, the selection shows no editor.
  form->Selection().UnSelectAllObjects();
  for (const TZeControl3D* object : all) EXPECT_FALSE(shown(object));

  // The array pressed in the view: its tab, on the line-array page.
  form->Actions().Find("TopViewAction")->trigger();
  Click(form->Viewport3D1(), static_cast<TCabArray*>(array)->GlobalBounds().CenterPoint());
  EXPECT_EQ(form->Tabs().MainTabControl().currentIndex(), static_cast<int>(TMainTab::LineArray));
  EXPECT_TRUE(shown(array));
  EXPECT_EQ(groups.CurrentObject(), array);
  test::Screenshot(*form, "selection_array_pressed.png");
}

// Select All and a press on empty space on the demo hall with a thousand
// cabinets more: each is heard changing the selection once, the summary
// counts every member, each cabinet's row is shown and the main tab ends on
// the last member's page.
TEST_F(DemoWindowTest, SelectAllOnAThousandCabinetsIsOneChangeOfTheSelection) {
  rProjectFile record;
  ASSERT_TRUE(test::SavedTemplateRecord(*form, home_.Base().documents, record));
  test::AddCabinets(record, 1000);
  const std::filesystem::path file = home_.Base().documents / "thousand.L3DPrj";
  ASSERT_TRUE(SaveProjectFile(file, record));
  ASSERT_TRUE(form->ProjectFiles().Commands().OpenFile(file));
  TAcousticProject& project = form->AcousticProject();
  ASSERT_EQ(project.NCabinets(), 1002);
  int selectionChanges = 0;
  const TSubscription listening =
      form->Document().SubscribeKind(TChangeKind::ListChanged, [&selectionChanges](const TChange& change) {
        if ((change.Fields & ListBit::SelectedObjList) != 0) ++selectionChanges;
      });
  form->Actions().Find("SelectAllAction")->trigger();
  EXPECT_EQ(selectionChanges, 1);
  EXPECT_EQ(form->findChild<QLabel*>("StatusLabel")->text().toStdString(),
            "1004 Objects Selected, 1002 Cabinets, 1 Zones, 1 Ornaments");
  EXPECT_TRUE(form->CabinetList().RowShown(*project.Cabinets.front()));
  EXPECT_TRUE(form->CabinetList().RowShown(*project.Cabinets.back()));
  EXPECT_EQ(form->Tabs().MainTabControl().currentIndex(), static_cast<int>(TMainTab::VenueAndZones));
  form->Tabs().Show(TMainTab::Cabinets);
  test::Screenshot(*form, "selection_all_of_a_thousand.png");

  form->Actions().Find("TopViewAction")->trigger();
  test::LeftClick(form->Viewport3D1(), QPointF(5, form->Viewport3D1().height() - 5));
  EXPECT_EQ(selectionChanges, 2);
  EXPECT_TRUE(form->Document().SelectedObjList().Empty());
  EXPECT_EQ(form->findChild<QLabel*>("StatusLabel")->text().toStdString(), "");
  EXPECT_FALSE(form->CabinetList().RowShown(*project.Cabinets.back()));
}

}  // namespace
}  // namespace lumira
