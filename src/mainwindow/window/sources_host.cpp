#include "mainwindow/window/sources_host.h"

#include "clusters/clusters.h"
#include "mainwindow/results/results_view.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_form.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/viewport_input.h"
#include "model/cluster.h"
#include "model/scene_kinds.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/object_mouse.h"
#include "viewport_tools/placement_tools.h"
#include "viewport_tools/selection.h"
#include "views/camera_navigation.h"

namespace lumira {
// --- ILayerHost -----------------------------------------------------------------------

void TSourcesHost::RemoveSceneObject(TZeControl3D& object) { form_.RemoveSceneObject(object); }

void TSourcesHost::UnSelectAllObjects() { form_.Selection().UnSelectAllObjects(); }

void TSourcesHost::UpdateAllSelection() { form_.Selection().UpdateAllSelection(); }

void TSourcesHost::Repaint() { form_.Viewport3D1().update(); }

// --- ISingleCabinetsHost ------------------------------------------------------------------

void TSourcesHost::BindCabinetMesh(TControl3D& mesh) { form_.ObjectMouse().Bind(mesh, TMouseKind::Cabinet); }

void TSourcesHost::UpdateRenderControls() { form_.ResultsView().UpdateRenderControls(); }

void TSourcesHost::UpdateLastSelection() { form_.Selection().UpdateLastSelection(); }

// Clusters and columns switch as their editors do; a line array through
// the model.
void TSourcesHost::SwitchGroup(TZeControl3D& group, bool on) {
  const TSceneKind kind = SceneKindOf(group);
  if (kind == TSceneKind::Cluster || kind == TSceneKind::Beam) {
    form_.ClusterTabs().Clusters().SwitchGroup(static_cast<TCluster&>(group), on);
  } else {
    SetSourceActive(group, on);
  }
}

// --- IModelChoiceHost -------------------------------------------------------------------------

void TSourcesHost::EndPlacement() { form_.ViewportInput().DefaultMouseActionExecute(); }

void TSourcesHost::PlaceCabinet(const std::string&, const std::string&) {
  form_.ViewportInput().Placement().Start(TPlacementTool::Cabinet);
  form_.ViewportInput().SetViewCursors(kCursorPlacing);
}

void TSourcesHost::NewCluster(int modelTag) { form_.ClusterTabs().Clusters().NewCluster(modelTag); }

void TSourcesHost::ChangeClusterModel(TCluster& cluster, int modelTag) {
  form_.ClusterTabs().Clusters().ChangeClusterModel(cluster, modelTag);
}

// --- IModelMenuHost ------------------------------------------------------------------------------

void TSourcesHost::ModelMenuItemClick(int modelTag) { form_.CabinetList().ModelMenuItemClick(modelTag); }

// --- IPickerHost ---------------------------------------------------------------------------------

void TSourcesHost::StartOrnamentPlacement(const std::string& ornamentModelName) {
  form_.VenueObjects().StartOrnamentPlacement(ornamentModelName);
}

// A microphone or ornament placement ends (its preview with it); a cabinet
// placement's preview hides.
void TSourcesHost::PrepareBeamSteeringChoice() {
  TPlacementTools& tools = form_.ViewportInput().Placement();
  const TPlacementTool running = tools.Running();
  if (running == TPlacementTool::Mic || running == TPlacementTool::Ornament) tools.EndInsertionInViewPort3D();
  form_.Library().Library().HideTemplates();
}

bool TSourcesHost::IsInsertingInViewport() const {
  return form_.ViewportInput().Placement().IsInsertigInViewPort3D();
}

void TSourcesHost::EndInsertionInViewport() { form_.ViewportInput().Placement().EndInsertionInViewPort3D(); }

}  // namespace lumira
