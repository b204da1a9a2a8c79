/*
 * TViewHost answers the view controller's requests by forwarding each one to the window part that
 * handles it. It holds only the references in TViewHostParts and owns none of those parts. Most
 * methods make one call. ViewSwitched updates the view actions, the input planes and the tool
 * buttons, and Repaint also brings the zoom and pan controls up to date.
 */
#include "mainwindow/window/view_host.h"

#include <QAction>
#include <QPlainTextEdit>

#include <array>
#include <utility>

#include "engine/physical_space.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/result_views/developer_tab.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/main_measure_tools.h"
#include "mainwindow/window/mouse_tool_buttons.h"
#include "mainwindow/window/view_controls.h"
#include "mainwindow/window/viewport_input.h"
#include "model/acoustic_project.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/hit_test_switches.h"
#include "viewport_tools/paste_state.h"
#include "viewport_tools/selection_drag.h"

namespace lumira {

void TViewHost::ViewTypeChanged(TViewType view) { parts_.Project.SetViewType(view); }

void TViewHost::CameraChanged(TCamera& camera) { parts_.Viewport.SetCamera(&camera); }

void TViewHost::ViewSwitched(TViewType view) {
  // Maps each view type to the object name of its action. The loop checks the new view's action
  // and unchecks the other three, and skips any name that Find does not return.
  static constexpr std::array<std::pair<TViewType, const char*>, 4> kViewActions = {{
      {TViewType::zeaThreeDView, "View3DAction"},
      {TViewType::zeaSideView, "SideViewAction"},
      {TViewType::zeaTopView, "TopViewAction"},
      {TViewType::zeaFrontView, "FrontViewAction"},
  }};
  for (const auto& [type, name] : kViewActions)
    if (QAction* action = parts_.Actions.Find(name)) action->setChecked(type == view);
  // The new view's plane catches presses on empty space.
  TViewportInput& input = parts_.Input;
  // The flag is true only while the left button is in ruler mode.
  SetInputAxisAcordingViews(input.InputPlanes(), view, input.LeftMouseMode() == TLeftMouseMode::lmmRuler);
  parts_.MouseTools.Show(input.LeftMouseMode());
}

// The zoom value itself is not used; only the ruler width is recomputed.
void TViewHost::ZoomChanged(double) { parts_.Measure.UpdateRulerWidth(); }

void TViewHost::AimRayAtSelection() { parts_.Drag.AimRayAtSelection(parts_.Views.CameraAbsolutePosition()); }

bool TViewHost::Pasting() const { return parts_.Paste.IsPasting(); }

void TViewHost::CameraPanned() { parts_.Measure.HideReadout(); }

void TViewHost::VenueSizeChanged(const TVenueSize& venue) {
  // The venue's three sizes are stored first, so the ruler width below is recomputed from the new
  // size.
  parts_.Space.SetVenueLength(venue.Length);
  parts_.Space.SetVenueWidthHor(venue.Width);
  parts_.Space.SetVenueHeightVer(venue.Height);
  parts_.Measure.UpdateRulerWidth();
}

void TViewHost::RenderRequest() { parts_.Results.RenderBClick(); }

void TViewHost::Repaint() {
  // The viewport is repainted before the controls copy the controller's values; Sync runs with
  // their change handlers held off.
  parts_.Viewport.Repaint();
  parts_.Controls.Sync();
}

// The zoom chain's lines go below what the developer tab wrote before it.
void TViewHost::DebugText(const std::string& text) {
  // The text is appended, so earlier lines in the memo stay.
  parts_.Developer.Memo1().appendPlainText(QString::fromStdString(text));
}

}  // namespace lumira
