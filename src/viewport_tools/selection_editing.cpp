#include "viewport_tools/selection_editing.h"

#include <algorithm>
#include <vector>

#include "document/bulk_edit_guard.h"
#include "document/commit.h"
#include "document/follow.h"
#include "document/object_bound.h"
#include "editing/scoped_value.h"
#include "model/added_zones_check.h"
#include "model/events_hold.h"
#include "model/zone_object.h"
#include "scene/ze_layer.h"

namespace lumira {

namespace {

// The order in which a duplication copies the kinds.
constexpr TSelKind kDuplicationOrder[] = {TSelKind::Array,    TSelKind::SingleCabinet, TSelKind::Zone,
                                          TSelKind::Ornament, TSelKind::Cluster,       TSelKind::Beam};

TBulkEditFlags DisableOnChangeOnly() {
  TBulkEditFlags flags = TBulkEditFlags::Nothing();
  flags.DisableOnChange = true;
  return flags;
}

// An object's own lock, written through the commit path; true when it
// changed.
bool CommitLock(TProjectDocument& document, TZeControl3D& object, bool locked) {
  return CommitValue(document, &object, FieldBit::Lock, locked, [&] { return object.IsLocked(); },
                     [&](bool value) { object.SetIsLocked(value); });
}

// A layer's lock: its setter passes it to the layer's objects, whose
// editors hear it with the layer's. True when it changed.
bool CommitLayerLock(TProjectDocument& document, TZeLayer& layer, bool locked) {
  if (layer.IsLocked() == locked) return false;
  const std::vector<TZeControl3D*> objects = layer.ObjListInLayer;
  if (!Commit(document, &layer, FieldBit::Lock, [&] { layer.SetIsLocked(locked); })) return false;
  for (TZeControl3D* object : objects) document.Publish({TChangeKind::Changed, object, FieldBit::Lock});
  return true;
}

// The members a delete removes: those locked neither by themselves nor by
// their layer.
int RemovableCount(const TWorkingList<TZeControl3D>& selected) {
  return static_cast<int>(
      std::count_if(selected.begin(), selected.end(), [](const TZeControl3D* m) { return !IsLockedOrLayer(*m); }));
}


}  // namespace

std::string DeleteQuestion(int removable) {
  return "Delete all selected (and not locked) objects? (" + std::to_string(removable) + ")";
}

TSelectionEditing::TSelectionEditing(const TParts& parts)
    : document_(parts.Document),
      selection_(parts.Selection),
      paste_(parts.Paste),
      commands_(parts.Commands),
      host_(parts.Host),
      builders_(parts.Builders) {
  lockedList_ = FollowLists(document_, ListBit::LockedList, [this] { LockedListNotify(); });
  copyList_ = FollowLists(document_, ListBit::CopyObjList, [this] { CopyListNotify(); });
  zones_ = document_.Subscribe([this](const TChange& change) {
    if (change.Kind == TChangeKind::Added) MappingZonesNotify();
    if (change.Kind == TChangeKind::Removing) MappingZonesNotify(change.Object.Control());
  });
}

void TSelectionEditing::LockedListNotify() const {
  const bool some = !document_.LockedList().Empty();
  for (const char* command : {"UnlockAllAction", "UnlockSelAction", "SelectAllLockedAction"}) Enable(command, some);
}

void TSelectionEditing::CopyListNotify() const { Enable("PasteAction", !document_.CopyObjList().Empty()); }

void TSelectionEditing::ModifiedWhen(bool changed) const {
  if (changed) document_.SetIsProjectModified(true);
}

// A zone leaving is still listed when it is heard. Counted without a walk
// over the zones: a paste or a delete of thousands hears each one.
void TSelectionEditing::MappingZonesNotify(const TControl3D* leaving) const {
  const std::size_t listed = document_.Project().MappingZones.size();
  const std::size_t left = dynamic_cast<const TMappingZone*>(leaving) != nullptr ? 1 : 0;
  Enable("LockAllZonesAction", listed > left);
}

// --- copy, paste, delete ---------------------------------------------------------

void TSelectionEditing::CopyActionExecute() {
  document_.CopyObjList().Assign(document_.SelectedObjList().Snapshot());
  selection_.ShowSelectionOptionsMenu(0);
  selection_.CalcSelectionBounding(0);
  copied_ = true;
}

bool TSelectionEditing::PasteActionExecute() {
  // A second paste before the first is placed would leave the first's
  // copies in the scene but out of every list.
  if (paste_.IsPasting()) return false;
  // The copied objects are gone (deleted, their layer deleted, the project
  // cleared): a paste would start a move with nothing to place.
  if (document_.CopyObjList().Empty()) return false;
  if (!RoomForCopies(document_.CopyObjList().Snapshot())) return false;
  paste_.Begin();
  CreateDuplicationObjects(document_.CopyObjList().Snapshot());
  host_.PasteFollowsMouse();
  return true;
}

TZeControl3D* TSelectionEditing::CopyOf(TZeControl3D& source, TDuplicationType type, const TCopyOffsets& offsets) {
  TZeControl3D* copy = builders_.Duplicate(source, type, offsets);
  if (copy != nullptr) selection_.Append(*copy);
  return copy;
}

bool TSelectionEditing::RoomForCopies(const std::vector<TZeControl3D*>& list) const {
  return RoomFor(document_, AdditionCopiedFrom(list));
}

bool TSelectionEditing::CreateDuplicationObjects(const std::vector<TZeControl3D*>& list) {
  const TScopedValue<bool> creating(creating_, true);
  // One pause of the workers for every copy, not one each.
  const TCalcPause pause(document_.Project());
  document_.ListaPaDuplicar().Assign(list);
  selection_.UnSelectAllObjects();
  bool complete = true;
  for (TZeControl3D* source : document_.ListaPaDuplicar().Snapshot()) {
    if (CopyOf(*source, TDuplicationType::zeaPaste, {}) == nullptr) {
      complete = false;  // a model without its mesh: the copies stop here
      break;
    }
  }
  // The copies follow the mouse inside the paste's bulk edit, aimed at
  // from their box: shown now, not when the edit ends.
  selection_.UpdateAllSelection();
  return complete;
}

void TSelectionEditing::DeleteActionExecute() {
  // During a paste Esc is the way to drop the copies.
  if (paste_.IsPasting()) return;
  const auto& selected = document_.SelectedObjList();
  if (selected.Empty()) return;
  const int removable = RemovableCount(selected);
  if (removable == 0) {
    host_.Inform(std::string(kAllSelectedLockedMessage));
    return;
  }
  if (!host_.Confirm(DeleteQuestion(removable))) return;
  {
    const TEventsHold quiet(&document_.Project());
    DeleteSelectedObjects();
  }
  document_.Project().SumAllCalculatedMaps();
}

void TSelectionEditing::DeleteSelectedObjects() {
  auto& selected = document_.SelectedObjList();
  if (RemovableCount(selected) == 0) return;
  const TBulkEditGuard deaf(document_, DisableOnChangeOnly());
  // One pause of the workers for every removal, not one each.
  const TCalcPause pause(document_.Project());
  document_.SetIsProjectModified(true);
  std::vector<TCabinet*> cabinets;
  std::vector<TMappingZone*> zones;
  std::vector<TZeControl3D*> others;
  for (TZeControl3D* member : selected) {
    if (IsLockedOrLayer(*member)) continue;
    switch (SelKindOf(*member)) {
      case TSelKind::SingleCabinet: cabinets.push_back(static_cast<TCabinet*>(member)); break;
      case TSelKind::Zone: zones.push_back(static_cast<TMappingZone*>(member)); break;
      default: others.push_back(member); break;
    }
  }
  if (!cabinets.empty()) builders_.RemoveCabinets(cabinets);
  std::vector<TZeControl3D*> removed(cabinets.begin(), cabinets.end());
  for (auto it = others.rbegin(); it != others.rend(); ++it) {
    // A member may have gone with one removed before it (its group).
    if (!selected.Contains(*it)) continue;
    removed.push_back(*it);
    builders_.Remove(**it);
  }
  if (!zones.empty()) builders_.RemoveZones(zones);
  removed.insert(removed.end(), zones.begin(), zones.end());
  // The removal hook has purged them already when the builders free them
  // through the project; the lists never keep a removed object either way
  // (only the addresses are looked up).
  for (TWorkingList<TZeControl3D>* list : {&selected, &document_.CopyObjList()}) list->Remove(removed);
  host_.ShowMemoryInfo();
}

// --- locks ------------------------------------------------------------------------
// Each lock command is one commit of all the objects it locks or unlocks:
// the workers pause once, and the frames of those objects alone hear it.

void TSelectionEditing::LockSelected() {
  const TCommandCommit command(document_);
  bool changed = false;
  for (TZeControl3D* member : document_.SelectedObjList().Snapshot()) {
    if (SelKindOf(*member) == TSelKind::None) continue;
    changed |= CommitLock(document_, *member, true);
    document_.LockedList().Add(member);
  }
  ModifiedWhen(changed);
}

void TSelectionEditing::LockAllZones() {
  const TCommandCommit command(document_);
  bool changed = false;
  for (const auto& zone : document_.Project().MappingZones) {
    changed |= CommitLock(document_, *zone, true);
    document_.LockedList().Add(zone.get());
  }
  ModifiedWhen(changed);
}

void TSelectionEditing::UnLockSelected() {
  const TCommandCommit command(document_);
  const std::vector<TZeControl3D*> members = document_.SelectedObjList().Snapshot();
  bool changed = false;
  for (TZeControl3D* member : members) {
    if (SelKindOf(*member) != TSelKind::None) changed |= CommitLock(document_, *member, false);
  }
  document_.LockedList().Remove(members);
  ModifiedWhen(changed);
}

void TSelectionEditing::UnLockAll() {
  const TCommandCommit command(document_);
  bool changed = false;
  for (const auto& layer : document_.Layers().Items()) changed |= CommitLayerLock(document_, *layer, false);
  for (TZeControl3D* object : document_.LockedList().Snapshot()) changed |= CommitLock(document_, *object, false);
  document_.LockedList().Clear();
  ModifiedWhen(changed);
}

// --- duplication -----------------------------------------------------------------

void TSelectionEditing::DuplicateSelected(TDuplicationType type, const TCopyOffsets& offsets) {
  if (paste_.IsPasting()) return;
  if (!host_.CheckIfAddingOnInvisibleLayer()) return;
  const auto& source = type == TDuplicationType::zeaPaste ? document_.CopyObjList() : document_.SelectedObjList();
  if (source.Empty() || !RoomForCopies(source.Snapshot())) return;
  {
    TBulkEditFlags held;
    held.AllowRendering.reset();
    const TBulkEditGuard bulk(document_, held);
    const TCalcPause pause(document_.Project());
    TAddedZonesCheck zonesMemory(document_.Project());
    document_.ListaPaDuplicar().Assign(source.Snapshot());
    selection_.UnSelectAllObjects();
    const std::vector<TZeControl3D*> list = document_.ListaPaDuplicar().Snapshot();
    for (const TSelKind kind : kDuplicationOrder) {
      for (TZeControl3D* object : list) {
        // A copy that cannot be made ends its kind, as its builder would.
        if (SelKindOf(*object) == kind && CopyOf(*object, type, offsets) == nullptr) break;
      }
    }
    zonesMemory.Check();
  }
  RecalcAfterBulkEdit(document_.Project());
  host_.ShowMemoryInfo();
}

void TSelectionEditing::DuplicateArraySymYBClick() {
  if (paste_.IsPasting()) return;
  std::vector<TZeControl3D*> arrays = document_.SelectedObjList().Snapshot();
  std::erase_if(arrays, [](const TZeControl3D* object) { return SelKindOf(*object) != TSelKind::Array; });
  if (!RoomForCopies(arrays)) return;
  const TCalcPause pause(document_.Project());
  for (TZeControl3D* object : arrays) {
    if (CopyOf(*object, TDuplicationType::zeaDupYsym, {}) == nullptr) break;
  }
  host_.ShowMemoryInfo();
}

// --- move and rotate ----------------------------------------------------------------

void TSelectionEditing::MoveAndRotate(const TRigidOffsets& offsets) {
  const std::vector<TZeControl3D*> members = document_.SelectedObjList().Snapshot();
  lumira::MoveAndRotate(document_, members, offsets,
                        [this](TZeControl3D& object) { builders_.ShowPlaced(object); });
}

}  // namespace lumira
