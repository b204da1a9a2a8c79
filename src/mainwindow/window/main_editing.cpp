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
#include "document/host_services.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/command_progress.h"
#include "model/beam_steering.h"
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
#include "viewport_tools/selection_drag.h"
#include "views/view_controller.h"
#include "zones/zone_copies.h"
#include "zones/zones.h"

namespace lumira {

TMainEditing::TMainEditing(const TMainEditingParts& parts)
    : parts_(parts),
      editing_({parts.Document, parts.Selection, parts.Paste, parts.Commands, *this, *this}) {
  offsets_ = new TDuplicationForm(&parts.Window);
  // Binding a handler enables its command: the offsets' commands are bound
  // first, so that they too start disabled until something is selected.
  BindOffsets(parts.Actions);
  BindCommands(parts.Actions);
}

TMainEditing::~TMainEditing() = default;

// --- the window ------------------------------------------------------------------------

bool TMainEditing::Confirm(const std::string& question) { return AskYesNo(question) == TModalResult::mrYes; }

void TMainEditing::Inform(const std::string& message) { ShowInformation(message); }

bool TMainEditing::CheckIfAddingOnInvisibleLayer() { return parts_.Layers.CheckIfAddingOnInvisibleLayer(); }

void TMainEditing::PasteFollowsMouse() {
  const TPoint3D camera = parts_.Views.CameraAbsolutePosition();
  parts_.Drag.AimRayAtSelection(camera);
  parts_.Drag.MoveUnderMouse(camera);
}

void TMainEditing::ShowMemoryInfo() { parts_.Host.ShowMemoryInfo(); }

// --- the builders of each kind ------------------------------------------------------------

TZeControl3D* TMainEditing::Duplicate(TZeControl3D& source, TDuplicationType type, const TCopyOffsets& offsets) {
  switch (SelKindOf(source)) {
    case TSelKind::SingleCabinet:
      return parts_.Cabinets.DuplicateCabinet(static_cast<TCabinet&>(source), type, offsets);
    case TSelKind::Zone: {
      auto& zone = static_cast<TMappingZone&>(source);
      if (type == TDuplicationType::zeaPaste) return CopyZoneInPlace(parts_.Zones, zone);
      const std::vector<TMappingZone*> copies = DuplicateSelectZones(parts_.Zones, type, {&zone}, offsets);
      return copies.empty() ? nullptr : copies.front();
    }
    case TSelKind::Ornament:
      return parts_.Ornaments.DuplicateOrnament(static_cast<TOrnament&>(source), type, offsets);
    case TSelKind::Cluster:
    case TSelKind::Beam: return parts_.Clusters.DuplicateGroup(static_cast<TCluster&>(source), type, offsets);
    case TSelKind::Array:
      return arrays_ != nullptr ? arrays_->DuplicateArray(static_cast<TCabArray&>(source), type, offsets) : nullptr;
    case TSelKind::None: break;
  }
  return nullptr;
}

void TMainEditing::Remove(TZeControl3D& object) {
  switch (SelKindOf(object)) {
    case TSelKind::SingleCabinet: parts_.Cabinets.RemoveCabinet(&static_cast<TCabinet&>(object)); break;
    case TSelKind::Cluster: parts_.Clusters.RemoveCluster(&static_cast<TCluster&>(object)); break;
    case TSelKind::Beam: parts_.Clusters.RemoveBeamSteering(&static_cast<TBeamContainer&>(object)); break;
    case TSelKind::Zone: parts_.Zones.RemoveSurface(&static_cast<TMappingZone&>(object)); break;
    case TSelKind::Array:
      if (arrays_ != nullptr) arrays_->RemoveArray(&static_cast<TCabArray&>(object));
      break;
    case TSelKind::Ornament: parts_.Ornaments.RemoveOrnament(&static_cast<TOrnament&>(object)); break;
    case TSelKind::None: break;
  }
}

void TMainEditing::RemoveCabinets(std::span<TCabinet* const> cabinets) { parts_.Cabinets.RemoveCabinets(cabinets); }

void TMainEditing::RemoveZones(std::span<TMappingZone* const> zones) { parts_.Zones.RemoveSurfaces(zones); }

// A cabinet's and an ornament's dummy stands at the place, the model copy
// takes the turn; a group's container carries its cabinets.
void TMainEditing::ShowPlaced(TZeControl3D& object) {
  switch (SelKindOf(object)) {
    case TSelKind::SingleCabinet:
      PlaceCabinetObject3D(static_cast<const TCabinet&>(object));
      SetObj3DRotation(static_cast<const TCabinet&>(object));
      break;
    case TSelKind::Ornament:
      PlaceOrnamentObject3D(static_cast<const TOrnament&>(object));
      SetOrnamentRotation(static_cast<const TOrnament&>(object));
      break;
    case TSelKind::Cluster:
    case TSelKind::Beam: PlaceClusterContainer(static_cast<TCluster&>(object)); break;
    case TSelKind::Array:
      if (arrays_ != nullptr) arrays_->DrawArrayObjects(static_cast<TCabArray&>(object));
      break;
    case TSelKind::Zone:
    case TSelKind::None: ShowMovedObject(object); break;
  }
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
  actions.SetHandler("PasteAction", [this, &e] {
    const TCommandProgress progress = Progress(parts_.Document.CopyObjList().Count(), TChangeKind::Added);
    e.PasteActionExecute();
  });
  actions.SetHandler("DeleteAction", [this, &e] {
    const TCommandProgress progress = Progress(parts_.Document.SelectedObjList().Count(), TChangeKind::Removing);
    e.DeleteActionExecute();
  });
  actions.SetHandler("LockSelAction", [&e] { e.LockSelected(); });
  actions.SetHandler("UnlockSelAction", [&e] { e.UnLockSelected(); });
  actions.SetHandler("LockAllZonesAction", [&e] { e.LockAllZones(); });
  actions.SetHandler("UnlockAllAction", [&e] { e.UnLockAll(); });
  actions.SetHandler("DuplicateSymXAction", [this] { DuplicateSelection(TDuplicationType::zeaDupXsym, {}); });
  actions.SetHandler("DuplicateSymYAction", [this] { DuplicateSelection(TDuplicationType::zeaDupYsym, {}); });
  actions.SetHandler("DuplicateArraySymYB", [this, &e] {
    const TCommandProgress progress = Progress(parts_.Document.SelectedObjList().Count(), TChangeKind::Added);
    e.DuplicateArraySymYBClick();
  });
  // Each waits for a selection, a copy, a lock or a zone.
  for (const char* name : {"CopyAction", "PasteAction", "DeleteAction", "LockSelAction", "UnlockSelAction",
                           "LockAllZonesAction", "UnlockAllAction", "DuplicateSymXAction", "DuplicateSymYAction",
                           "DuplicateOffsetAction", "ApplyOfssetAction", "DuplicateArraySymYB"})
    if (QAction* action = actions.Find(name)) action->setEnabled(false);
}

// A command on thousands shows its progress on the status bar.
TCommandProgress TMainEditing::Progress(int objects, TChangeKind counted) {
  return TCommandProgress(parts_.Host.ProgressBar(), parts_.Window, parts_.Document, objects, counted);
}

// A command from the keys or the Offsets window finds copies a paste or an
// Alt-drag still carries placed where they are: the duplication copies
// them, the move moves them (a carry left running would hold back what
// the command changes).
void TMainEditing::DuplicateSelection(TDuplicationType type, const TCopyOffsets& offsets) {
  parts_.Drag.EndMoveSelection();
  const TCommandProgress progress = Progress(parts_.Document.SelectedObjList().Count(), TChangeKind::Added);
  editing_.DuplicateSelected(type, offsets);
}

void TMainEditing::BindOffsets(TMainActions& actions) {
  offsets_->Apply = [this](const TOffsetsApply& apply) { Applied(apply); };
  actions.SetHandler("ApplyOfssetAction", [this] { offsets_->ShowFor(TOffsetsOpener::MoveRotate, QCursor::pos()); });
  duplicateOffset_ = actions.Find("DuplicateOffsetAction");
  if (duplicateOffset_ == nullptr) return;
  duplicateOffset_->setData(1);
  actions.SetHandler("DuplicateOffsetAction", [this] { DuplicateOffsetActionExecute(*duplicateOffset_); });
}

// The question about a hidden active layer comes before the dialog: a No
// leaves no dialog to close. The dialog is not modal, so its OK asks again
// (the duplication itself asks), as the active layer may have changed
// meanwhile; a repeat without the dialog asks once, through the
// duplication.
void TMainEditing::DuplicateOffsetActionExecute(QAction& action) {
  if (action.data().toInt() > 1) {
    Applied({TOffsetsApply::TKind::Duplicate, TDuplicationType::zeaDupOffset, {}});
    return;
  }
  if (!CheckIfAddingOnInvisibleLayer()) return;
  offsets_->ShowFor(TOffsetsOpener::Duplicate, QCursor::pos());
}

void TMainEditing::Applied(const TOffsetsApply& apply) {
  if (apply.Kind == TOffsetsApply::TKind::MoveAndRotate) {
    parts_.Drag.EndMoveSelection();
    editing_.MoveAndRotate(apply.Rigid);
    return;
  }
  if (apply.Kind != TOffsetsApply::TKind::Duplicate) return;
  DuplicateSelection(apply.DupType, offsets_->Form().CopyOffsets());
  // Further Ctrl+D repeat these offsets until the selection empties.
  if (apply.DupType == TDuplicationType::zeaDupOffset && duplicateOffset_ != nullptr)
    duplicateOffset_->setData(duplicateOffset_->data().toInt() + 1);
}

}  // namespace lumira
