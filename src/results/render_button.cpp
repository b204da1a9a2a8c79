// The render button's looks.

#include "results/render_button.h"

namespace lumira {

std::string_view RenderButtonStyle(TRenderLook look, bool continuousRender) {
  // Continuous rendering overrides the look.
  if (continuousRender) return "CornerButtonRenderStyle";
  return look == TRenderLook::Calculated ? "CornerButtonRenderGreenStyle" : "CornerButtonRenderRedStyle";
}

void TRenderButtonState::SetLook(TRenderLook look, bool continuousRender) {
  // This also restores the image that ShowBusy cleared to kNoImage.
  ImageIndex = look == TRenderLook::Calculated ? kCalculatedImage : kNeedsCalcImage;
  Style = RenderButtonStyle(look, continuousRender);
}

void TRenderButtonState::ShowBusy(std::string_view label) {
  IndicatorEnabled = true;
  IndicatorVisible = true;
  Label = label;
  ImageIndex = kNoImage;
}

void TRenderButtonState::HideBusy() {
  // Label and ImageIndex stay as ShowBusy left them; SetLook brings the image back.
  IndicatorEnabled = false;
  IndicatorVisible = false;
}

}  // namespace lumira
