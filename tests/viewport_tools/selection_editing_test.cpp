// Copy, paste, delete, locks and duplication of the selection, with the
// kinds' builders replaced by the project's own operations.
#include "viewport_tools/selection_editing.h"

#include <gtest/gtest.h>

#include <map>

#include "document/document_fixture.h"
#include "model/zone_object.h"
#include "scene/ze_layer.h"

namespace lumira {
namespace {

class SelectionEditing : public DocumentFixture {
protected:
  SelectionEditing() {
    TSelectionView view;
    view.StatusText = [this](const std::string& text) { status = text; };
    selection.SetView(view);
    TEditingView editing;
    editing.Confirm = [this](const std::string& question) {
      asked.push_back(question);
      return answer;
    };
    editing.Enable = [this](std::string_view command, bool on) { enabled[std::string(command)] = on; };
    edit.SetView(editing);
    TKindEditing cabinets;
    cabinets.Duplicate = [this](TZeControl3D& source, TDuplicationType type, const TCopyOffsets& offsets) {
      return meshMissing ? nullptr
                         : DuplicateCabinetModel(*project, static_cast<TCabinet&>(source), type, offsets);
    };
    cabinets.Remove = [this](TZeControl3D& c) { project->RemoveCabinet(static_cast<TCabinet*>(&c)); };
    edit.SetKind(TSelKind::SingleCabinet, cabinets);
    TKindEditing zones;
    zones.Duplicate = [this](TZeControl3D& source, TDuplicationType, const TCopyOffsets&) -> TZeControl3D* {
      const auto& zone = static_cast<TMappingZone&>(source);
      return project->AddMappingZone("Copy", zone.XYZBegin(), {0, 0, 0}, 4, 3, 0.1, false,
                                     TSurfaceType::zeaRectangle, true);
    };
    zones.Remove = [this](TZeControl3D& z) { project->RemoveMappingZone(static_cast<TMappingZone*>(&z)); };
    edit.SetKind(TSelKind::Zone, zones);
    TKindEditing arrays;
    arrays.Remove = [this](TZeControl3D& a) { project->RemoveArray(static_cast<TCabArray*>(&a)); };
    edit.SetKind(TSelKind::Array, arrays);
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

  TSelection selection{document};
  TPasteState paste{document};
  TSelectionEditing edit{document, selection, paste};
  std::string status;
  std::map<std::string, bool> enabled;
  std::vector<std::string> asked;
  bool answer = true;
  bool meshMissing = false;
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
  EXPECT_EQ(asked.back(), "Delete all selected (and not locked) objects? (3)");
  EXPECT_TRUE(project->CabArrays.empty());
  EXPECT_EQ(project->Cabinets.size(), 1u);
  EXPECT_EQ(document.SelectedObjList().Snapshot(), (std::vector<TZeControl3D*>{zone, onLockedLayer}));
  EXPECT_EQ(document.CopyObjList().Snapshot(), (std::vector<TZeControl3D*>{zone, onLockedLayer}));
  EXPECT_FALSE(document.LockedList().Contains(array));
  EXPECT_TRUE(project->EventsEnabled());
  EXPECT_FALSE(document.DisableOnChange());
  onLockedLayer->SetMyLayer(nullptr);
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

}  // namespace
}  // namespace lumira
