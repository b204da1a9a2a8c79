// The selection on the document: counts, summary, command states, box,
// the select commands, selection by click, and the selected flags heard
// on the change channel.
#include "viewport_tools/selection.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "document/bulk_edit_guard.h"
#include "document/document_fixture.h"
#include "model/zone_object.h"
#include "scene/ze_extruded_shape3d.h"
#include "platform/scene3d/dummy.h"
#include "viewport_tools/tool_fakes.h"

namespace lumira {
namespace {

class Selection : public DocumentFixture {
protected:
  Selection() { selection.SetView(view); }
  std::vector<TZeControl3D*> Members() { return selection.SelectedObjList().Snapshot(); }

  test::TRecordingCommands commands;
  test::TRecordingSelectionView view;
  TSelection selection{document, commands};
  std::string& status = view.Status;
  std::map<std::string, bool>& enabled = commands.Enabled;
  std::map<std::string, int>& tags = commands.Tags;
};

TEST_F(Selection, SelectAllCountsEveryKindAndSummarisesInOrder) {
  Single();
  Single();
  Zone();
  selection.SelectAllAction();
  EXPECT_EQ(status, "3 Objects Selected, 2 Cabinets, 1 Zones");
  EXPECT_EQ(selection.NCabinetsSelected(), 2);
  EXPECT_EQ(selection.NZonesSelected(), 1);
  EXPECT_FALSE(selection.IsSelectionChanged());
  EXPECT_TRUE(enabled["DeleteAction"]);
  EXPECT_TRUE(enabled["SaveSoundSystemAction"]);
  EXPECT_TRUE(enabled["DeleteCabsAction"]);
  EXPECT_TRUE(project->Cabinets[0]->IsObjectSelected());
  // A refresh while nothing changed does nothing.
  status.clear();
  selection.UpdateAllSelection();
  EXPECT_TRUE(status.empty());
}

TEST_F(Selection, ColumnsAreNeverClustersAndOnlyClustersExplode) {
  TCluster* cluster = Cluster(2);
  Column();
  FlownArray(2);
  selection.SelectAllAction();
  EXPECT_EQ(selection.NClustersSelected(), 1);
  EXPECT_EQ(selection.NBeamsSelected(), 1);
  EXPECT_TRUE(enabled["ExplodeClusterAction"]);
  selection.SelectLineArrayAction();
  EXPECT_EQ(selection.NArraysSelected(), 1);
  EXPECT_EQ(selection.NClustersSelected(), 0);
  EXPECT_FALSE(cluster->IsObjectSelected());
  EXPECT_FALSE(enabled["ExplodeClusterAction"]);
  selection.UnSelectAllObjects();
  selection.SelectAll(TSelKind::Beam);
  EXPECT_FALSE(enabled["ExplodeClusterAction"]);
}

// A sound system needs two sources, or one group of cabinets.
TEST_F(Selection, SaveSoundSystemNeedsTwoSourcesOrOneGroup) {
  Single();
  selection.SelectSingleCabsAction();
  EXPECT_FALSE(enabled["SaveSoundSystemAction"]);
  Single();
  selection.SelectSingleCabsAction();
  EXPECT_TRUE(enabled["SaveSoundSystemAction"]);
  Cluster(2);
  Column();
  FlownArray(2);
  for (TSelKind kind : {TSelKind::Cluster, TSelKind::Beam, TSelKind::Array}) {
    selection.UnSelectAllObjects();
    EXPECT_FALSE(enabled["SaveSoundSystemAction"]);
    selection.SelectAll(kind);
    EXPECT_TRUE(enabled["SaveSoundSystemAction"]) << static_cast<int>(kind);
  }
}

TEST_F(Selection, EmptyingTheSelectionDisablesItsCommands) {
  Single();
  selection.SelectAllAction();
  tags["DuplicateOffsetAction"] = 2;
  selection.UnSelectAllObjects();
  for (const char* command : {"DeleteAction", "DuplicateOffsetAction", "LockSelAction", "CopyAction",
                              "OnCabinetsAction", "CreateAndAssignLayerAction"})
    EXPECT_FALSE(enabled[command]) << command;
  EXPECT_EQ(tags["DuplicateOffsetAction"], 1);
  EXPECT_EQ(status, "");
  // With an empty locked list, "Select Locked Objects" leaves it empty.
  selection.SelectAllLockedActionExecute();
  EXPECT_TRUE(Members().empty());
}

// A bulk edit (a delete, a paste, an import) holds the document's change
// notes back: what it does to the list shows when it ends, or at once
// where it asks (a paste aims at its copies), and the notes heard after
// that ask for no second refresh.
TEST_F(Selection, ABulkEditShowsTheListWhenItEndsOrWhenAsked) {
  TCabinet* a = Single();
  Single();
  selection.SelectAllAction();
  {
    const TBulkEditGuard bulk(document);
    selection.SelectedObjList().Remove(a);
    EXPECT_EQ(status, "2 Objects Selected, 2 Cabinets");
    selection.UpdateAllSelection();
    EXPECT_EQ(status, "1 Objects Selected, 1 Cabinets");
    selection.UnSelectAllObjects();
    EXPECT_EQ(status, "");
    selection.Append(*a);
    EXPECT_EQ(status, "");
  }
  EXPECT_EQ(status, "1 Objects Selected, 1 Cabinets");
  EXPECT_FALSE(selection.IsSelectionChanged());
}

// A load, paste or duplication appends each of its objects: they are
// counted once and their editors (which lay out every cabinet row) shown
// once when the bulk edit ends, from the first member it appended.
TEST_F(Selection, AppendsInsideABulkEditShowTheEditorsOnceAtItsEnd) {
  selection.Append(*Single());
  std::vector<TCabinet*> appended = {Single(), Single(), Single()};
  view.Shown.clear();
  {
    const TBulkEditGuard bulk(document);
    for (TCabinet* cabinet : appended) selection.Append(*cabinet);
    EXPECT_TRUE(view.Shown.empty());
  }
  EXPECT_EQ(view.Shown, std::vector<int>{1});
  EXPECT_EQ(selection.NCabinetsSelected(), 4);
  EXPECT_EQ(status, "4 Objects Selected, 4 Cabinets");
  EXPECT_FALSE(selection.IsSelectionChanged());
}

// Whatever changes the list (a band taking objects in and out, a removal,
// an editor's box, a command's own steps), the summary, counts and
// editors show every member once: from the first member appended when
// objects were only appended since the last refresh, and the whole list
// once anything left it.
TEST_F(Selection, EveryChangeOfTheListShowsTheWholeSelection) {
  TCabinet* a = Single();
  TCabinet* b = Single();
  TCabinet* c = Single();
  TMappingZone* zone = Zone();
  TCluster* cluster = Cluster(2);
  TWorkingList<TZeControl3D>& list = selection.SelectedObjList();
  struct TCase {
    const char* name;
    std::function<void()> change;
    const char* summary;
    std::vector<int> shown;  // the editors' refreshes, by first member
    bool explode;            // "Explode Cluster" enabled
  };
  const TCase cases[] = {
      {"one appended", [&] { list.Add(a); }, "1 Objects Selected, 1 Cabinets", {0}, false},
      {"two more, one by one", [&] {
         list.Add(b);
         list.Add(zone);
       }, "3 Objects Selected, 2 Cabinets, 1 Zones", {1, 2}, false},
      {"one taken out", [&] { list.Remove(b); }, "2 Objects Selected, 1 Cabinets, 1 Zones", {0}, false},
      {"a band's pass: some out, others in",
       [&] {
         document.Held([&] {
           list.Remove(zone);
           list.Add(c);
           list.Add(cluster);
           list.Add(b);
         });
       },
       "4 Objects Selected, 3 Cabinets, 1 Clusters",
       {0},
       true},
      {"the last one made last again",
       [&] {
         document.Held([&] {
           list.Remove(a);
           list.Add(a);
         });
       },
       "4 Objects Selected, 3 Cabinets, 1 Clusters",
       {0},
       true},
      {"copied", [&] { document.CopyObjList().Assign(list.Snapshot()); },
       "4 Objects Copied.    4 Objects Selected, 3 Cabinets, 1 Clusters", {}, true},
      {"emptied", [&] { list.Clear(); }, "4 Objects Copied.    ", {0}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    view.Shown.clear();
    c.change();
    EXPECT_EQ(status, c.summary);
    EXPECT_EQ(view.Shown, c.shown);
    EXPECT_EQ(enabled["ExplodeClusterAction"], c.explode);
    EXPECT_FALSE(selection.IsSelectionChanged());
  }
}

TEST_F(Selection, TheBoxUnitesMembersWithVolumeOnly) {
  // A cabinet's model mesh of 1 x 1 x 1 at (2, -1, 0); a flat zone outline
  // and a cabinet without a 3D object add nothing.
  TDummy scene;
  TCabinet* cabinet = Single();
  TControl3D* object = scene.AddObject(std::make_unique<TDummy>());
  object->AddObject(std::make_unique<TControl3D>())->SetPosition({2, -1, 0});
  cabinet->GraphicalObject = object;
  TMappingZone* zone = Zone();
  BuildZoneObject(*project, *zone, scene);
  Single();
  selection.SelectAllAction();
  EXPECT_EQ(selection.SelectionBounding().Min, TPoint3D(1.5f, -1.5f, -0.5f));
  EXPECT_EQ(selection.SelectionBounding().Max, TPoint3D(2.5f, -0.5f, 0.5f));
  cabinet->GraphicalObject = nullptr;
  scene.DeleteChildren();
}

TEST_F(Selection, ClicksReplaceAddToggleOrKeepTheSelection) {
  TCabinet* a = Single();
  TCabinet* b = Single();
  TCabinet* c = Single();
  const auto click = [&](TCabinet* o, TMouseButton button, TShiftState shift) {
    selection.SelectByClick(*o, button, shift);
  };
  click(a, TMouseButton::mbLeft, TShift::ssLeft);
  EXPECT_EQ(Members(), std::vector<TZeControl3D*>{a});
  click(b, TMouseButton::mbLeft, TShift::ssLeft | TShift::ssCtrl);  // added
  EXPECT_EQ(Members(), (std::vector<TZeControl3D*>{a, b}));
  click(a, TMouseButton::mbLeft, TShift::ssLeft | TShift::ssCtrl);  // toggled off
  EXPECT_EQ(Members(), std::vector<TZeControl3D*>{b});
  EXPECT_FALSE(a->IsObjectSelected());
  click(b, TMouseButton::mbRight, TShift::ssRight | TShift::ssCtrl);  // already in: no change
  click(c, TMouseButton::mbRight, TShift::ssRight | TShift::ssCtrl);  // added
  EXPECT_EQ(Members(), (std::vector<TZeControl3D*>{b, c}));
  // Shift on a selected object keeps everything; on another one replaces.
  click(b, TMouseButton::mbLeft, TShift::ssLeft | TShift::ssShift);
  EXPECT_EQ(Members(), (std::vector<TZeControl3D*>{b, c}));
  click(a, TMouseButton::mbLeft, TShift::ssLeft);
  click(b, TMouseButton::mbLeft, TShift::ssLeft | TShift::ssCtrl);
  click(c, TMouseButton::mbLeft, TShift::ssLeft | TShift::ssCtrl);
  // A plain press on a selected one keeps all and makes it the last.
  click(a, TMouseButton::mbLeft, TShift::ssLeft);
  EXPECT_EQ(Members(), (std::vector<TZeControl3D*>{b, c, a}));
  EXPECT_EQ(selection.NCabinetsSelected(), 3);
  EXPECT_EQ(status, "3 Objects Selected, 3 Cabinets");
  click(b, TMouseButton::mbLeft, TShift::ssLeft | TShift::ssShift | TShift::ssAlt);
  EXPECT_EQ(Members().size(), 3u);
}

TEST_F(Selection, HiddenAndLockedObjectsAreSelectedByTheirCommands) {
  TDummy scene;
  TMappingZone* shown = Zone();
  TMappingZone* hidden = Zone();
  BuildZoneObject(*project, *shown, scene);
  BuildZoneObject(*project, *hidden, scene);
  hidden->GraphicalObject->SetVisible(false);
  selection.SelectAllHiddenActionExecute();
  EXPECT_EQ(Members(), std::vector<TZeControl3D*>{hidden});
  EXPECT_TRUE(ZoneShape(*hidden)->IsSelected());
  document.LockedList().Add(shown);
  selection.SelectAllLockedActionExecute();
  EXPECT_EQ(Members(), std::vector<TZeControl3D*>{shown});
  EXPECT_FALSE(hidden->IsObjectSelected());
  scene.DeleteChildren();
}

// A command on many objects is one change to the views: the list heard
// changing once, the editors shown once and the distribution read once,
// however many members; the members come in the order commands rely on.
TEST_F(Selection, ACommandOnManyObjectsIsOneChangeOfTheListAndOneRefresh) {
  std::vector<TZeControl3D*> cabinets;
  std::vector<TZeControl3D*> zones;
  for (int i = 0; i < 20; ++i) {
    cabinets.push_back(Single());
    zones.push_back(Zone());
  }
  std::vector<TZeControl3D*> all = cabinets;
  all.insert(all.end(), zones.begin(), zones.end());
  // Locked in an order of their own, which Select Locked Objects keeps.
  const std::vector<TZeControl3D*> locked(all.rbegin(), all.rend());
  document.LockedList().Add(locked);
  int listChanges = 0;
  const TSubscription listening = document.SubscribeKind(TChangeKind::ListChanged, [&](const TChange& change) {
    if ((change.Fields & ListBit::SelectedObjList) != 0) ++listChanges;
  });
  struct TCase {
    const char* name;
    std::function<void()> command;
    std::vector<TZeControl3D*> members;
    int distributions;
  };
  const TCase cases[] = {
      {"Select All", [&] { selection.SelectAllAction(); }, all, 1},
      {"Select All Cabinets", [&] { selection.SelectAllCabsAction(); }, cabinets, 0},
      {"Select Single Cabinets", [&] { selection.SelectSingleCabsAction(); }, cabinets, 0},
      {"Select Surfaces", [&] { selection.SelectZonesAction(); }, zones, 1},
      {"Select All venue Objects", [&] { selection.SelectVenueAction(); }, zones, 1},
      {"Select Hidden Objects", [&] { selection.SelectAllHiddenActionExecute(); }, all, 1},
      {"Select Locked Objects", [&] { selection.SelectAllLockedActionExecute(); }, locked, 1},
      {"a kind added", [&] { selection.SelectAll(TSelKind::Zone); }, zones, 1},
      {"emptied", [&] { selection.UnSelectAllObjects(); }, {}, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.members.empty()) {
      selection.SelectAllAction();
    } else {
      selection.UnSelectAllObjects();
    }
    listChanges = 0;
    view.Shown.clear();
    view.Distributions = 0;
    c.command();
    EXPECT_EQ(listChanges, 1);
    EXPECT_EQ(view.Shown, std::vector<int>{0});
    EXPECT_EQ(view.Distributions, c.distributions);
    EXPECT_EQ(Members(), c.members);
    EXPECT_FALSE(selection.IsSelectionChanged());
  }
}

// A row shows its object's selected flag from the channel: every change
// of a flag is heard once, whichever command made it, and a flag that
// stays as it was is not heard.
TEST_F(Selection, EveryChangeOfASelectedFlagIsHeardOnce) {
  TCabinet* a = Single();
  TCabinet* b = Single();
  std::map<TControl3D*, int> heard;
  const TSubscription listening = document.Subscribe([&heard](const TChange& change) {
    if (change.Kind == TChangeKind::Changed && (change.Fields & FieldBit::Selection) != 0)
      ++heard[change.Object.Control()];
  });
  selection.SelectByClick(*a, TMouseButton::mbLeft, TShift::ssLeft);
  selection.SelectSingleCabsAction();  // a stays selected, b joins
  EXPECT_EQ(heard, (std::map<TControl3D*, int>{{a, 1}, {b, 1}}));
  selection.UnSelectAllObjects();
  EXPECT_EQ(heard, (std::map<TControl3D*, int>{{a, 2}, {b, 2}}));
  EXPECT_FALSE(b->IsObjectSelected());
}

}  // namespace
}  // namespace lumira
