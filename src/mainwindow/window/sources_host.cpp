/*
 * Forwards each call that the layers, the single cabinets, the model choice, the model menus and
 * the library picker make on their host to the window part that does the work. Calls through
 * parts_ reach what existed when the host was made. Calls through late_ reach the library, the
 * cabinets, the clusters, the venue objects and the editing, which the window hands over in
 * Connect once they exist, so those calls belong after Connect.
 */
#include "mainwindow/window/sources_host.h"

#include "clusters/clusters.h"
#include "document/host_services.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_editing.h"
#include "mainwindow/window/main_library.h"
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

void TSourcesHost::RemoveSceneObject(TZeControl3D& object) { late_->Editing.RemoveObject(object); }

void TSourcesHost::SelectOnly(std::span<TZeControl3D* const> objects) { parts_.Selection.SelectOnly(objects); }

void TSourcesHost::Repaint() { parts_.Viewport.Repaint(); }

// --- ISingleCabinetsHost ------------------------------------------------------------------

void TSourcesHost::BindCabinetMesh(TControl3D& mesh) { parts_.ObjectMouse.Bind(mesh, TMouseKind::Cabinet); }

void TSourcesHost::UpdateRenderControls() { parts_.Host.UpdateRenderControls(); }

// Clusters and columns switch as their editors do; a line array through
// the model.
void TSourcesHost::SwitchGroup(TZeControl3D& group, bool on) {
  // The scene kind picks the route. A cluster and a beam column are both handled as a TCluster,
  // hence the cast. Any other kind goes through SetSourceActive.
  const TSceneKind kind = SceneKindOf(group);
  if (kind == TSceneKind::Cluster || kind == TSceneKind::Beam) {
    late_->Clusters.SwitchGroup(static_cast<TCluster&>(group), on);
  } else {
    SetSourceActive(group, on);
  }
}

// --- IModelChoiceHost -------------------------------------------------------------------------

void TSourcesHost::EndPlacement() { parts_.Input.DefaultMouseActionExecute(); }

// The model and the variant are not read here. The cabinet placement tool starts and the views get
// the placing cursor.
void TSourcesHost::PlaceCabinet(const std::string&, const std::string&) {
  parts_.Input.Placement().Start(TPlacementTool::Cabinet);
  parts_.Input.SetViewCursors(kCursorPlacing);
}

void TSourcesHost::NewCluster(int modelTag) { late_->Clusters.NewCluster(modelTag); }

// The cluster is changed in place through the clusters part; nothing here checks the tag.
void TSourcesHost::ChangeClusterModel(TCluster& cluster, int modelTag) {
  late_->Clusters.ChangeClusterModel(cluster, modelTag);
}

// --- IModelMenuHost ------------------------------------------------------------------------------

void TSourcesHost::ModelMenuItemClick(int modelTag) { late_->Cabinets.ModelMenuItemClick(modelTag); }

// --- IPickerHost ---------------------------------------------------------------------------------

void TSourcesHost::StartOrnamentPlacement(const std::string& ornamentModelName) {
  late_->VenueObjects.StartOrnamentPlacement(ornamentModelName);
}

// A microphone or ornament placement ends (its preview with it); a cabinet
// placement's preview hides.
void TSourcesHost::PrepareBeamSteeringChoice() {
  // Only the tool running now is checked. Any other running tool, a cabinet placement among them,
  // keeps running while the library's templates are hidden.
  TPlacementTools& tools = parts_.Input.Placement();
  const TPlacementTool running = tools.Running();
  if (running == TPlacementTool::Mic || running == TPlacementTool::Ornament) tools.EndInsertionInViewPort3D();
  late_->Library.Library().HideTemplates();
}

bool TSourcesHost::IsInsertingInViewport() const {
  return parts_.Input.Placement().IsInsertigInViewPort3D();
}

// Unlike PrepareBeamSteeringChoice, this ends the insertion without checking which tool runs.
void TSourcesHost::EndInsertionInViewport() { parts_.Input.Placement().EndInsertionInViewPort3D(); }

}  // namespace lumira
