#pragma once
// TCabinetRowPresenter: the widget-free half of a single cabinet's row in
// the cabinet list (TCabinetsFr), the first frame built on the editor kit
// and the one the other editor frames follow. It is the cabinet's
// GraphicalInterface for as long as the cabinet has a row; the row's
// widget exists only while the row is in the list's sight. It shows and edits the
// cabinet's on/off state, layer, model, position, rotations, placement,
// horn directivity, internal preset, external process and selection, and
// opens the window's menus from the row.
//
// Controls (by name), left to right: ActiveCabCheckBox, LockButton,
// LayerColorRect, LayerNameLabel, ModelCabEdit, XCabBox, ZCabBox (the
// user's Y: the scene's Z), YCabBox (the user's Z: the scene's -Y),
// RotXCabBox, RotZCabBox, RotYCabBox, MountingCabCheckBox, DirectivityCB,
// IntProcessComboBox, ExtProcessComboBox, SelCheckBox; behind them
// BackgroundRect and Rectangle1 (the red layer shown while locked).
//
// Every write to the cabinet goes through the document's commit path, and
// the row follows its cabinet (and the cabinet's layer and lock) on the
// document's change channel, whatever changed it. The refresher writes the
// controls as they are: selectors and the placement box whose value it
// changes run their change handlers (which re-apply the same value and
// mark the render button). The cabinet's 3D object follows the cabinet on
// its own (TSingleCabinets).

#include <functional>
#include <utility>

#include "document/editor_context.h"
#include "document/editor_frame.h"
#include "document/ext_process_selector.h"
#include "document/object_follower.h"
#include "editing/frame_presenter.h"

namespace lumira {

class IEditorMenus;
class TCabinet;

class TCabinetRowPresenter final : public TFramePresenter, public IEditorFrame {
public:
  TCabinetRowPresenter(const TEditorContext& context, IEditorMenus& menus);

  TCabinet* AsignedCabinet() const { return FCabinet; }
  // The row shows and follows the cabinet. Null lets go of the cabinet (it
  // is being removed): the row does nothing.
  void SetAsignedCabinet(TCabinet* cabinet);

  // --- refreshers ------------------------------------------------------------
  void UpdateValues() override;
  void UpdateLockUnlock() override;
  // The external-process selector lists the project's processes again and
  // shows the cabinet's (after a process was added, renamed or removed).
  void UpdateProcessItems();

  // --- the row's own presses ---------------------------------------------------
  // A right press anywhere on the row: the cabinet list's menu, the row
  // highlighted while it is open.
  void FrameMouseDown();
  // A plain left press on the model name: the model menu for the cabinet.
  void ModelCabEditMouseDown();
  // A click on the layer colour or name: "Change to Layer" for the cabinet.
  void LayerColorRectClick();
  bool IsTicked() const { return State().Checked("SelCheckBox"); }
  // Brings the row into its list's sight (the list tells how: the row may
  // have no widget while it is out of sight).
  void SetShowInList(std::function<void()> show) { FShowInList = std::move(show); }
  void ShowInList() const {
    if (FShowInList) FShowInList();
  }

protected:
  bool HasObject() const override { return FCabinet != nullptr; }

private:
  void DeclareFields();
  void DeclareBoxesAndSelectors();
  void CommitCabinet(unsigned fields, const std::function<void()>& write);
  void WriteRotationYZ(double storedY, double storedZ);
  void ActiveCabCheckBoxClick(bool on);
  void SelCheckBoxClick(bool selected);
  void MountingCabCheckBoxChange();
  void ShowLayerAndModel();
  void ShowPlacementAndDirectivity();
  void ShowPresets();
  void ShowBackground();
  void Refresh(TFieldBits changed);

  TEditorContext FContext;
  IEditorMenus& FMenus;
  TCabinet* FCabinet = nullptr;
  TObjectFollower FFollower;
  // Follows the process names and the cabinet's process.
  TExtProcessSelector FProcessSelector;
  std::function<void()> FShowInList;
};

}  // namespace lumira
