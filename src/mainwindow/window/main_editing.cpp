#include "mainwindow/window/main_editing.h"

#include <QAction>

#include "layers/layer_operations.h"
#include "mainwindow/window/main_actions.h"
#include "model/cabinet.h"
#include "model/mapping_zone.h"
#include "platform/dialogs.h"
#include "sources/single_cabinets.h"
#include "zones/zone_copies.h"
#include "zones/zones.h"

namespace lumira {

TMainEditing::TMainEditing(const TMainEditingParts& parts) : editing_(parts.Document, parts.Selection, parts.Paste) {
  TEditingView view;
  view.Confirm = [](const std::string& question) { return AskYesNo(question) == TModalResult::mrYes; };
  view.Enable = parts.Enable;
  view.CheckIfAddingOnInvisibleLayer = [&layers = parts.Layers] { return layers.CheckIfAddingOnInvisibleLayer(); };
  view.ShowMemoryInfo = parts.ShowMemoryInfo;
  editing_.SetView(std::move(view));
  BindKinds(parts);
  BindCommands(parts.Actions);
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
                           "LockAllZonesAction", "UnlockAllAction", "DuplicateSymXAction", "DuplicateSymYAction"})
    if (QAction* action = actions.Find(name)) action->setEnabled(false);
}

}  // namespace lumira
