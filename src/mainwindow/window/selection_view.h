#pragma once
// Where the main window shows the selection: the status label's summary,
// the cameras' target, the editor tabs and frames of the selected objects,
// the level distribution of the selected zones and the venue object list.
// A single cabinet's row shows its selected flag as the channel tells it.

#include "document/project_document.h"
#include "viewport_tools/selection.h"

namespace lumira {

class IHostServices;
class TMainZones;
class TResultsView;
class TViewController;

struct TSelectionViewParts {
  TProjectDocument& Document;
  IHostServices& Host;
  TViewController& Views;
  TMainZones& Zones;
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
  TSelectionViewParts parts_;
  TSubscription cabinetRows_;
};

}  // namespace lumira
