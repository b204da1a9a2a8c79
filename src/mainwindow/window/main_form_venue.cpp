// The main window's venue objects: microphones, overlays, their responses
// and ornaments, with the floating tool windows' registry they join.

#include "mainwindow/window/main_form.h"

#include <QVBoxLayout>

#include "mainwindow/results/results_view.h"
#include "mainwindow/viewport/viewport3d.h"
#include "dialogs/measure/mic_response_frame.h"
#include "dialogs/measure/response_chart.h"
#include "dialogs/texture_pick_form.h"
#include "mainwindow/window/main_report.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/viewport_input.h"
#include "platform/floating_windows.h"
#include "report/charts/chart_picture.h"
#include "scene/cone_inv.h"
#include "viewport_tools/object_mouse.h"
#include "viewport_tools/placement_tools.h"
#include "viewport_tools/selection.h"

namespace lumira {

TFloatingWindows& TMainForm::FloatingWindows() {
  if (options_.FloatingWindows != nullptr) return *options_.FloatingWindows;
  if (!ownFloating_) ownFloating_ = std::make_unique<TFloatingWindows>();
  return *ownFloating_;
}

void TMainForm::CreateVenueObjects() {
  TVenueObjectsHost host;
  host.Window = this;
  host.Library = library_.get();
  host.SceneRoot = &viewport_->Root();
  host.Tabs = tabs_.get();
  host.Actions = actions_.get();
  host.Floating = &FloatingWindows();
  host.Distribution = &resultsView_->Distribution();
  host.PreviewCone = measCone3D_;
  host.MicColors = defaultMicColors_;
  host.OverlayColors = defaultOverlaysColors_;
  host.Version = options_.Version;
  host.Starting = [this] { return options_.Splash != nullptr && options_.Splash->InitiatingSystem(); };
  host.Repaint = [this] { viewport_->update(); };
  venueObjects_ = std::make_unique<TMainVenueObjects>(Context(), std::move(host));
  venueObjects_->BindViewport(*objectMouse_, viewportInput_->Placement(),
                              [this] { viewportInput_->DefaultMouseActionExecute(); });
  // A placed object is the selection alone.
  TPlacementHooks& placement = viewportInput_->Placement().Hooks();
  placement.SelectOnly = [this](TZeControl3D& made) {
    selection_->UnSelectAllObjects();
    selection_->Append(made);
  };
  placement.BringPickerToFront = [this] { texturePickForm_->raise(); };
  // The report's measure points draw the panel's chart.
  report_->SetResponseChart(std::make_unique<TResponseChartSource>(venueObjects_->MicResponseFrame().ResponseChart()));
}

}  // namespace lumira
