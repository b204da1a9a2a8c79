#include "viewport_tools/selection_editing.h"

#include "document/bulk_edit_guard.h"
#include "document/editor_frame.h"
#include "document/object_editor.h"
#include "editing/scoped_value.h"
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

}  // namespace

std::string DeleteQuestion(int members) {
  return "Delete all selected (and not locked) objects? (" + std::to_string(members) + ")";
}

TSelectionEditing::TSelectionEditing(TProjectDocument& document, TSelection& selection, TPasteState& paste)
    : document_(document), selection_(selection), paste_(paste) {}

void TSelectionEditing::Enable(std::string_view command, bool enabled) const {
  if (view_.Enable) view_.Enable(command, enabled);
}

// --- copy, paste, delete ---------------------------------------------------------

void TSelectionEditing::CopyActionExecute() {
  document_.CopyObjList().Assign(document_.SelectedObjList().Snapshot());
  selection_.ShowSelectionOptionsMenu(0);
  selection_.CalcSelectionBounding(0);
  Enable("PasteAction", !document_.CopyObjList().Empty());
  copied_ = true;
}

bool TSelectionEditing::PasteActionExecute() {
  // A second paste before the first is placed would leave the first's
  // copies in the scene but out of every list.
  if (paste_.IsPasting()) return false;
  paste_.Begin();
  CreateDuplicationObjects(document_.CopyObjList().Snapshot());
  if (view_.AimRayAtSelection) view_.AimRayAtSelection();
  return true;
}

TZeControl3D* TSelectionEditing::CopyOf(TZeControl3D& source, TDuplicationType type, const TCopyOffsets& offsets) {
  const TKindEditing& kind = Kind(source);
  if (!kind.Duplicate) return nullptr;
  TZeControl3D* copy = kind.Duplicate(source, type, offsets);
  if (copy != nullptr) selection_.Append(*copy);
  return copy;
}

bool TSelectionEditing::CreateDuplicationObjects(const std::vector<TZeControl3D*>& list) {
  const TScopedValue<bool> creating(creating_, true);
  document_.ListaPaDuplicar().Assign(list);
  selection_.UnSelectAllObjects();
  bool complete = true;
  for (TZeControl3D* source : document_.ListaPaDuplicar().Snapshot()) {
    if (Kind(*source).Duplicate && CopyOf(*source, TDuplicationType::zeaPaste, {}) == nullptr) {
      complete = false;  // a model without its mesh: the copies stop here
      break;
    }
  }
  selection_.UpdateAllSelection();
  return complete;
}

void TSelectionEditing::DeleteActionExecute() {
  // During a paste Esc is the way to drop the copies.
  if (paste_.IsPasting()) return;
  const int members = document_.SelectedObjList().Count();
  if (members == 0) return;
  if (view_.Confirm && !view_.Confirm(DeleteQuestion(members))) return;
  {
    const TEventsHold quiet(&document_.Project());
    DeleteSelectedObjects();
  }
  document_.Project().SumAllCalculatedMaps();
}

void TSelectionEditing::DeleteSelectedObjects() {
  const TBulkEditGuard deaf(document_, DisableOnChangeOnly());
  document_.SetIsProjectModified(true);
  auto& selected = document_.SelectedObjList();
  std::vector<TZeControl3D*> removed;
  const auto remove = [this, &removed](TZeControl3D& object) {
    const TKindEditing& kind = Kind(object);
    if (!kind.Remove || IsLockedOrLayer(object)) return;
    removed.push_back(&object);
    kind.Remove(object);
  };
  for (TZeControl3D* member : selected.Snapshot())
    if (SelKindOf(*member) == TSelKind::SingleCabinet) remove(*member);
  std::vector<TZeControl3D*> rest = selected.Snapshot();
  for (auto it = rest.rbegin(); it != rest.rend(); ++it) {
    // A member may have gone with one removed before it (its group).
    if (selected.Contains(*it) && SelKindOf(**it) != TSelKind::SingleCabinet) remove(**it);
  }
  // The removal hook has purged them already when the builders free them
  // through the project; the lists never keep a removed object either way.
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
    selected.Remove(*it);
    document_.CopyObjList().Remove(*it);
  }
  selection_.UpdateAllSelection();
  if (view_.ShowMemoryInfo) view_.ShowMemoryInfo();
}

