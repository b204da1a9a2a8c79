// The main window's venue objects: microphones, overlays, their responses
// and ornaments (on the venue tabs the zones show), with the floating tool
// windows' registry they join.

#include "mainwindow/window/main_form.h"

#include <QVBoxLayout>

#include "mainwindow/results/results_view.h"
#include "viewport/viewport3d.h"
#include "dialogs/measure/mic_response_frame.h"
#include "dialogs/measure/response_chart.h"
#include "dialogs/texture_pick_form.h"
#include "mainwindow/window/main_report.h"
#include "layers/layer_operations.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_options_host.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/main_zones.h"
#include "measure/response_view.h"
#include "dialogs/options_form.h"
#include "preferences/options_presenter.h"
#include "mainwindow/window/viewport_input.h"
#include "platform/floating_windows.h"
#include "report/charts/chart_picture.h"
#include "scene/cone_inv.h"
#include "viewport_tools/object_mouse.h"
#include "viewport_tools/placement_tools.h"
#include "venue/ornaments.h"
#include "viewport_tools/selection.h"

namespace lumira {

void TMainForm::CreateVenueObjects() {
  TVenueObjectsHost host;
  host.Window = this;
  host.Library = library_.get();
  host.SceneRoot = &viewport_->Root();
  host.Tabs = tabs_.get();
  host.Actions = actions_.get();
  host.Floating = &Floating();
  host.VenueTabs = &zones_->Tabs();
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
  BindOrnamentHooks();
  // Preferences owns the hiding of the phase and asks for the overlays
  // to be drawn again.
  venueObjects_->Responses().SetPhaseHidingSource([this] {
    const TOptionsValues& values = optionsForm_->Presenter().Values();
    return TPhaseHiding{values.HidePhase, static_cast<double>(values.PhaseThreshold)};
  });
  optionsHost_->SetResponses(venueObjects_->Responses());
  TPlacementHooks& placement = viewportInput_->Placement().Hooks();
  placement.BringPickerToFront = [this] { texturePickForm_->raise(); };
  // An ornament placed on a hidden active layer asks first.
  placement.CheckIfAddingOnInvisibleLayer = [this] { return layers_->Operations().CheckIfAddingOnInvisibleLayer(); };
  // The report's measure points draw the panel's chart.
  report_->SetResponseChart(std::make_unique<TResponseChartSource>(venueObjects_->MicResponseFrame().ResponseChart()));
}

// The ornaments reach the selection, the layers and the venue list.
void TMainForm::BindOrnamentHooks() {
  TOrnamentHooks& hooks = venueObjects_->Ornaments().Hooks();
  hooks.UpdateLastSelection = [this] { selection_->UpdateLastSelection(); };
  hooks.ListAllZones = [this] { zones_->List().ListAllZonesActionExecute(); };
  hooks.Repaint = [this] { viewport_->update(); };
  hooks.JoinLayer = [this](TZeControl3D& object, TZeLayer& layer) {
    layers_->Operations().JoinLayer(object, layer, layer.IsLocked());
  };
  hooks.PopupChangeLayer = [this](TZeControl3D& object) { cabinets_->PopupChangeLayer(TObjectRef(&object)); };
}

}  // namespace lumira
