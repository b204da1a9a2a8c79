#include "mainwindow/window/selection_view.h"

#include "document/follow.h"
#include "document/host_services.h"
#include "engine/progress_reporting.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/group_tabs.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_zones.h"
#include "model/acoustic_project.h"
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

// The members from `startID` on, in the selection's order, so the main tab
// ends on the last member that switches it.
void TSelectionView::ShowForEdition(int startID) {
  if (startID <= 0) HideSourceEditors();
  parts_.Zones.ShowSelectionForEdition(startID, parts_.ChangeTab);
  if (startID < 0) return;
  const std::vector<TZeControl3D*> members = parts_.Document.SelectedObjList().Snapshot();
  std::optional<TMainTab> shown;
  for (std::size_t i = static_cast<std::size_t>(startID); i < members.size(); ++i) {
    if (const std::optional<TMainTab> tab = ShowMember(*members[i])) shown = tab;
  }
  if (shown) parts_.Host.ShowMainTab(*shown);
  parts_.Cabinets.ArrangeCabinetFrames();
}

void TSelectionView::HideSourceEditors() {
  // Single cabinets carry no beam rows of their own here: a column's beams
  // live on the column's tab, hidden with it.
  for (const auto& cabinet : parts_.Document.Project().Cabinets) parts_.Cabinets.SetRowVisible(*cabinet, false);
  HideGroupTabs(parts_.Arrays.LineArrayTabControl());
  HideGroupTabs(parts_.Clusters.BeamStTabControl());
}

std::optional<TMainTab> TSelectionView::ShowMember(const TZeControl3D& member) {
  const bool choose = parts_.ChangeTab;
  switch (SelKindOf(member)) {
    case TSelKind::SingleCabinet:
      parts_.Cabinets.SetRowVisible(static_cast<const TCabinet&>(member), true);
      return TMainTab::Cabinets;
    case TSelKind::Array:
    case TSelKind::Cluster:
      if (ShowGroupTab(parts_.Arrays.LineArrayTabControl(), member, choose) && choose) return TMainTab::LineArray;
      return std::nullopt;
    case TSelKind::Beam:
      if (ShowGroupTab(parts_.Clusters.BeamStTabControl(), member, choose) && choose) return TMainTab::BeamSteering;
      return std::nullopt;
    case TSelKind::Zone:
    case TSelKind::Ornament:
      // Its tab and list item are the venue page's (shown above).
      if (choose && parts_.Zones.Tabs().IndexOf(member) >= 0) return TMainTab::VenueAndZones;
      return std::nullopt;
    case TSelKind::None:
      break;
  }
  return std::nullopt;
}

void TSelectionView::ShowDistribution() { parts_.Results.Results().ShowDistribution(); }

void TSelectionView::ListSelectedVenueObjects() { parts_.Zones.List().ListSelectedVenueObjects(); }

}  // namespace lumira
