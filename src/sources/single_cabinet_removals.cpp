// Removing single cabinets: one, the selected ones, the ticked rows. The
// project's removal hook releases each cabinet's row and 3D object.

#include <algorithm>
#include <vector>

#include "document/host_services.h"
#include "document/project_document.h"
#include "editing/lock_display.h"
#include "editing/scoped_value.h"
#include "engine/progress_reporting.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "model/scene_kinds.h"
#include "platform/dialogs.h"
#include "scene/smart_cursor.h"
#include "sources/single_cabinets.h"

namespace lumira {
namespace {

// Dereferences `object`; every caller passes entries taken from the selection list.
bool IsSingleCabinet(const TZeControl3D* object) { return SceneKindOf(*object) == TSceneKind::SingleCabinet; }

}  // namespace

// Selected objects of any other scene kind are not counted.
int TSingleCabinets::NCabinetsSelected() const {
  const auto& selection = FContext.Document.SelectedObjList();
  return static_cast<int>(std::count_if(selection.begin(), selection.end(), IsSingleCabinet));
}

void TSingleCabinets::RemoveCabinet(TCabinet* cabinet) {
  if (cabinet == nullptr) return;
  // The hour-glass lasts until `busy` leaves scope at the end of the method.
  const ISmartCursorRef busy = TSmartCursor::HourGlass();
  // The bar is sized for the count left afterwards: 12 cabinets give a maximum of 11.
  FContext.Host.ProgressBar().SetMax(FContext.Project.TotalCabinets() - 1);
  FContext.Project.RemoveCabinet(cabinet);
  AfterRemoval();
}

void TSingleCabinets::RemoveSelectedCabinets() {
  if (NCabinetsSelected() == 0) return;
  const ISmartCursorRef busy = TSmartCursor::HourGlass();
  std::vector<TCabinet*> collected;
  // Locked cabinets, by themselves or their layer, are skipped, so fewer may go than
  // NCabinetsSelected counted.
  for (TZeControl3D* object : FContext.Document.SelectedObjList().Snapshot()) {
    if (IsSingleCabinet(object) && !IsShownLocked(*object)) collected.push_back(static_cast<TCabinet*>(object));
  }
  RemoveCabinets(collected);
  // Maps are cleared once, after every cabinet is gone.
  FContext.Project.ClearAllMaps();
}

void TSingleCabinets::RemoveCabItemClick() {
  // Without the global pop-up's object, or with no selected single cabinet, nothing is asked.
  if (FContext.Document.PopupTagObject(TPopupTag::PopupGlobalMenu).Empty() || NCabinetsSelected() == 0) return;
  if (AskYesNo(kRemoveSelectedCabinetsQuestion) == TModalResult::mrYes) RemoveSelectedCabinets();
}

void TSingleCabinets::DeleteCabinets(std::span<TCabinet* const> ticked) {
  if (AskYesNo(kDeleteCabinetsQuestion) != TModalResult::mrYes) return;
  TProjectDocument& document = FContext.Document;
  // DisableOnChange is true for the rest of the method and goes back to its earlier value when
  // `quiet` leaves scope, after ShowMemoryInfo.
  const TScopedProperty<bool> quiet([&document] { return document.DisableOnChange(); },
                                    [&document](bool value) { document.SetDisableOnChange(value); }, true);
  std::vector<TCabinet*> collected;
  for (TCabinet* cabinet : ticked) {
    // Null and locked entries are dropped before removal.
    if (cabinet != nullptr && !IsShownLocked(*cabinet)) collected.push_back(cabinet);
  }
  RemoveCabinets(collected);
  FContext.Host.ShowMemoryInfo();
}

// The cabinets leave the selection (the removal hook would take them out
// anyway) and the project, in one operation; the views hear the lists'
// changes once.
void TSingleCabinets::RemoveCabinets(std::span<TCabinet* const> cabinets) {
  // `hold` lives to the end of the method, so the held changes cover the selection, the project
  // and AfterRemoval.
  const auto hold = FContext.Document.HoldChanges();
  const std::vector<TZeControl3D*> leaving(cabinets.begin(), cabinets.end());
  FContext.Document.SelectedObjList().Remove(leaving);
  // The size is taken before removal: 10 cabinets with 3 leaving give a maximum of 7.
  FContext.Host.ProgressBar().SetMax(FContext.Project.TotalCabinets() - static_cast<int>(cabinets.size()));
  FContext.Project.RemoveCabinets(cabinets);
  AfterRemoval();
}

void TSingleCabinets::AfterRemoval() const {
  FRows.RowsChanged();
  RenumberCabinets();
}

// The number is the list index plus one. A rowless cabinet keeps its old NumberID but still takes
// up an index: with one at index 1, the rowed cabinet at index 2 gets 3.
void TSingleCabinets::RenumberCabinets() const {
  const auto& cabinets = FContext.Project.Cabinets;
  for (std::size_t i = 0; i < cabinets.size(); ++i) {
    if (cabinets[i]->GraphicalInterface != nullptr) cabinets[i]->NumberID = static_cast<int>(i) + 1;
  }
}

}  // namespace lumira
