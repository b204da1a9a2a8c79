/*
 * Builds an overlay row's controls and keeps them in step with its overlay. Edits go through
 * TOverlays, which publishes each change, and the FollowObject subscription then calls
 * UpdateValues for any field of the overlay. Once the overlay is let go, every handler returns
 * early.
 */
#include "measure/overlay_row_presenter.h"

#include "document/context_kit_host.h"
#include "document/follow.h"
#include "document/project_document.h"
#include "editing/row_colors.h"
#include "measure/overlays.h"
#include "model/overlay.h"

namespace lumira {

TOverlayRowPresenter::TOverlayRowPresenter(TOverlays& overlays, TOverlay& overlay)
    : TFramePresenter(std::make_unique<TContextKitHost>(overlays.Context())), overlays_(overlays), overlay_(&overlay) {
  AddTextField("NameEdit",
               {kOverlayNameLength, [this](const std::string& text) { overlays_.SetOverlayName(*overlay_, text); }, {}});
  AddBox("ColorRect", [this](bool) { ColorRectClick(); });
  AddBox("OverlayCB");
  State().OnChange("OverlayCB", [this] { OverlayCBChange(); });
  AddBox("SelCheckBox", [this](bool ticked) { SelCheckBoxClick(ticked); });
  State().SetHint("OverlayCB", "Show Overlay");
  State().SetColor("BackRectangle", kRowColor);
  // The controls are filled once before following begins, so the row shows its overlay from the
  // start.
  UpdateValues();
  follow_ = FollowObject(overlays.Context().Document, &overlay, FieldBit::All, [this](TFieldBits) { UpdateValues(); });
}

void TOverlayRowPresenter::SetAsignedOverlay(TOverlay* overlay) {
  overlay_ = overlay;
  // Dropping the subscription stops updates for an overlay that is about to be freed.
  if (overlay == nullptr) follow_.Reset();
}

void TOverlayRowPresenter::UpdateValues() {
  if (overlay_ == nullptr) return;
  State().SetText("NameEdit", overlay_->Name);
  State().SetChecked("OverlayCB", overlay_->Visible);
  State().SetColor("ColorRect", overlay_->Color);
}

void TOverlayRowPresenter::ShowSelected(bool selected) { State().SetColor("BackRectangle", RowColor(selected)); }

void TOverlayRowPresenter::OverlayCBChange() {
  if (overlay_ == nullptr) return;
  Host().SetIsProjectModified(true);
  overlays_.SetOverlayVisible(*overlay_, State().Checked("OverlayCB"));
}

void TOverlayRowPresenter::ColorRectClick() {
  if (overlay_ == nullptr) return;
  const std::optional<TAlphaColor> picked =
      overlays_.Host().PickColor(State()["ColorRect"].Color.value_or(overlay_->Color));
  // Checked again because the row may have let go of its overlay while the picker was open.
  if (!picked || overlay_ == nullptr) return;
  // The project is marked modified even when the same colour is picked; only a different colour is
  // published.
  Host().SetIsProjectModified(true);
  if (*picked != overlay_->Color) overlays_.SetOverlayColor(*overlay_, *picked);
}

void TOverlayRowPresenter::SelCheckBoxClick(bool ticked) { ShowSelected(ticked); }

}  // namespace lumira
