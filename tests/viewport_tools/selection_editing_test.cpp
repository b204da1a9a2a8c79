// Copy, paste, delete, locks and duplication of the selection, with the
// kinds' builders replaced by the project's own operations; the lock
// commands follow the locked list and the zones whatever changed them.
#include "viewport_tools/selection_editing.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "document/bulk_edit_guard.h"
#include "document/commit.h"
#include "document/layer_list.h"
#include "document/object_bound.h"
#include "document/document_fixture.h"
#include "model/zone_object.h"
#include "platform/headless_dialogs.h"
#include "platform/memory_service.h"
#include "platform/service_registry.h"
#include "scene/ze_layer.h"
#include "support/fill_to_bound.h"
#include "viewport_tools/tool_fakes.h"

namespace lumira {
namespace {

class SelectionEditing : public DocumentFixture {
protected:
  // The copy of `source` a duplication of it alone makes.
  TZeControl3D* CopyOf(TZeControl3D* source, TDuplicationType type, const TCopyOffsets& offsets) {
    Select({source});
    edit.DuplicateSelected(type, offsets);
    EXPECT_EQ(document.SelectedObjList().Count(), 1);
    TZeControl3D* copy = document.SelectedObjList().Last();
    EXPECT_NE(copy, source);
    return copy;
  }
  void Select(std::initializer_list<TZeControl3D*> objects) {
    selection.UnSelectAllObjects();
    for (TZeControl3D* object : objects) selection.Append(*object);
    selection.UpdateAllSelection();
  }
  void ExpectFlagsBack() const {
    EXPECT_FALSE(project->DontSumAllMaps.load());
    EXPECT_FALSE(project->DontCalcMICS.load());
    EXPECT_TRUE(project->CalcHitPointEnabled);
    EXPECT_TRUE(project->AllowRendering.load());
    EXPECT_TRUE(project->EventsEnabled());
    EXPECT_FALSE(document.DisableOnChange());
  }

