// What the window shows of the selection, in the demo hall with a group
// of each kind beside its stage: after a band begun on an object, after
// Explode Cluster and after the other commands that change the selection,
// the summary, the cabinets' rows, the group and venue tabs and the
// commands that follow the selection show every member, each once. And
// the pane above the 3D view keeps its height whatever is selected, shown,
// opened or made new, so the view never moves under the mouse.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QSplitter>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "dialogs/layer/layer_frame.h"
#include "document/project_document.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/group_tabs.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_editing.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_project.h"
#include "mainwindow/window/main_tabs.h"
#include "mainwindow/window/main_zones.h"
#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cabinet.h"
#include "model/cluster.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "model/zone_object.h"
#include "projectio/project_commands.h"
#include "scene/ze_extruded_shape3d.h"
#include "support_qt/demo_window_fixture.h"
#include "support_qt/widget_input.h"
#include "venue/venue_tabs.h"
#include "dialogs/venue_pages/venue_tab_control.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/move_rotate.h"
#include "viewport_tools/selection.h"
#include "viewport_tools/selection_editing.h"

namespace lumira {
namespace {

using test::DemoWindowTest;

constexpr Qt::KeyboardModifiers kBand = Qt::ShiftModifier | Qt::ControlModifier;

// The summary the status bar gives for what the document lists.
std::string SummaryOf(const TProjectDocument& document) {
  const TWorkingList<TZeControl3D>& list = document.SelectedObjList();
  std::string text;
  if (!document.CopyObjList().Empty()) text = std::to_string(document.CopyObjList().Count()) + " Objects Copied.    ";
  if (list.Empty()) return text;
  text += std::to_string(list.Count()) + " Objects Selected";
  const std::pair<TSelKind, const char*> kinds[] = {
      {TSelKind::SingleCabinet, " Cabinets"}, {TSelKind::Zone, " Zones"},        {TSelKind::Array, " Arrays"},
      {TSelKind::Ornament, " Ornaments"},     {TSelKind::Cluster, " Clusters"}, {TSelKind::Beam, " Beam Steerings"}};
  for (const auto& [kind, word] : kinds) {
    const auto n = std::ranges::count_if(list, [kind](const TZeControl3D* o) { return SelKindOf(*o) == kind; });
    if (n > 0) text += ", " + std::to_string(n) + word;
  }
  return text;
}

class SelectionViewsTest : public DemoWindowTest {
protected:
  TAcousticProject& Project() { return form->AcousticProject(); }
  TViewport3D& Viewport() { return form->Viewport3D1(); }
  QPoint OnScreen(const TPoint3D& world) {
    const TPoint3D at = Viewport().WorldToScreen(world);
    return {static_cast<int>(at.X), static_cast<int>(at.Y)};
  }
  std::string Status() { return form->findChild<QLabel*>("StatusLabel")->text().toStdString(); }

