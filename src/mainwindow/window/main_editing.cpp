#include "mainwindow/window/main_editing.h"

#include <QAction>
#include <QCursor>
#include <QPixmap>

#include "arrays/line_arrays.h"
#include "clusters/cluster_object3d.h"
#include "clusters/clusters.h"
#include "dialogs/duplication_form.h"
#include "layers/layer_operations.h"
#include "library/model_parts.h"
#include "mainwindow/commands/main_actions.h"
#include "model/cab_array.h"
#include "model/cabinet.h"
#include "model/cluster.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "platform/dialogs.h"
#include "sources/cabinet_object3d.h"
#include "sources/single_cabinets.h"
#include "venue/ornament_object3d.h"
#include "venue/ornaments.h"
#include "zones/zone_copies.h"
#include "zones/zones.h"

namespace lumira {

TMainEditing::TMainEditing(const TMainEditingParts& parts)
    : editing_(parts.Document, parts.Selection, parts.Paste) {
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

namespace {

// A kind's editing from its builder's typed copy.
template <typename T, typename Copy>
TKindEditing KindEditing(Copy copy, std::function<void(TZeControl3D&)> remove,
                         std::function<void(TZeControl3D&)> placed = {}) {
  TKindEditing kind;
  kind.Duplicate = [copy = std::move(copy)](TZeControl3D& source, TDuplicationType type,
                                            const TCopyOffsets& offsets) -> TZeControl3D* {
    return copy(static_cast<T&>(source), type, offsets);
  };
  kind.Remove = std::move(remove);
  kind.Placed = std::move(placed);
  return kind;
}

}  // namespace

void TMainEditing::BindKinds(const TMainEditingParts& parts) {
  const auto cabinetCopy = [&single = parts.Cabinets](TCabinet& source, TDuplicationType type,
                                                      const TCopyOffsets& offsets) {
    return single.DuplicateCabinet(source, type, offsets);
  };
  editing_.SetKind(TSelKind::SingleCabinet,
                   KindEditing<TCabinet>(cabinetCopy, parts.RemoveObject, [](TZeControl3D& object) {
                     const auto& cabinet = static_cast<const TCabinet&>(object);
                     PlaceCabinetObject3D(cabinet);
                     SetObj3DRotation(cabinet);
                   }));

  const auto zoneCopy = [&all = parts.Zones](TMappingZone& zone, TDuplicationType type,
                                             const TCopyOffsets& offsets) -> TMappingZone* {
    if (type == TDuplicationType::zeaPaste) return CopyZoneInPlace(all, zone);
    const std::vector<TMappingZone*> copies = DuplicateSelectZones(all, type, {&zone}, offsets);
    return copies.empty() ? nullptr : copies.front();
  };
  editing_.SetKind(TSelKind::Zone, KindEditing<TMappingZone>(zoneCopy, parts.RemoveObject));

  const auto ornamentCopy = [&ornaments = parts.Ornaments](TOrnament& source, TDuplicationType type,
                                                           const TCopyOffsets& offsets) {
    return ornaments.DuplicateOrnament(source, type, offsets);
  };
  // The ornament's dummy stands still; its model copy takes the turn.
  const auto ornamentPlaced = [](TZeControl3D& object) {
    const auto& ornament = static_cast<const TOrnament&>(object);
    PlaceOrnamentObject3D(ornament);
    SetOrnamentRotation(ornament);
  };
  editing_.SetKind(TSelKind::Ornament, KindEditing<TOrnament>(ornamentCopy, parts.RemoveObject, ornamentPlaced));

  const auto groupCopy = [&clusters = parts.Clusters](TCluster& source, TDuplicationType type,
                                                      const TCopyOffsets& offsets) {
    return clusters.DuplicateGroup(source, type, offsets);
  };
  const auto groupPlaced = [](TZeControl3D& group) { PlaceClusterContainer(static_cast<TCluster&>(group)); };
  for (const TSelKind kind : {TSelKind::Cluster, TSelKind::Beam})
    editing_.SetKind(kind, KindEditing<TCluster>(groupCopy, parts.RemoveObject, groupPlaced));
}

void TMainEditing::BindArrays(TLineArrays& arrays, std::function<void(TZeControl3D&)> remove) {
  const auto copy = [&arrays](TCabArray& source, TDuplicationType type, const TCopyOffsets& offsets) {
    return arrays.DuplicateArray(source, type, offsets);
  };
  const auto placed = [&arrays](TZeControl3D& array) { arrays.DrawArrayObjects(static_cast<TCabArray&>(array)); };
  editing_.SetKind(TSelKind::Array, KindEditing<TCabArray>(copy, std::move(remove), placed));
}

void TMainEditing::MoveSoundSystem(const std::vector<uint8_t>& picture) {
  QPixmap shown;
  if (!picture.empty() && !shown.loadFromData(picture.data(), static_cast<uint>(picture.size())))
    ShowWarning(kInvalidImageMessage);
  offsets_->ShowFor(TOffsetsOpener::SoundSystem, QCursor::pos(), shown.isNull() ? nullptr : &shown);
  // Centred on the main window.
  if (const QWidget* window = offsets_->parentWidget())
    offsets_->move(window->geometry().center() - offsets_->rect().center());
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
  actions.SetHandler("DuplicateArraySymYB", [&e] { e.DuplicateArraySymYBClick(); });
  // Each waits for a selection, a copy, a lock or a zone.
  for (const char* name : {"CopyAction", "PasteAction", "DeleteAction", "LockSelAction", "UnlockSelAction",
                           "LockAllZonesAction", "UnlockAllAction", "DuplicateSymXAction", "DuplicateSymYAction",
                           "DuplicateOffsetAction", "ApplyOfssetAction", "DuplicateArraySymYB"})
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
    editing_.MoveAndRotate(apply.Rigid);
    return;
  }
  if (apply.Kind != TOffsetsApply::TKind::Duplicate) return;
  editing_.DuplicateSelected(apply.DupType, offsets_->Form().CopyOffsets());
  // Further Ctrl+D repeat these offsets until the selection empties.
  if (apply.DupType == TDuplicationType::zeaDupOffset && duplicateOffset_ != nullptr)
    duplicateOffset_->setData(duplicateOffset_->data().toInt() + 1);
}

}  // namespace lumira