  test::TProjectBuilders builders{*project};
  test::TSelectionRig rig{document, builders};
  TSelection& selection = rig.selection;
  TPasteState& paste = rig.paste;
  TSelectionEditing& edit = rig.edit;
  std::string& status = rig.view.Status;
  std::map<std::string, bool>& enabled = rig.commands.Enabled;
  std::vector<std::string>& asked = rig.host.Asked;
  bool& answer = rig.host.Answer;
  bool& meshMissing = builders.MeshMissing;
  std::vector<TZeControl3D*>& placed = builders.Placed;
};

TEST_F(SelectionEditing, CopyCountsAndEachPasteMakesItsOwnCopiesUntilReleased) {
  document.SetDisableOnChange(false);
  TCabinet* a = Single();
  TCabinet* b = Single();
  TMappingZone* zone = Zone();
  Select({a, b, zone});
  edit.CopyActionExecute();
  EXPECT_EQ(status.rfind("3 Objects Copied.    ", 0), 0u) << status;
  EXPECT_TRUE(enabled["PasteAction"]);
  EXPECT_TRUE(edit.PasteActionExecute());
  EXPECT_TRUE(paste.IsPasting());
  // A second paste, Delete and a duplication wait for the first to be placed.
  EXPECT_FALSE(edit.PasteActionExecute());
  edit.DeleteActionExecute();
  edit.DuplicateSelected(TDuplicationType::zeaDupOffset, {1, 0, 0});
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(project->Cabinets.size(), 4u);
  EXPECT_EQ(document.SelectedObjList().Count(), 3);
  EXPECT_FALSE(document.SelectedObjList().Contains(a));
  paste.End();
  ExpectFlagsBack();
  EXPECT_TRUE(edit.PasteActionExecute());
  paste.End();
  EXPECT_EQ(project->Cabinets.size(), 6u);
  EXPECT_EQ(project->MappingZones.size(), 3u);
  EXPECT_EQ(document.CopyObjList().Snapshot(), (std::vector<TZeControl3D*>{a, b, zone}));
}

TEST_F(SelectionEditing, ACopyThatCannotBeMadeStopsThePasteWithEveryFlagBack) {
  document.SetDisableOnChange(false);
  Select({Single(), Single()});
  edit.CopyActionExecute();
  meshMissing = true;
  EXPECT_FALSE(edit.CreateDuplicationObjects(document.CopyObjList().Snapshot()));
  EXPECT_FALSE(edit.CreatingDuplication());
  EXPECT_EQ(project->Cabinets.size(), 2u);
  meshMissing = false;
  EXPECT_TRUE(edit.PasteActionExecute());
  paste.End();
  EXPECT_EQ(project->Cabinets.size(), 4u);
  ExpectFlagsBack();
}

TEST_F(SelectionEditing, DeleteSparesLockedMembersWhicheverLockHoldsThem) {
  document.SetDisableOnChange(false);
  TMappingZone* zone = Zone();
  TCabArray* array = FlownArray(2);
  TCabinet* onLockedLayer = Single();
  TZeLayer layer;
  onLockedLayer->SetMyLayer(&layer);
  layer.SetIsLocked(true);
  Select({zone, array, onLockedLayer});
  edit.LockSelected();
  zone->SetIsLocked(true);
  array->SetIsLocked(false);
  onLockedLayer->SetIsLocked(false);
  edit.CopyActionExecute();
  answer = false;
  edit.DeleteActionExecute();
  EXPECT_EQ(project->CabArrays.size(), 1u);
  answer = true;
  edit.DeleteActionExecute();
  // It counts what it removes: the array alone.
  EXPECT_EQ(asked.back(), "Delete all selected (and not locked) objects? (1)");
  EXPECT_TRUE(project->CabArrays.empty());
  EXPECT_EQ(project->Cabinets.size(), 1u);
  EXPECT_EQ(document.SelectedObjList().Snapshot(), (std::vector<TZeControl3D*>{zone, onLockedLayer}));
  EXPECT_EQ(document.CopyObjList().Snapshot(), (std::vector<TZeControl3D*>{zone, onLockedLayer}));
  EXPECT_FALSE(document.LockedList().Contains(array));
  EXPECT_TRUE(project->EventsEnabled());
  EXPECT_FALSE(document.DisableOnChange());
  onLockedLayer->SetMyLayer(nullptr);
}

// Copy and Delete of many members are one refresh each: the level
// distribution of the selected zones is shown once, and the single
// cabinets leave the project together, as do the zones (one pause of the
// workers each).
TEST_F(SelectionEditing, CopyAndDeleteOfManyMembersAreOneRefreshEach) {
  document.SetDisableOnChange(false);
  std::vector<TZeControl3D*> members;
  for (int i = 0; i < 3; ++i) members.push_back(Single());
  for (int i = 0; i < 3; ++i) members.push_back(Zone());
  selection.UnSelectAllObjects();
  for (TZeControl3D* member : members) selection.Append(*member);
  const int distributions = rig.view.Distributions;
  edit.CopyActionExecute();
  EXPECT_EQ(rig.view.Distributions, distributions + 1);
  // A duplication selects its copies one by one under one bulk edit: the
  // emptied selection's distribution, then the copies' once.
  edit.DuplicateSelected(TDuplicationType::zeaDupOffset, {1, 0, 0});
  EXPECT_EQ(document.SelectedObjList().Count(), 6);
  EXPECT_EQ(rig.view.Distributions, distributions + 3);
  answer = true;
  edit.DeleteActionExecute();
  EXPECT_EQ(builders.Removals, 2);  // the cabinets, then the zones
  EXPECT_EQ(project->Cabinets.size(), 3u);  // the sources stay
  EXPECT_EQ(project->MappingZones.size(), 3u);
  EXPECT_TRUE(document.SelectedObjList().Empty());
  EXPECT_EQ(document.CopyObjList().Count(), 6);
}

// A selection locked whole, by the objects' own locks or their layer's:
// Delete says so, asks nothing, removes nothing and leaves the project as
// it was; the keys' and the developer's deletion do nothing either.
TEST_F(SelectionEditing, ADeleteOfASelectionLockedWholeSaysSoAndChangesNothing) {
  document.SetDisableOnChange(false);
  TMappingZone* zone = Zone();
  TCabinet* onLockedLayer = Single();
  TZeLayer layer;
  onLockedLayer->SetMyLayer(&layer);
  layer.SetIsLocked(true);
  onLockedLayer->SetIsLocked(false);
  zone->SetIsLocked(true);
  Select({zone, onLockedLayer});
  document.SetIsProjectModified(false);
  edit.DeleteActionExecute();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(rig.host.Told, (std::vector<std::string>{"All selected objects are Locked. Cannot be Deleted"}));
  edit.DeleteSelectedObjects();
  EXPECT_EQ(project->Cabinets.size(), 1u);
  EXPECT_EQ(project->MappingZones.size(), 1u);
  EXPECT_EQ(document.SelectedObjList().Count(), 2);
  EXPECT_FALSE(document.IsProjectModified());
  onLockedLayer->SetMyLayer(nullptr);
}

// Paste follows the copy list, which keeps the objects copied: once they
// are all gone (deleted, or the project cleared) Paste is disabled, a
// paste asked for anyway starts nothing, and the status no longer counts
// objects copied.
TEST_F(SelectionEditing, PasteFollowsTheCopyListAndNeverStartsWithNothingToPaste) {
  document.SetDisableOnChange(false);
  TCabinet* a = Single();
  TCabinet* b = Single();
  Select({a, b});
  edit.CopyActionExecute();
  EXPECT_TRUE(enabled["PasteAction"]);
  Select({b});
  edit.DeleteSelectedObjects();
  EXPECT_TRUE(enabled["PasteAction"]);  // a is still there to paste
  EXPECT_EQ(status.rfind("1 Objects Copied.    ", 0), 0u) << status;
  Select({a});
  edit.DeleteSelectedObjects();
  EXPECT_TRUE(document.CopyObjList().Empty());
  EXPECT_FALSE(enabled["PasteAction"]);
  EXPECT_EQ(status.find("Copied"), std::string::npos) << status;
  EXPECT_FALSE(edit.PasteActionExecute());
  EXPECT_FALSE(paste.IsPasting());
  Select({Single()});
  edit.CopyActionExecute();
  EXPECT_TRUE(enabled["PasteAction"]);
  document.ClearWorkingLists();  // a project cleared
  EXPECT_FALSE(enabled["PasteAction"]);
  EXPECT_EQ(status.find("Copied"), std::string::npos) << status;
}

// Each lock command marks the project modified when it changed a lock,
// and leaves it as it was when it changed none.
TEST_F(SelectionEditing, EachLockCommandThatChangesALockMarksTheProject) {
  TCabinet* cabinet = Single();
  TMappingZone* zone = Zone();
  TZeLayer& layer = document.Layers().GlobalLayer();
  const struct {
    const char* name;
    std::function<void()> setUp;
    std::function<void()> command;
  } cases[] = {
      {"Lock", [&] { Select({cabinet}); }, [&] { edit.LockSelected(); }},
      {"Lock All Surfaces", [] {}, [&] { edit.LockAllZones(); }},
      {"Unlock", [&] { Select({cabinet, zone}); }, [&] { edit.UnLockSelected(); }},
      {"Unlock All (a layer)", [&] { layer.SetIsLocked(true); }, [&] { edit.UnLockAll(); }},
      {"Unlock All (an object)", [&] { Select({zone}); edit.LockSelected(); }, [&] { edit.UnLockAll(); }},
  };
  for (const auto& c : cases) {
    c.setUp();
    for (const bool changes : {true, false}) {
      document.SetIsProjectModified(false);
      c.command();
      EXPECT_EQ(document.IsProjectModified(), changes) << c.name << (changes ? "" : " again");
    }
  }
}

TEST_F(SelectionEditing, LocksFollowTheSelectionTheZonesAndTheLayers) {
  TCabinet* cabinet = Single();
  TMappingZone* zone = Zone();
  Select({cabinet});
  edit.LockSelected();
  EXPECT_TRUE(cabinet->IsLocked());
  EXPECT_TRUE(enabled["UnlockAllAction"]);
  edit.LockAllZones();
  EXPECT_TRUE(zone->IsLocked());
  EXPECT_EQ(document.LockedList().Count(), 2);
  edit.UnLockSelected();
  EXPECT_FALSE(cabinet->IsLocked());
  EXPECT_EQ(document.LockedList().Snapshot(), (std::vector<TZeControl3D*>{zone}));
  document.Layers().GlobalLayer().SetIsLocked(true);
  edit.UnLockAll();
  EXPECT_FALSE(document.Layers().GlobalLayer().IsLocked());
  EXPECT_FALSE(zone->IsLocked());
  EXPECT_TRUE(document.LockedList().Empty());
  EXPECT_FALSE(enabled["UnlockAllAction"]);
}

// "Unlock", "Unlock All" and "Select Locked Objects" follow the locked
// list, whatever fills it: a layer's lock and a project opened with a
// locked layer add to it directly, a load heard once at its end.
TEST_F(SelectionEditing, TheUnlockCommandsFollowTheLockedListWhateverFillsIt) {
  TCabinet* cabinet = Single();
  const auto expectUnlocks = [this](bool on) {
    for (const char* command : {"UnlockAllAction", "UnlockSelAction", "SelectAllLockedAction"})
      EXPECT_EQ(enabled[command], on) << command;
  };
  document.LockedList().Add(cabinet);
  expectUnlocks(true);
  document.ClearWorkingLists();
  expectUnlocks(false);
  {
    const TBulkEditGuard load(document);
    document.LockedList().Add(cabinet);
    expectUnlocks(false);
  }
  expectUnlocks(true);
}

// "Lock All Surfaces" while the project has a zone: the last zone's
// removal turns it off although the zone is still listed when it is heard.
TEST_F(SelectionEditing, LockAllSurfacesFollowsTheZones) {
  TMappingZone* zone = Zone();
  PublishAdded(document, zone);
  EXPECT_TRUE(enabled["LockAllZonesAction"]);
  project->RemoveCabinet(Single());  // another kind leaving leaves it on
  EXPECT_TRUE(enabled["LockAllZonesAction"]);
  project->RemoveMappingZone(zone);
  EXPECT_FALSE(enabled["LockAllZonesAction"]);
}

// Every lock reaches the editors through the channel: an object's own,
// and a layer's with each of its objects.
TEST_F(SelectionEditing, LocksAreHeardOnTheObjectsTheyChange) {
  TCabinet* cabinet = Single();
  TMappingZone* zone = Zone();
  TZeLayer& layer = document.Layers().GlobalLayer();
  layer.ObjListInLayer.push_back(zone);
  std::vector<TObjectRef> heard;
  const TSubscription listening = document.Subscribe([&heard](const TChange& change) {
    if (change.Kind == TChangeKind::Changed && change.Fields == FieldBit::Lock) heard.push_back(change.Object);
  });
  Select({cabinet});
  edit.LockSelected();
  edit.LockSelected();  // locked already: nothing to hear
  EXPECT_EQ(heard, (std::vector<TObjectRef>{cabinet}));
  layer.SetIsLocked(true);
  heard.clear();
  edit.UnLockAll();
  EXPECT_EQ(heard, (std::vector<TObjectRef>{&layer, zone, cabinet}));
  std::erase(layer.ObjListInLayer, zone);
}

TEST_F(SelectionEditing, DuplicationWithOffsetsStepsFromTheLatestCopies) {
  document.SetDisableOnChange(false);
  TCabinet* cabinet = Single();
  cabinet->SetPosition({2, -1, 3});
  cabinet->SetRotationAngle({0, 20, 5});
  Select({cabinet});
  const TCopyOffsets offsets{1, 2, 0.5, 0, 10};
  edit.DuplicateSelected(TDuplicationType::zeaDupOffset, offsets);
  auto* copy = static_cast<TCabinet*>(document.SelectedObjList().Last());
  ASSERT_NE(copy, cabinet);
  EXPECT_EQ(copy->Position(), TPoint3D(3, -3, 3.5f));
  EXPECT_FLOAT_EQ(copy->RotationAngle().Y, 10);
  edit.DuplicateSelected(TDuplicationType::zeaDupOffset, offsets);
  copy = static_cast<TCabinet*>(document.SelectedObjList().Last());
  EXPECT_EQ(copy->Position(), TPoint3D(4, -5, 4));
  EXPECT_FLOAT_EQ(copy->RotationAngle().Y, 0);
  EXPECT_EQ(document.SelectedObjList().Count(), 1);
  ExpectFlagsBack();
}

// One offset of 1 m up and 10 degrees of direction: every kind rises by
// 1 m; cabinets and arrays turn one way, clusters, columns and ornaments
// the other; an array's tilt grows by the tilt offset.
TEST_F(SelectionEditing, EveryKindRisesByTheHeightOffsetAndTurnsItsOwnWayByTheDirection) {
  document.SetDisableOnChange(false);
  const TCopyOffsets offsets{0, 1, 0, 4, 10};
  const std::vector<TZeControl3D*> sources = {Single(), FlownArray(2), Cluster(2), Column(), Ornament()};
  const float turns[] = {-10, -10, 10, 10, 10};
  for (std::size_t i = 0; i < sources.size(); ++i) {
    TZeControl3D* source = sources[i];
    source->SetPosition({1, -2, 3});
    source->SetRotationAngle({0, 30, 0});
    TZeControl3D* copy = CopyOf(source, TDuplicationType::zeaDupOffset, offsets);
    ASSERT_EQ(SelKindOf(*copy), SelKindOf(*source)) << i;
    EXPECT_NEAR(copy->Position().Y, -3, 1e-5) << i;
    EXPECT_NEAR(copy->Position().X, 1, 1e-5) << i;
    EXPECT_NEAR(copy->RotationAngle().Y, 30 + turns[i], 1e-4) << i;
  }
  EXPECT_NEAR(static_cast<TCabArray&>(*project->CabArrays.back()).Tilt(),
              static_cast<TCabArray*>(sources[1])->Tilt() + 4, 1e-4);
  EXPECT_EQ(project->NClusters(), 2);
  EXPECT_EQ(project->NBeamSteerings(), 2);
  ExpectFlagsBack();
}

// A mirror about X puts the copy across the plane Z = 0 through the
// rotation centre, about Y across X = 0, each kind's angles mirrored.
TEST_F(SelectionEditing, MirrorsTakeEveryKindAcrossThePlaneAndMirrorItsDirection) {
  document.SetDisableOnChange(false);
  TCluster* cluster = Cluster(2);
  cluster->SetPosition({2, -1, 3});
  cluster->SetRotationAngle({0, 25, 0});
  TZeControl3D* copy = CopyOf(cluster, TDuplicationType::zeaDupXsym, {});
  EXPECT_NEAR(copy->Position().Z, -3 - 2 * cluster->RotationCenter().Z, 1e-5);
  EXPECT_NEAR(copy->RotationAngle().Y, -25, 1e-4);
  TCabArray* array = FlownArray(2);
  array->SetPosition({4, -6, 1});
  array->SetRotationAngle({0, 20, 0});
  copy = CopyOf(array, TDuplicationType::zeaDupYsym, {});
  EXPECT_NEAR(copy->Position().X, -4 - 2 * array->RotationCenter().X, 1e-5);
  EXPECT_NEAR(copy->Position().Y, -6, 1e-5);
  EXPECT_NEAR(copy->RotationAngle().Y, 160, 1e-4);
  copy = CopyOf(array, TDuplicationType::zeaDupXsym, {});
  EXPECT_NEAR(copy->Position().Z, -1 - 2 * array->RotationCenter().Z, 1e-5);
  EXPECT_NEAR(copy->RotationAngle().Y, -20, 1e-4);
  TOrnament* ornament = Ornament();
  ornament->SetPosition({1, 0, 2});
  ornament->SetRotationAngle({5, 30, 7});
  copy = CopyOf(ornament, TDuplicationType::zeaDupXsym, {});
  EXPECT_EQ(copy->RotationAngle(), TPoint3D(-5, -30, 7));
  copy = CopyOf(ornament, TDuplicationType::zeaDupYsym, {});
  EXPECT_EQ(copy->RotationAngle(), TPoint3D(5, 150, 7));
  ExpectFlagsBack();
}

// The arrays' own mirror button keeps the sources selected beside their
// copies and copies nothing else.
TEST_F(SelectionEditing, TheArrayMirrorButtonLeavesTheSourcesSelectedBesideTheirCopies) {
  document.SetDisableOnChange(false);
  TCabArray* array = FlownArray(2);
  array->SetPosition({3, -4, 0});
  TCluster* cluster = Cluster(2);
  Select({array, cluster});
  edit.DuplicateArraySymYBClick();
  EXPECT_EQ(project->NCabArrays(), 2);
  EXPECT_EQ(project->NClusters(), 1);
  EXPECT_EQ(document.SelectedObjList().Count(), 3);
  EXPECT_TRUE(document.SelectedObjList().Contains(array));
  EXPECT_EQ(selection.NArraysSelected(), 2);
}

// Exact class names: a column is copied once, as a column, never as a
// cluster too; a paste copies every kind in place.
TEST_F(SelectionEditing, AClusterAndAColumnAreEachCopiedOnceAndPastesCopyEveryKind) {
  document.SetDisableOnChange(false);
  TCluster* cluster = Cluster(2);
  TBeamContainer* column = Column();
  Select({cluster, column});
  edit.DuplicateSelected(TDuplicationType::zeaDupOffset, {1, 0, 0});
  EXPECT_EQ(project->NClusters(), 2);
  EXPECT_EQ(project->NBeamSteerings(), 2);
  EXPECT_EQ(selection.NClustersSelected(), 1);
  EXPECT_EQ(selection.NBeamsSelected(), 1);
  TCabArray* array = FlownArray(3);
  TOrnament* ornament = Ornament();
  array->SetPosition({0, -5, 2});
  Select({array, ornament, cluster});
  edit.CopyActionExecute();
  ASSERT_TRUE(edit.PasteActionExecute());
  paste.End();
  EXPECT_EQ(project->NCabArrays(), 2);
  EXPECT_EQ(project->NOrnaments(), 2);
  EXPECT_EQ(project->NClusters(), 3);
  const auto* arrayCopy = static_cast<const TCabArray*>(project->CabArrays.back().get());
  EXPECT_EQ(arrayCopy->Position(), array->Position());
  EXPECT_EQ(arrayCopy->NCabinets(), 3);
  EXPECT_EQ(document.SelectedObjList().Count(), 3);
  EXPECT_FALSE(document.SelectedObjList().Contains(array));
  ExpectFlagsBack();
}

// Move and rotate shows each member as its kind says; locked members stay.
TEST_F(SelectionEditing, MoveAndRotateShowsEveryUnlockedMemberByItsKind) {
  TCluster* left = Cluster(2);
  TBeamContainer* right = Column();
  TCluster* locked = Cluster(2);
  right->SetPosition({10, 0, 0});
  locked->SetPosition({5, 0, 0});
  locked->SetIsLocked(true);
  Select({left, right, locked});
  edit.MoveAndRotate({{0, 0, 0}, {0, 180, 0}});
  EXPECT_NEAR(left->Position().X, 10, 1e-4);
  EXPECT_NEAR(right->Position().X, 0, 1e-4);
  EXPECT_NEAR(locked->Position().X, 5, 1e-4);
  EXPECT_EQ(placed, (std::vector<TZeControl3D*>{left, right}));
}

// Near the bounds every way of copying the selection refuses copies that
// would pass one, says the count and the bound, and copies nothing: an
// array's four objects where three fit, a column where the project holds
// the 255 its file keeps, a polygon zone past the outline points of the
// project. A copy that fits is made.
TEST_F(SelectionEditing, CopiesThatWouldPassTheBoundAreRefusedWhole) {
  THeadlessDialogs dialogs;
  TScopedDialogs scoped(dialogs);
  document.SetDisableOnChange(false);
  TCabinet* single = Single();
  TCabArray* array = FlownArray(2);  // itself, its frame and two cabinets
  TBeamContainer* column = nullptr;  // without cabinets: its copy fits the objects' room
  const auto model = CabModel();
  while (project->NBeamSteerings() < kMostColumns) {
    column =
        project->AddBeamSteering(std::make_unique<TBeamContainer>(space, *project, model, TCabPlacement::zeaVertical));
  }
  ASSERT_LE(ObjectsOf(*column), 3);
  TMappingZone* polygon = Zone();
  polygon->SurfaceType = TSurfaceType::zeaPolygon;
  polygon->PolygonPoints = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  TMappingZone* outline = Zone();
  outline->SurfaceType = TSurfaceType::zeaPolygon;
  outline->PolygonPoints.resize(kMostProjectOutlinePoints - 5);
  test::FillToBound(document, 3);
  const int64_t before = ObjectsIn(document);
  struct Path {
    const char* name;
    std::function<void()> add;
    bool copiesColumns = true;
  };
  const std::vector<Path> paths = {
      {"duplicate", [&] { edit.DuplicateSelected(TDuplicationType::zeaDupOffset, {1, 0, 0}); }},
      {"mirror", [&] { edit.DuplicateSelected(TDuplicationType::zeaDupYsym, {}); }},
      {"mirror arrays", [&] { edit.DuplicateArraySymYBClick(); }, false},
      {"paste",
       [&] {
         edit.CopyActionExecute();
         EXPECT_FALSE(edit.PasteActionExecute());
         EXPECT_FALSE(paste.IsPasting());
       }},
      {"alt-drag",
       [&] {
         const TShiftState alt = TShift::ssLeft | TShift::ssAlt;
         rig.drag.AltDragDuplicate(alt, {10, 10}, {0, 0}, {{0, 0, 0}, {0, 0, 1}});
         EXPECT_FALSE(rig.drag.DuplicationCreated());
       }},
  };
  struct Source {
    TZeControl3D* selected;
    const char* refusal;
  };
  const std::vector<Source> sources = {
      {array, "12001 objects are more than the 12000 a project may hold"},
      {column, "256 beam-steering columns are more than the 255 a project may hold"},
      {polygon, "50001 outline points are more than the 50000 a project may hold"},
  };
  for (const Source& source : sources) {
    for (const Path& path : paths) {
      if (source.selected == column && !path.copiesColumns) continue;
      if (source.selected == polygon && std::string_view(path.name) == "mirror arrays") continue;
      SCOPED_TRACE(std::string(path.name) + " " + source.refusal);
      Select({source.selected});
      dialogs.Clear();
      path.add();
      EXPECT_EQ(ObjectsIn(document), before);
      EXPECT_EQ(project->NBeamSteerings(), kMostColumns);
      ASSERT_EQ(dialogs.CallCount(), 1u);
      EXPECT_EQ(dialogs.Calls()[0].text, source.refusal);
      EXPECT_TRUE(document.SelectedObjList().Contains(source.selected));
    }
  }
  Select({single});
  dialogs.Clear();
  edit.DuplicateSelected(TDuplicationType::zeaDupOffset, {1, 0, 0});
  EXPECT_EQ(ObjectsIn(document), before + 1);
  EXPECT_EQ(dialogs.CallCount(), 0u);
}

// Each zone's copy weighed every map of the project again: a duplication
// of thousands of zones took seconds. The copies are weighed together,
// once, and a shortage still warns and makes the cells coarser.
TEST_F(SelectionEditing, ADuplicationOfZonesWeighsTheirMemoryOnce) {
  THeadlessDialogs dialogs;
  TScopedDialogs scopedDialogs(dialogs);
  auto memory = std::make_shared<ScriptedMemoryService>();
  ScopedService<IMemoryService> scopedMemory(memory);
  memory->system = ScriptedMemoryService::kSixteenGB;
  project->RefreshMemoryStatus();
  Single();  // the maps of its zones take the memory
  std::vector<TMappingZone*> zones;
  for (int i = 0; i < 5; ++i) zones.push_back(Zone());
  struct Case {
    const char* name;
    int64_t availableMB;
    std::size_t warnings;
  };
  for (const Case& c : {Case{"room", 8000, 0}, Case{"no room", 0, 1}}) {
    SCOPED_TRACE(c.name);
    memory->SetAvailableMB(static_cast<double>(c.availableMB));
    project->RefreshMemoryStatus();
    const double cell = space.PixelToMeters();
    const int queries = memory->systemQueries;
    const std::size_t warned = dialogs.CallCount();
    selection.UnSelectAllObjects();
    for (TMappingZone* zone : zones) selection.Append(*zone);
    edit.DuplicateSelected(TDuplicationType::zeaDupOffset, {1, 0, 0});
    EXPECT_EQ(document.SelectedObjList().Count(), 5);
    EXPECT_EQ(memory->systemQueries, queries + 1);
    EXPECT_EQ(dialogs.CallCount(), warned + c.warnings);
    EXPECT_EQ(space.PixelToMeters() > cell, c.warnings > 0);
  }
  EXPECT_EQ(project->MappingZones.size(), 15u);
}

}  // namespace
}  // namespace lumira