  // The demo hall in the top view: a floor, a stage and two cabinets left
  // of the floor, and a line array, a cluster and a column between the
  // cabinets and the floor.
  void OpenHallWithGroups() {
    ASSERT_TRUE(form->ProjectFiles().Commands().OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
    groups_ = test::InsertOneGroupOfEachKind(*form);
    ASSERT_FALSE(HasFailure());
    // Each moved there as Move / Rotate moves a selection.
    const std::pair<TZeControl3D*, TPoint3D> places[] = {
        {groups_.Array, {-12.5f, -6, -3}}, {groups_.Cluster, {-12.5f, -2, 3}}, {groups_.Beam, {-13, -2, -1}}};
    for (const auto& [group, at] : places) {
      form->Selection().UnSelectAllObjects();
      form->Selection().Append(*group);
      form->Editing().Editing().MoveAndRotate({at - group->Position(), {}});
    }
    form->Selection().UnSelectAllObjects();
    form->Actions().Find("TopViewAction")->trigger();
    // The view stays where it is whatever is selected, so that a band is
    // drawn where the objects show.
    form->Actions().Find("ResetCenterItem")->trigger();
    test::PumpUntil([] { return false; }, 50);
  }

  // A band from a point to another, the keys held throughout.
  void Band(QPoint from, QPoint to) {
    ASSERT_TRUE(Viewport().rect().contains(from) && Viewport().rect().contains(to));
    test::SendMouse(Viewport(), QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton, kBand);
    test::SendMouse(Viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, kBand);
    ASSERT_EQ(form->LeftMouseMode(), TLeftMouseMode::lmmSelectArea);
    for (int step = 1; step <= 4; ++step)
      test::SendMouse(Viewport(), QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton,
                      kBand);
    test::SendMouse(Viewport(), QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, kBand);
    EXPECT_EQ(form->LeftMouseMode(), TLeftMouseMode::lmmDefault);
  }

  // The summary, the counts, every cabinet's row, every group's and venue
  // object's tab and the commands that follow the members show the
  // document's list.
  void ExpectViewsShowTheSelection() {
    // The venue tabs show what a burst of changes left once it settles.
    test::PumpUntil([] { return false; }, 100);
    const TWorkingList<TZeControl3D>& list = form->Document().SelectedObjList();
    EXPECT_EQ(Status(), SummaryOf(form->Document()));
    const TSelection& selection = form->Selection();
    const auto count = [&list](TSelKind kind) {
      return static_cast<int>(std::ranges::count_if(list, [kind](const TZeControl3D* o) { return SelKindOf(*o) == kind; }));
    };
    EXPECT_EQ(selection.NCabinetsSelected(), count(TSelKind::SingleCabinet));
    EXPECT_EQ(selection.NArraysSelected(), count(TSelKind::Array));
    EXPECT_EQ(selection.NClustersSelected(), count(TSelKind::Cluster));
    EXPECT_EQ(selection.NBeamsSelected(), count(TSelKind::Beam));
    EXPECT_EQ(selection.NZonesSelected(), count(TSelKind::Zone));
    EXPECT_EQ(selection.NOrnasSelected(), count(TSelKind::Ornament));
    for (const auto& cabinet : Project().Cabinets)
      EXPECT_EQ(form->CabinetList().RowShown(*cabinet), list.Contains(cabinet.get())) << "a cabinet's row";
    TGroupTabControl& groups = form->LineArrays().LineArrayTabControl();
    TGroupTabControl& columns = form->ClusterTabs().BeamStTabControl();
    for (const auto* kinds : {&Project().CabArrays, &Project().Clusters})
      for (const auto& group : *kinds) {
        auto* object = dynamic_cast<TZeControl3D*>(group.get());
        EXPECT_EQ(groups.isTabVisible(groups.IndexOf(*object)), list.Contains(object)) << "a group's tab";
      }
    for (const auto& column : Project().Beams) {
      auto* object = dynamic_cast<TZeControl3D*>(column.get());
      EXPECT_EQ(columns.isTabVisible(columns.IndexOf(*object)), list.Contains(object)) << "a column's tab";
    }
    TMainZones& venue = form->Zones();
    const auto venueTabShown = [&venue](const TZeControl3D& object) {
      return venue.TabControl().isTabVisible(venue.Tabs().IndexOf(object));
    };
    for (const auto& zone : Project().MappingZones)
      EXPECT_EQ(venueTabShown(*zone), list.Contains(zone.get())) << "a zone's tab";
    for (const auto& ornament : Project().Ornaments)
      EXPECT_EQ(venueTabShown(*ornament), list.Contains(ornament.get())) << "an ornament's tab";
    EXPECT_EQ(form->Actions().Find("ExplodeClusterAction")->isEnabled(), count(TSelKind::Cluster) > 0);
    EXPECT_EQ(form->Actions().Find("DeleteAction")->isEnabled(), !list.Empty());
  }

  test::TGroupsOfEachKind groups_;
};

// Shift+Ctrl pressed on the floor, on a cabinet or on empty space and
// dragged over the cabinets, the groups and the stage left of the floor:
// the band selects what it covers (the floor's point lies outside it) and
// every view shows all of it, however the band began.
TEST_F(SelectionViewsTest, ABandBegunOnAnObjectShowsTheWholeSelection) {
  OpenHallWithGroups();
  ASSERT_FALSE(HasFailure());
  TMappingZone& floor = *Project().MappingZones.front();
  const float floorLeft = ZoneShape(floor)->GlobalBounds().Min.X;
  // On the lower cabinet, a little before its reference point (its mesh's
  // centre) on each axis the band runs along: a pixel's rounding of the
  // press leaves the point inside the band, whatever the view's size.
  const TBoundingBox mesh = Project().Cabinets[0]->GraphicalObject->Child(0)->GlobalBounds();
  const TPoint3D onCabinet = (mesh.Min + mesh.CenterPoint()) / 2;
  std::vector<TZeControl3D*> sources = {Project().Cabinets[0].get(), Project().Cabinets[1].get(), groups_.Array,
                                        groups_.Cluster, groups_.Beam};
  std::vector<TZeControl3D*> all = sources;
  all.push_back(Project().Ornaments[0].get());
  struct TCase {
    const char* Name;
    TPoint3D From;
    TPoint3D To;
    const std::vector<TZeControl3D*>& Banded;
    const char* Summary;
  };
  // From near the floor's left edge, below the lower cabinet, to the left
  // of the stage, above the upper one; from the lower cabinet to the
  // floor's edge, above the upper one; from empty space left of the stage.
  const char* everything = "6 Objects Selected, 2 Cabinets, 1 Arrays, 1 Ornaments, 1 Clusters, 1 Beam Steerings";
  const TCase cases[] = {
      {"begun on the floor", {floorLeft + 1, 0, -8}, {-19, 0, 8}, all, everything},
      {"begun on a cabinet", onCabinet, {floorLeft + 1, 0, 8}, sources,
       "5 Objects Selected, 2 Cabinets, 1 Arrays, 1 Clusters, 1 Beam Steerings"},
      {"begun in empty space", {-19, 0, -8}, {floorLeft + 1, 0, 8}, all, everything}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    form->Selection().UnSelectAllObjects();
    form->ShowMainTab(TMainTab::Distribution);
    Band(OnScreen(c.From), OnScreen(c.To));
    std::vector<TZeControl3D*> selected = form->Document().SelectedObjList().Snapshot();
    std::vector<TZeControl3D*> banded = c.Banded;
    std::ranges::sort(selected);
    std::ranges::sort(banded);
    EXPECT_EQ(selected, banded);
    EXPECT_EQ(Status(), c.Summary);
    ExpectViewsShowTheSelection();
    if (&c == &cases[0]) test::Screenshot(*form, "band_begun_on_the_floor.png");
  }
}

// The window starts showing an empty selection, and every command that
// changes the selection leaves the views showing it: Explode Cluster (its
// cabinets come, the cluster goes), a Ctrl press taking a member out, a
// plain press on a member, copy, duplication, select commands, a layer's
// objects selected and the layer hidden, and the delete.
TEST_F(SelectionViewsTest, EveryCommandLeavesTheViewsShowingTheSelection) {
  ExpectViewsShowTheSelection();  // the window as it starts: nothing
  OpenHallWithGroups();
  ASSERT_FALSE(HasFailure());
  TCabinet& lower = *Project().Cabinets[0];
  const auto pressOn = [this](const TControl3D& shown, Qt::KeyboardModifiers keys) {
    test::LeftClick(Viewport(), OnScreen(shown.GlobalBounds().CenterPoint()), keys);
  };
  const auto trigger = [this](const char* action) { form->Actions().Find(action)->trigger(); };
  const auto layerButton = [this](const char* name) {
    form->LayerPanel().TopSelLayerframe()->findChild<QAbstractButton*>(name)->click();
  };
  struct TCase {
    const char* Name;
    std::function<void()> Command;
  };
  const TCase cases[] = {
      {"Select All", [&] { trigger("SelectAllAction"); }},
      {"Explode Cluster",
       [&] {
         dialogs_.ScriptAnswer(TModalResult::mrYes);
         trigger("ExplodeClusterAction");
       }},
      {"a Ctrl press on a member", [&] { pressOn(*lower.GraphicalObject->Child(0), Qt::ControlModifier); }},
      {"a plain press on a member", [&] { pressOn(*Project().Cabinets[1]->GraphicalObject->Child(0), {}); }},
      {"Select All Cabinets", [&] { trigger("SelectAllCabsAction"); }},
      {"Copy", [&] { trigger("CopyAction"); }},
      {"Duplicate Symmetric X", [&] { trigger("DuplicateSymXAction"); }},
      {"Select Line Arrays", [&] { trigger("SelectLineArrayAction"); }},
      {"Select All venue Objects", [&] { trigger("SelectVenueAction"); }},
      {"the layer's objects selected", [&] { layerButton("SelectButton"); }},
      {"the layer hidden", [&] { layerButton("ViewCheckBox"); }},
      {"the layer shown", [&] { layerButton("ViewCheckBox"); }},
      {"Delete",
       [&] {
         trigger("SelectAllAction");
         dialogs_.ScriptAnswer(TModalResult::mrYes);
         trigger("DeleteAction");
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Command();
    ExpectViewsShowTheSelection();
  }
  EXPECT_EQ(Project().NClusters(), 0);
}

// --- the pane above the 3D view ------------------------------------------------------------

class ConfigPaneTest : public SelectionViewsTest {
protected:
  QSplitter& Splitter() { return *form->findChild<QSplitter*>("MainSplitter"); }
  QWidget& Pane() { return *form->findChild<QWidget*>("ConfigPanel"); }
  int PaneHeight() { return Splitter().sizes().at(0); }
  QPoint ViewOrigin() { return Viewport().mapTo(form.get(), QPoint(0, 0)); }
  // The pane shows all of what its page lays out.
  void ExpectPaneHoldsItsPage() {
    EXPECT_GE(Pane().height(), Pane().minimumSizeHint().height());
    EXPECT_GE(Pane().height(), Pane().layout()->minimumSize().height());
  }
};

// From the start the pane is as tall as its tallest page needs (a zone's
// editor): the first selection of each kind, every page shown, an open
// and a new project leave it, and the 3D view, where they are.
TEST_F(ConfigPaneTest, ThePaneKeepsItsHeightWhateverIsSelectedShownOrOpened) {
  const int height = PaneHeight();
  const QPoint view = ViewOrigin();
  const auto expectUnmoved = [&] {
    test::PumpUntil([] { return false; }, 30);
    EXPECT_EQ(PaneHeight(), height);
    EXPECT_EQ(ViewOrigin(), view);
    ExpectPaneHoldsItsPage();
  };
  expectUnmoved();
  test::Screenshot(*form, "pane_at_start.png");
  OpenHallWithGroups();
  ASSERT_FALSE(HasFailure());
  expectUnmoved();
  test::Screenshot(*form, "pane_opened_nothing_selected.png");
  // The floor pressed in the view: the first selection.
  TMappingZone& floor = *Project().MappingZones.front();
  test::LeftClick(Viewport(), OnScreen(ZoneShape(floor)->GlobalBounds().CenterPoint()));
  ASSERT_TRUE(floor.IsObjectSelected());
  EXPECT_EQ(form->Tabs().MainTabControl().currentIndex(), static_cast<int>(TMainTab::VenueAndZones));
  expectUnmoved();
  test::Screenshot(*form, "pane_first_selection.png");
  // The zone's editor shows whole.
  QWidget* editor = form->Zones().TabControl().Editor(form->Zones().Tabs().IndexOf(floor));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->visibleRegion().boundingRect().height(), editor->height());

  for (TZeControl3D* object : std::array<TZeControl3D*, 5>{Project().Cabinets[0].get(), Project().Ornaments[0].get(),
                                                         groups_.Array, groups_.Cluster, groups_.Beam}) {
    SCOPED_TRACE(std::string(object->ClassName()));
    form->Selection().UnSelectAllObjects();
    form->Selection().Append(*object);
    expectUnmoved();
  }
  form->Actions().Find("SelectAllAction")->trigger();
  for (int tab = 0; tab < form->Tabs().MainTabControl().count(); ++tab) {
    SCOPED_TRACE(tab);
    form->ShowMainTab(static_cast<TMainTab>(tab));
    expectUnmoved();
  }
  dialogs_.ScriptAnswer(TModalResult::mrNo);  // the changes are not saved
  ASSERT_TRUE(form->ProjectFiles().Commands().NewProject());
  expectUnmoved();
  ASSERT_TRUE(form->ProjectFiles().Commands().OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
  expectUnmoved();
}

}  // namespace
}  // namespace lumira
