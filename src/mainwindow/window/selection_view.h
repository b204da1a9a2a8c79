#pragma once
// Where the main window shows the selection: the status label's summary,
// the cameras' target, the editors of the selected objects (a single
// cabinet's row, the tab of a line array, cluster or column, a zone's or
// ornament's venue tab) with the main tab switched to the last one shown,
// the level distribution of the selected zones and the venue object list.
// A single cabinet's row shows its selected flag itself, following its
// cabinet.

#include <optional>

#include "document/host_services.h"
#include "document/project_document.h"
#include "viewport_tools/selection.h"

namespace lumira {

class TMainArrays;
class TMainCabinets;
class TMainClusters;
class TMainZones;
class TResultsView;
class TViewController;

struct TSelectionViewParts {
  TProjectDocument& Document;
  IHostServices& Host;
  TViewController& Views;
  TMainCabinets& Cabinets;
  TMainZones& Zones;
  TMainArrays& Arrays;      // the line-array tab control
  TMainClusters& Clusters;  // the beam-steering tab control
  TResultsView& Results;
  // Showing an object also switches the tabs to it.
  bool ChangeTab = true;
};

class TSelectionView final : public ISelectionView {
public:
  explicit TSelectionView(const TSelectionViewParts& parts);

  void StatusText(const std::string& text) override;
  void CenterCamerasOnSelection(const TBoundingBox& box) override;
  void ShowForEdition(int startID) override;
  void ShowDistribution() override;
  void ListSelectedVenueObjects() override;

private:
  // Every editor of the sources hidden: the cabinets' rows and the tabs of
  // line arrays, clusters and columns.
  void HideSourceEditors();
  // The last group shown on each group tab control.
  struct TChosenGroups {
    const TZeControl3D* Array = nullptr;   // line arrays and clusters
    const TZeControl3D* Column = nullptr;  // beam-steering columns
  };
  // A member's editor shown (a group's tab made visible, noted in
  // `chosen`); the main tab it switches to, if any.
  std::optional<TMainTab> ShowMember(const TZeControl3D& member, TChosenGroups& chosen);

  TSelectionViewParts parts_;
};

}  // namespace lumira
