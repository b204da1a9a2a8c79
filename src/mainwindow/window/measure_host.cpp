#include "mainwindow/window/measure_host.h"

#include "dialogs/about_form.h"
#include "dialogs/measure/color_choice.h"
#include "dialogs/options_form.h"
#include "mainwindow/window/main_form.h"
#include "preferences/options_presenter.h"
#include "scene/cone_inv.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/object_mouse.h"

namespace lumira {

void TMeasureHost::BindMicMarker(TControl3D& marker) { form_.ObjectMouse().BindMic(marker); }

void TMeasureHost::SizeMicPreview(double size) {
  if (previewCone_ == nullptr) return;
  const auto side = static_cast<float>(size);
  previewCone_->SetWidth(side);
  previewCone_->SetHeight(side);
  previewCone_->SetDepth(side);
}

void TMeasureHost::Repaint() { form_.Viewport3D1().update(); }

std::optional<TAlphaColor> TMeasureHost::PickColor(TAlphaColor start) {
  return PickColorModal(&form_, form_.Floating(), start);
}

TPhaseHiding TMeasureHost::PhaseHiding() const {
  const TOptionsValues& values = form_.OptionsForm().Presenter().Values();
  return {values.HidePhase, static_cast<double>(values.PhaseThreshold)};
}

bool TMeasureHost::Starting() const { return splash_ != nullptr && splash_->InitiatingSystem(); }

}  // namespace lumira
