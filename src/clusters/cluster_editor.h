#pragma once
// TClusterEditor: what the editors of a cluster (TClusterFr) and of a
// beam-steering column (TBeamSteeringFr) share, without widgets: the
// group's name, position, two rotations, placement and direction, the
// header's "On / Off" for all its cabinets, the layer's name and colour,
// the lock display and one row (TCabClusterRowPresenter) per cabinet in the
// group's cabinet order.
//
// Controls (by name): LayerColorRect, LayerNameLabel, ArrayNameEdit,
// ModelCabEdit, MountingCabCheckBox, InvertDirectionCB, ArraySelX,
// ArraySelZ (the user's Y: the scene's Z), ArraySelY (the user's Z: the
// scene's -Y), RotZNumberBox, RotYNumberBox, Button4 (on/off), LayoutScroll
// and ArrayPanel (the editing panel, disabled while locked).
//
// The presenter is the group's GraphicalInterface; its rows are their
// cabinets'. Writes go through the document's commit path; the editor
// shows the group again whenever someone else changes it (a key, a drag,
// a layer move, a lock, a new model).

#include <functional>
#include <memory>
#include <vector>

#include "document/change.h"
#include "document/editor_context.h"
#include "document/editor_frame.h"
#include "editing/frame_presenter.h"
#include "editing/rows_view.h"

namespace lumira {

class TCabClusterRowPresenter;
class TCabinet;
class TCluster;
class TClusters;

using TCabinetRowsView = IRowsView<TCabClusterRowPresenter>;

// The scroll spacer of a cabinet list's header shows from the ninth
// cabinet on.
inline bool LayoutScrollShown(int nCabinets) { return nCabinets >= 9; }

class TClusterEditor : public TFramePresenter, public IEditorFrame {
public:
  explicit TClusterEditor(TClusters& clusters);
  ~TClusterEditor() override;

  TCluster* AsignedCluster() const { return FGroup; }
  // The editor shows the group and follows it from now on; null lets go of
  // the group (it is being removed): the editor does nothing.
  void SetAsignedCluster(TCluster* group);
  // The widget that shows the cabinet rows; Unbind when it goes.
  TRowsViewLink<TCabClusterRowPresenter>& RowsView() { return FRowsView; }

  // --- cabinet rows ------------------------------------------------------------------
  // A row for the cabinet (`tag`: its 1-based place), linked to it,
  // initialised and refreshed.
  TCabClusterRowPresenter& AddCabinetRow(TCabinet& cabinet, int tag);
  // The cabinet's row lets go of it and leaves the list.
  void RemoveCabinetRow(TCabinet& cabinet);
  // Every row lets go of its cabinet and leaves the list (the group is
  // going).
  virtual void ReleaseRows();
  // The rows stand in the group's cabinet order, the last in view.
  void SortCabinetRows();
  const std::vector<std::shared_ptr<TCabClusterRowPresenter>>& Rows() const { return FRows; }
  void ShowLayoutScroll();

  // --- refreshers ----------------------------------------------------------------------
  void UpdateLockUnlock() override;

  // --- commands ----------------------------------------------------------------------------
  // The header's "On / Off": the group and all its cabinets change state.
  void Button4Click();

protected:
  bool HasObject() const override { return FGroup != nullptr; }
  // Name, position, rotations, placement, direction and the on/off header.
  void DeclareGroupControls();
  // Layer, name, position, rotations, model, placement and direction.
  void ShowGroupValues();
  // After the placement changed and the cabinets took it.
  virtual void AfterOrientationChange() = 0;
  // The editor shows the group it was given.
  virtual void ShowAssigned() { UpdateValues(); }
  // How the lock shows: the cluster's editor has a lock button and a red
  // layer, the column's only a disabled panel.
  virtual bool HasLockButton() const = 0;
  // The editor's own commit: it shows what it wrote.
  void CommitGroup(TFieldBits fields, const std::function<void()>& write);

  TClusters& FClusters;
  TEditorContext FContext;
  TCluster* FGroup = nullptr;

private:
  void DeclarePosition();
  void DeclareRotations();
  void DeclareBoxes();
  void MountingCabCheckBoxClick(bool horizontal);
  void InvertDirectionCBClick(bool inverted);

  std::vector<std::shared_ptr<TCabClusterRowPresenter>> FRows;
  TRowsViewLink<TCabClusterRowPresenter> FRowsView;
  TSubscription FFollow;
  bool FWriting = false;
};

}  // namespace lumira