// --- locks ------------------------------------------------------------------------

void TSelectionEditing::EnableLockCommands() const {
  const bool some = !document_.LockedList().Empty();
  for (const char* command : {"UnlockAllAction", "SelectAllLockedAction"}) Enable(command, some);
  Enable("UnlockSelAction", some && !document_.SelectedObjList().Empty());
}

void TSelectionEditing::UpdateLockViews() {
  for (const TZeControl3D* object : document_.LockedList().Snapshot()) {
    if (IEditorFrame* frame = EditorFrameOf(*object)) frame->UpdateLockUnlock();
  }
  EnableLockCommands();
}

void TSelectionEditing::LockSelected() {
  for (TZeControl3D* member : document_.SelectedObjList().Snapshot()) {
    if (SelKindOf(*member) == TSelKind::None) continue;
    member->SetIsLocked(true);
    document_.LockedList().Add(member);
  }
  UpdateLockViews();
}

void TSelectionEditing::LockAllZones() {
  for (const auto& zone : document_.Project().MappingZones) {
    zone->SetIsLocked(true);
    document_.LockedList().Add(zone.get());
  }
  UpdateLockViews();
}

void TSelectionEditing::UnLockSelected() {
  const std::vector<TZeControl3D*> members = document_.SelectedObjList().Snapshot();
  for (TZeControl3D* member : members)
    if (SelKindOf(*member) != TSelKind::None) member->SetIsLocked(false);
  UpdateLockViews();  // while they are still listed, so their editors show it
  for (TZeControl3D* member : members) document_.LockedList().Remove(member);
  EnableLockCommands();
}

void TSelectionEditing::UnLockAll() {
  for (const auto& layer : document_.Layers().Items()) layer->SetIsLocked(false);
  for (TZeControl3D* object : document_.LockedList().Snapshot()) object->SetIsLocked(false);
  UpdateLockViews();
  document_.LockedList().Clear();
  EnableLockCommands();
}

// --- duplication -----------------------------------------------------------------

void TSelectionEditing::DuplicateSelected(TDuplicationType type, const TCopyOffsets& offsets) {
  if (paste_.IsPasting()) return;
  if (view_.CheckIfAddingOnInvisibleLayer && !view_.CheckIfAddingOnInvisibleLayer()) return;
  const auto& source = type == TDuplicationType::zeaPaste ? document_.CopyObjList() : document_.SelectedObjList();
  if (source.Empty()) return;
  {
    TBulkEditFlags held;
    held.AllowRendering.reset();
    const TBulkEditGuard bulk(document_, held);
    document_.ListaPaDuplicar().Assign(source.Snapshot());
    selection_.UnSelectAllObjects();
    const std::vector<TZeControl3D*> list = document_.ListaPaDuplicar().Snapshot();
    for (const TSelKind kind : kDuplicationOrder) {
      for (TZeControl3D* object : list) {
        // A copy that cannot be made ends its kind, as its builder would.
        if (SelKindOf(*object) == kind && kinds_[Index(kind)].Duplicate && CopyOf(*object, type, offsets) == nullptr)
          break;
      }
    }
    selection_.UpdateAllSelection();
  }
  RecalcAfterBulkEdit(document_.Project());
  if (view_.ShowMemoryInfo) view_.ShowMemoryInfo();
}

void TSelectionEditing::DuplicateArraySymYBClick() {
  if (paste_.IsPasting()) return;
  for (TZeControl3D* object : document_.SelectedObjList().Snapshot()) {
    if (SelKindOf(*object) == TSelKind::Array && CopyOf(*object, TDuplicationType::zeaDupYsym, {}) == nullptr) break;
  }
  if (view_.ShowMemoryInfo) view_.ShowMemoryInfo();
}

// --- move and rotate ----------------------------------------------------------------

void TSelectionEditing::MoveAndRotate(const TRigidOffsets& offsets) {
  const std::vector<TZeControl3D*> members = document_.SelectedObjList().Snapshot();
  lumira::MoveAndRotate(document_, members, offsets, [this](TZeControl3D& object) {
    const TKindEditing& kind = Kind(object);
    if (kind.Placed) kind.Placed(object);
    else ShowMovedObject(object);
    RefreshEditor(object);
  });
}

}  // namespace lumira
