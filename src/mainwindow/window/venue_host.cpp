#include "mainwindow/window/venue_host.h"

#include <QAction>

#include "layers/layer_operations.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/results/results_view.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_form.h"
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
  form_.LayerPanel().Operations().JoinLayer(object, layer, isLocked);
}

void TVenueHost::PopupChangeLayer(TZeControl3D& object) { form_.CabinetList().PopupChangeLayer(TObjectRef(&object)); }

void TVenueHost::UpdateLastSelection() { form_.Selection().UpdateLastSelection(); }

void TVenueHost::ListAllVenueObjects() { form_.Zones().List().ListAllZonesActionExecute(); }

void TVenueHost::Repaint() { form_.Viewport3D1().update(); }

// --- zones ----------------------------------------------------------------------------------------

void TVenueHost::BindZoneSurface(TControl3D& surface) { form_.ObjectMouse().Bind(surface, TMouseKind::Zone); }

double TVenueHost::CoefMultZoom() const { return form_.Views().CoefMultZoom(); }

bool TVenueHost::ShowZoneEdges() const {
  const QAction* item = form_.Actions().Find("ShowZoneEdgesItem");
  return item != nullptr && item->isChecked();
}

bool TVenueHost::WindowActive() const { return form_.isActiveWindow(); }

bool TVenueHost::CheckIfAddingOnInvisibleLayer() {
  return form_.LayerPanel().Operations().CheckIfAddingOnInvisibleLayer();
}

void TVenueHost::UnSelectAllObjects() { form_.Selection().UnSelectAllObjects(); }

void TVenueHost::UpdateRenderControls() { form_.ResultsView().UpdateRenderControls(); }

void TVenueHost::ShowMaxLevel(double maxLevel) {
  form_.ResultsView().Results().MaxdBuEditChange(FormatGeneral(RoundToFourDecimals(maxLevel)));
}

// --- ornaments ------------------------------------------------------------------------------------

void TVenueHost::BindOrnamentMesh(TControl3D& copy) { form_.ObjectMouse().Bind(copy, TMouseKind::Ornament); }

// --- the venue page -------------------------------------------------------------------------------

void TVenueHost::StartOutline() {
  if (!CheckIfAddingOnInvisibleLayer()) return;
  TViewportInput& input = form_.ViewportInput();
  TPlacementTools& tools = input.Placement();
  tools.EndInsertionInViewPort3D();
  input.DefaultMouseActionExecute();
  tools.Start(TPlacementTool::SurfacePoint);
  SetInputAxesHitTest(input.InputPlanes(), true);
  input.SetViewCursors(kCursorPlacing);
}

}  // namespace lumira
