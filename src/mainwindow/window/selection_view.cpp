#include "mainwindow/window/selection_view.h"

#include "document/follow.h"
#include "document/host_services.h"
#include "engine/progress_reporting.h"
#include "mainwindow/results/results_view.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_zones.h"
#include "model/cabinet.h"
#include "results/results_presenter.h"
#include "venue/venue_list.h"
#include "views/view_controller.h"

namespace lumira {

TSelectionView::TSelectionView(const TSelectionViewParts& parts) : parts_(parts) {
  cabinetRows_ = FollowKind(parts_.Document, TChangeKind::Changed, [](const TChange& change) {
    if ((change.Fields & FieldBit::Selection) == 0) return;
    auto* object = dynamic_cast<TZeControl3D*>(change.Object.Control());
    if (object != nullptr && SelKindOf(*object) == TSelKind::SingleCabinet)
      TMainCabinets::ShowRowSelection(static_cast<TCabinet&>(*object), object->IsObjectSelected());
  });
}

void TSelectionView::StatusText(const std::string& text) { parts_.Host.StatusLabel().SetText(text); }

void TSelectionView::CenterCamerasOnSelection(const TBoundingBox& box) {
  parts_.Views.CenterCamerasOnSelection(box.CenterPoint());
}

void TSelectionView::ShowForEdition(int startID) { parts_.Zones.ShowSelectionForEdition(startID, parts_.ChangeTab); }

void TSelectionView::ShowDistribution() { parts_.Results.Results().ShowDistribution(); }

void TSelectionView::ListSelectedVenueObjects() { parts_.Zones.List().ListSelectedVenueObjects(); }

}  // namespace lumira
