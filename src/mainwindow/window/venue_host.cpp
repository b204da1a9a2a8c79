/*
 * Forwards the host calls of the zones, the ornaments and the venue page to the window parts that
 * serve them. Calls through parts_ use what existed before the venue was made. Calls through late_
 * use the zones, the results, the layers and the cabinets that the window hands over in Connect.
 */
#include "mainwindow/window/venue_host.h"

#include <QAction>
#include <QWidget>

#include "layers/layer_operations.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/main_cabinets.h"
#include "document/host_services.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/viewport_input.h"
#include "platform/number_text.h"
#include "results/results_presenter.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/hit_test_switches.h"
#include "viewport_tools/object_mouse.h"
#include "viewport_tools/selection.h"
#include "views/camera_navigation.h"
#include "views/view_controller.h"

namespace lumira {

// --- zones and ornaments ---------------------------------------------------------------------

void TVenueHost::JoinLayer(TZeControl3D& object, TZeLayer& layer, bool isLocked) {
  late_->Layers.JoinLayer(object, layer, isLocked);
}

// The object is wrapped in a TObjectRef for the cabinets' layer pop-up.
void TVenueHost::PopupChangeLayer(TZeControl3D& object) { late_->Cabinets.PopupChangeLayer(TObjectRef(&object)); }

void TVenueHost::ListAllVenueObjects() { late_->Zones.List().ListAllZonesActionExecute(); }

void TVenueHost::Repaint() { parts_.Viewport.Repaint(); }

// --- zones ----------------------------------------------------------------------------------------

void TVenueHost::BindZoneSurface(TControl3D& surface) { parts_.ObjectMouse.Bind(surface, TMouseKind::Zone); }

double TVenueHost::CoefMultZoom() const { return parts_.Views.CoefMultZoom(); }

bool TVenueHost::ShowZoneEdges() const {
  // The menu item is looked up by name on each call. If it does not exist, zone edges count as not
  // shown.
  const QAction* item = parts_.Actions.Find("ShowZoneEdgesItem");
  return item != nullptr && item->isChecked();
}

bool TVenueHost::WindowActive() const { return parts_.Window.isActiveWindow(); }

bool TVenueHost::CheckIfAddingOnInvisibleLayer() {
  return late_->Layers.CheckIfAddingOnInvisibleLayer();
}

void TVenueHost::UnSelectAllObjects() { parts_.Selection.UnSelectAllObjects(); }

void TVenueHost::UpdateRenderControls() { parts_.Host.UpdateRenderControls(); }

void TVenueHost::ShowMaxLevel(double maxLevel) {
  // The level is rounded to four decimals before it is formatted for the results' edit; for
  // example, 93.456789 becomes 93.4568.
  late_->Results.Results().MaxdBuEditChange(FormatGeneral(RoundToFourDecimals(maxLevel)));
}

// --- ornaments ------------------------------------------------------------------------------------

void TVenueHost::BindOrnamentMesh(TControl3D& copy) { parts_.ObjectMouse.Bind(copy, TMouseKind::Ornament); }

// --- the venue page -------------------------------------------------------------------------------

void TVenueHost::StartOutline() {
  // When the layer check returns false, the outline tool is not started and nothing else changes.
  if (!CheckIfAddingOnInvisibleLayer()) return;
  TViewportInput& input = parts_.Input;
  TPlacementTools& tools = input.Placement();
  // Any insertion under way ends and the default mouse action is restored first, so the
  // surface-point tool starts from the default mouse state.
  tools.EndInsertionInViewPort3D();
  input.DefaultMouseActionExecute();
  tools.Start(TPlacementTool::SurfacePoint);
  // Hit testing is switched on for the input planes, so the outline's points can be picked on
  // them.
  SetInputAxesHitTest(input.InputPlanes(), true);
  input.SetViewCursors(kCursorPlacing);
}

}  // namespace lumira
