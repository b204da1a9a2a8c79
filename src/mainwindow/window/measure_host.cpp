/*
 * Forwards each IMeasureHost request to one window part held in the parts struct. The marker goes
 * to the object mouse, the preview size to the cone, colour choices to the modal picker, phase
 * hiding to the Preferences values, and the start-up question to the splash.
 */
#include "mainwindow/window/measure_host.h"

#include "dialogs/about_form.h"
#include "dialogs/measure_forms/color_choice.h"
#include "dialogs/options_form.h"
#include "preferences/options_presenter.h"
#include "scene/cone_inv.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/object_mouse.h"

namespace lumira {

void TMeasureHost::BindMicMarker(TControl3D& marker) { parts_.ObjectMouse.BindMic(marker); }

void TMeasureHost::SizeMicPreview(double size) {
  // With no preview cone the size is dropped.
  if (parts_.PreviewCone == nullptr) return;
  // The cone is sized as a cube, with one float side used for width, height and depth, so a size
  // of 0.5 gives a 0.5 by 0.5 by 0.5 cone.
  const auto side = static_cast<float>(size);
  parts_.PreviewCone->SetWidth(side);
  parts_.PreviewCone->SetHeight(side);
  parts_.PreviewCone->SetDepth(side);
}

void TMeasureHost::Repaint() { parts_.Viewport.Repaint(); }

std::optional<TAlphaColor> TMeasureHost::PickColor(TAlphaColor start) {
  // The picker is modal over the main window, with the floating windows passed along, and its
  // optional result is returned unchanged.
  return PickColorModal(&parts_.Window, parts_.Floating, start);
}

TPhaseHiding TMeasureHost::PhaseHiding() const {
  const TOptionsValues& values = parts_.Options.Presenter().Values();
  // The hiding switch passes as it is, and the threshold is widened to double.
  return {values.HidePhase, static_cast<double>(values.PhaseThreshold)};
}

// Without a splash the window is never starting; with one, the splash's own state decides.
bool TMeasureHost::Starting() const { return parts_.Splash != nullptr && parts_.Splash->InitiatingSystem(); }

}  // namespace lumira
