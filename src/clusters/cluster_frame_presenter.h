#pragma once
// TClusterFramePresenter: the widget-free half of a cluster's editor
// (TClusterFr) on the cluster's tab. Besides what every group editor has
// (cluster_editor.h) it edits the distribution with its quantities,
// separations, angle steps and radius, keeps the angle steps wide enough
// for the cabinets not to overlap, opens the model menu from the model's
// name and "Change to Layer" from the layer, and removes the cluster.
//
// Controls (by name), besides the shared ones: RemoveButton, DistributionCB,
// HQtyNB, VQtyNB, HSpaceNB, VSpaceNB, HAngleNB, VAngleNB, RadiusNB, their
// labels LabelH, LabelV, LabelSep, LabelAngle, LabelRadius, QtyLabel, and
// the lock display's LockButton and Rectangle1.

#include <string>

#include "clusters/cluster_editor.h"

namespace lumira {

class TClusters;

// "Remove Cluster n?"
std::string RemoveClusterQuestion(int numberID);

class TClusterFramePresenter final : public TClusterEditor {
public:
  explicit TClusterFramePresenter(TClusters& clusters);

  // --- refreshers -------------------------------------------------------------------
  void UpdateClusterValues();
  void UpdateValues() override { UpdateClusterValues(); }
  void UpdateDistributionControls();
  // Raises the angle steps until the cabinets fit; writes both to the
  // cluster.
  void CheckAngle();
  // The separations shown are the cluster's when its distribution uses
  // them.
  void CheckHspace();
  void CheckVspace();

  // --- commands ------------------------------------------------------------------------
  // Asks first; removes the cluster of the active tab.
  void RemoveButtonClick();
  // A plain left press on the model's name: the model menu for the cluster.
  void ModelCabEditMouseDown();
  // A click on the layer's colour or name: "Change to Layer".
  void LayerColorRectClick();

protected:
  void AfterOrientationChange() override;
  bool HasLockButton() const override { return true; }

private:
  void DeclareDistribution();
  void DeclareQuantity(const char* control, bool horizontal);
  void DeclareSpacing(const char* control, bool horizontal);
  void DeclareAngle(const char* control, bool horizontal);
  void DistributionCBChange(int index);
  void ChangeQuantity(bool horizontal, int quantity);
  void WriteAngle(const char* control, double degrees, bool horizontal);
};

}  // namespace lumira
