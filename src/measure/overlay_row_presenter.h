#pragma once
// TOverlayRowPresenter: the widget-free half of an overlay's row in the overlay
// list (TOverlayFr): its colour, the "Show Overlay" box, its name and the
// selection box the panel's removal reads.
//
// Controls (by name): BackRectangle, ColorRect, OverlayCB, NameEdit (at
// most 15 characters), SelCheckBox.
//
// The row shows its overlay when made and again after every change of it.
// The refresher sets OverlayCB as it is: a refresh that changes the box
// runs its change handler, which marks the project modified.

#include "document/change.h"
#include "document/editor_frame.h"
#include "editing/frame_presenter.h"

namespace lumira {

class TOverlay;
class TOverlays;

inline constexpr int kOverlayNameLength = 15;

class TOverlayRowPresenter final : public TFramePresenter, public IEditorFrame {
public:
  TOverlayRowPresenter(TOverlays& overlays, TOverlay& overlay);

  TOverlay* AsignedOverlay() const { return overlay_; }
  // The widget's name: "OverlayFrame" and the project's unique number.
  std::string FrameName;
  // Null lets go of the overlay (it is being removed).
  void SetAsignedOverlay(TOverlay* overlay);

  // IEditorFrame
  void UpdateValues() override;

  bool Ticked() const { return State().Checked("SelCheckBox"); }
  // The row's background: normal or selected.
  void ShowSelected(bool selected);

  // The colour box: the colour picker from the box's colour.
  void ColorRectClick();

protected:
  bool HasObject() const override { return overlay_ != nullptr; }

private:
  void OverlayCBChange();
  void SelCheckBoxClick(bool ticked);

  TOverlays& overlays_;
  TOverlay* overlay_;
  TSubscription follow_;
};

}  // namespace lumira
