#pragma once
// TBeamSteeringPresenter: the widget-free half of a beam-steering column's
// editor (TBeamSteeringFr) on the column's tab. Besides what every group
// editor has (cluster_editor.h) it edits the number of cabinets (VQtyNB),
// keeps the cabinets touching (no spacing), and lists the column's beams,
// one row (TSingleBeamPresenter) per beam, adding beams up to the column's
// maximum ("Add beam"). Its remove button, model name and layer swatch do
// nothing; its lock shows as a disabled panel only.
//
// Controls (by name), besides the shared ones: VQtyNB, AddbeamButton,
// RemoveButton.

#include <memory>
#include <vector>

#include "clusters/cluster_editor.h"

namespace lumira {

class TBeamContainer;
class TSingleBeam;
class TSingleBeamPresenter;

using TBeamRowsView = IRowsView<TSingleBeamPresenter>;

class TBeamSteeringPresenter final : public TClusterEditor {
public:
  explicit TBeamSteeringPresenter(TClusters& clusters);
  ~TBeamSteeringPresenter() override;

  TBeamContainer* AsignedBeamContainer() const;
  // The widget that shows the beam rows; Unbind when it goes.
  TRowsViewLink<TSingleBeamPresenter>& BeamRowsView() { return FBeamView; }

  // --- refreshers ----------------------------------------------------------------
  void UpdateBeamContainerValues();
  void UpdateValues() override { UpdateBeamContainerValues(); }
  // Every beam row again, one per beam in beam order.
  void UpdateSingleBeamFrames();
  // The beam's row lets go of it and leaves the list.
  void RemoveBeamRow(const TSingleBeam& beam);
  // The cabinet rows and the beam rows let go of their objects.
  void ReleaseRows() override;
  const std::vector<std::shared_ptr<TSingleBeamPresenter>>& BeamRows() const { return FBeamRows; }

  // --- commands ---------------------------------------------------------------------
  // A new beam when the column has fewer than its maximum.
  void AddbeamButtonClick();

protected:
  // The column's spacing stays nought: nothing to check.
  void AfterOrientationChange() override {}
  // The beam rows first, then the column's values.
  void ShowAssigned() override;
  bool HasLockButton() const override { return false; }

private:
  void ChangeQuantity(int quantity);
  void SetCabinetsSpaicing();
  void ShowAddBeam();
  void ReleaseBeamRows();

  std::vector<std::shared_ptr<TSingleBeamPresenter>> FBeamRows;
  TRowsViewLink<TSingleBeamPresenter> FBeamView;
};

}  // namespace lumira
