#include "mainwindow/window/selection_view.h"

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

TSelectionView::TSelectionView(const TSelectionViewParts& parts) : parts_(parts) {}

void TSelectionView::StatusText(const std::string& text) { parts_.Host.StatusLabel().SetText(text); }

void TSelectionView::CenterCamerasOnSelection(const TBoundingBox& box) {
  parts_.Views.CenterCamerasOnSelection(box.CenterPoint());
}

// The members from `startID` on, in the selection's order, so the main tab
// ends on the last member that switches it, and each group tab control on
// its last group shown: chosen once, as switching a tab control's page
// walks all its pages.
void TSelectionView::ShowForEdition(int startID) {
  if (startID <= 0) HideSourceEditors();
  parts_.Zones.ShowSelectionForEdition(startID, parts_.ChangeTab);
  if (startID < 0) return;
  const std::vector<TZeControl3D*> members = parts_.Document.SelectedObjList().Snapshot();
  TChosenGroups chosen;
  std::optional<TMainTab> shown;
  for (std::size_t i = static_cast<std::size_t>(startID); i < members.size(); ++i) {
    if (const std::optional<TMainTab> tab = ShowMember(*members[i], chosen)) shown = tab;
  }
  if (parts_.ChangeTab) {
    if (chosen.Array != nullptr) parts_.Arrays.LineArrayTabControl().Show(*chosen.Array, true);
    if (chosen.Column != nullptr) parts_.Clusters.BeamStTabControl().Show(*chosen.Column, true);
  }
  if (shown) parts_.Host.ShowMainTab(*shown);
  parts_.Cabinets.ArrangeCabinetFrames();
}

void TSelectionView::HideSourceEditors() {
  // Single cabinets carry no beam rows of their own here: a column's beams
  // live on the column's tab, hidden with it.
  for (const auto& cabinet : parts_.Document.Project().Cabinets) parts_.Cabinets.SetRowVisible(*cabinet, false);
  parts_.Arrays.LineArrayTabControl().HideAll();
  parts_.Clusters.BeamStTabControl().HideAll();
}

std::optional<TMainTab> TSelectionView::ShowMember(const TZeControl3D& member, TChosenGroups& chosen) {
  const bool choose = parts_.ChangeTab;
  switch (SelKindOf(member)) {
    case TSelKind::SingleCabinet:
      parts_.Cabinets.SetRowVisible(static_cast<const TCabinet&>(member), true);
      return TMainTab::Cabinets;
    case TSelKind::Array:
    case TSelKind::Cluster:
      if (!parts_.Arrays.LineArrayTabControl().Show(member, false)) return std::nullopt;
      chosen.Array = &member;
      return choose ? std::optional(TMainTab::LineArray) : std::nullopt;
    case TSelKind::Beam:
      if (!parts_.Clusters.BeamStTabControl().Show(member, false)) return std::nullopt;
      chosen.Column = &member;
      return choose ? std::optional(TMainTab::BeamSteering) : std::nullopt;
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
