#include "mainwindow/window/main_editing.h"

#include <QAction>
#include <QCursor>

#include "dialogs/duplication_form.h"
#include "document/object_editor.h"
#include "layers/layer_operations.h"
#include "mainwindow/window/main_actions.h"
#include "model/cabinet.h"
#include "model/mapping_zone.h"
#include "platform/dialogs.h"
#include "model/scene_kinds.h"
#include "sources/cabinet_object3d.h"
#include "sources/single_cabinets.h"
#include "viewport_tools/move_rotate.h"
#include "zones/zone_copies.h"
#include "zones/zones.h"

namespace lumira {

TMainEditing::TMainEditing(const TMainEditingParts& parts)
    : document_(parts.Document), editing_(parts.Document, parts.Selection, parts.Paste) {
  TEditingView view;
  view.Confirm = [](const std::string& question) { return AskYesNo(question) == TModalResult::mrYes; };
  view.Enable = parts.Enable;
  view.CheckIfAddingOnInvisibleLayer = [&layers = parts.Layers] { return layers.CheckIfAddingOnInvisibleLayer(); };
  view.ShowMemoryInfo = parts.ShowMemoryInfo;
  view.AimRayAtSelection = parts.AimRayAtSelection;
  editing_.SetView(std::move(view));
  BindKinds(parts);
  BindCommands(parts.Actions);
  offsets_ = new TDuplicationForm(&parts.Window);
  BindOffsets(parts.Actions);
}

void TMainEditing::BindKinds(const TMainEditingParts& parts) {
  TKindEditing cabinets;
  cabinets.Duplicate = [&single = parts.Cabinets](TZeControl3D& source, TDuplicationType type,
                                                  const TCopyOffsets& offsets) -> TZeControl3D* {
    return single.DuplicateCabinet(static_cast<TCabinet&>(source), type, offsets);
  };
  cabinets.Remove = parts.RemoveObject;
  editing_.SetKind(TSelKind::SingleCabinet, std::move(cabinets));

  TKindEditing zones;
  zones.Duplicate = [&all = parts.Zones](TZeControl3D& source, TDuplicationType type,
                                         const TCopyOffsets& offsets) -> TZeControl3D* {
    auto& zone = static_cast<TMappingZone&>(source);
    if (type == TDuplicationType::zeaPaste) return CopyZoneInPlace(all, zone);
    const std::vector<TMappingZone*> copies = DuplicateSelectZones(all, type, {&source}, offsets);
    return copies.empty() ? nullptr : copies.front();
  };
  zones.Remove = parts.RemoveObject;
  editing_.SetKind(TSelKind::Zone, std::move(zones));
}

void TMainEditing::BindCommands(TMainActions& actions) {
  TSelectionEditing& e = editing_;
  actions.SetHandler("CopyAction", [&e] { e.CopyActionExecute(); });
  actions.SetHandler("PasteAction", [&e] { e.PasteActionExecute(); });
  actions.SetHandler("DeleteAction", [&e] { e.DeleteActionExecute(); });
  actions.SetHandler("LockSelAction", [&e] { e.LockSelected(); });
  actions.SetHandler("UnlockSelAction", [&e] { e.UnLockSelected(); });
  actions.SetHandler("LockAllZonesAction", [&e] { e.LockAllZones(); });
  actions.SetHandler("UnlockAllAction", [&e] { e.UnLockAll(); });
  actions.SetHandler("DuplicateSymXAction", [&e] { e.DuplicateSelected(TDuplicationType::zeaDupXsym, {}); });
  actions.SetHandler("DuplicateSymYAction", [&e] { e.DuplicateSelected(TDuplicationType::zeaDupYsym, {}); });
  // Each waits for a selection, a copy, a lock or a zone.
  for (const char* name : {"CopyAction", "PasteAction", "DeleteAction", "LockSelAction", "UnlockSelAction",
                           "LockAllZonesAction", "UnlockAllAction", "DuplicateSymXAction", "DuplicateSymYAction",
                           "DuplicateOffsetAction", "ApplyOfssetAction"})
    if (QAction* action = actions.Find(name)) action->setEnabled(false);
}

void TMainEditing::BindOffsets(TMainActions& actions) {
  offsets_->Apply = [this](const TOffsetsApply& apply) { Applied(apply); };
  actions.SetHandler("ApplyOfssetAction", [this] { offsets_->ShowFor(TOffsetsOpener::MoveRotate, QCursor::pos()); });
  duplicateOffset_ = actions.Find("DuplicateOffsetAction");
  if (duplicateOffset_ == nullptr) return;
  duplicateOffset_->setData(1);
  actions.SetHandler("DuplicateOffsetAction", [this] { DuplicateOffsetActionExecute(*duplicateOffset_); });
}

void TMainEditing::DuplicateOffsetActionExecute(QAction& action) {
  if (action.data().toInt() <= 1) {
    offsets_->ShowFor(TOffsetsOpener::Duplicate, QCursor::pos());
    return;
  }
  Applied({TOffsetsApply::TKind::Duplicate, TDuplicationType::zeaDupOffset, {}});
}

void TMainEditing::Applied(const TOffsetsApply& apply) {
  if (apply.Kind == TOffsetsApply::TKind::MoveAndRotate) {
    const std::vector<TZeControl3D*> members = document_.SelectedObjList().Snapshot();
    MoveAndRotate(document_, members, apply.Rigid, [](TZeControl3D& object) {
      if (SceneKindOf(object) == TSceneKind::SingleCabinet) {
        const auto& cabinet = static_cast<const TCabinet&>(object);
        PlaceCabinetObject3D(cabinet);
        SetObj3DRotation(cabinet);
      } else {
        ShowMovedObject(object);
      }
      RefreshEditor(object);
    });
    return;
  }
  if (apply.Kind != TOffsetsApply::TKind::Duplicate) return;
  editing_.DuplicateSelected(apply.DupType, offsets_->Form().CopyOffsets());
  // Further Ctrl+D repeat these offsets until the selection empties.
  if (apply.DupType == TDuplicationType::zeaDupOffset && duplicateOffset_ != nullptr)
    duplicateOffset_->setData(duplicateOffset_->data().toInt() + 1);
}

}  // namespace lumira
