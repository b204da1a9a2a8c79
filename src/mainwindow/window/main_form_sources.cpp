// The main window's layer panel and single cabinets, and the services
// they reach through hooks: the selection, the removals by kind, the
// model menus, the cabinet placement tool and the viewport.

#include "mainwindow/window/main_form.h"

#include "document/project_document.h"
#include "library/model_library.h"
#include "library/model_lookup.h"
#include "mainwindow/results/results_view.h"
#include "viewport/viewport3d.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_editing.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/window/main_tabs.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/main_zones.h"
#include "mainwindow/window/viewport_input.h"
#include "mainwindow/window/window_commands.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cabinet.h"
#include "model/mapping_zone.h"
#include "model/ornament.h"
#include "model/scene_kinds.h"
#include "scene/model3d.h"
#include "venue/ornaments.h"
#include "viewport_tools/object_mouse.h"
#include "viewport_tools/selection.h"
#include "zones/zones.h"

namespace lumira {
namespace {

constexpr TCursor kPlacingCursor = 2;

}  // namespace

void TMainForm::CreateSourcesAndLayers() {
  layers_ = std::make_unique<TMainLayers>(Context(), defaultLayerColors_, *layersPanel_, *configPanel_, *actions_,
                                          *menus_);
  QWidget& page = tabs_->Page(TMainTab::Cabinets);
  cabinets_ = std::make_unique<TMainCabinets>(Context(), layers_->Operations(), library_->Lookup(),
                                              library_->Library(), viewport_->Root(),
                                              *page.findChild<QWidget*>("CabinetsContentLayout"),
                                              *page.findChild<QWidget*>("CabinetsMenuLayout"), *actions_, *menus_);
  library_->SetOnModelMenuItemClick([this](int modelTag) { cabinets_->ModelMenuItemClick(modelTag); });
  CreateClusters();
  BindSourceHooks();
  BindClusterHooks();
  BindZonesToLayers();
  CreateEditing();
}

void TMainForm::RemoveSceneObject(TZeControl3D& object) { editing_->RemoveObject(object); }

void TMainForm::CreateEditing() {
  editing_ = std::make_unique<TMainEditing>(TMainEditingParts{
      *document_, *selection_, *paste_, *drag_, *views_, *commands_, *this, *actions_, layers_->Operations(),
      cabinets_->Cabinets(), zones_->Zones(), clusters_->Clusters(), venueObjects_->Ornaments(), *this});
}

void TMainForm::BindSourceHooks() {
  TLayerHooks hooks;
  hooks.RemoveObject = [this](TZeControl3D& object) { RemoveSceneObject(object); };
  hooks.UnSelectAllObjects = [this] { selection_->UnSelectAllObjects(); };
  hooks.UpdateAllSelection = [this] { selection_->UpdateAllSelection(); };
  hooks.Repaint = [this] { viewport_->update(); };
  layers_->SetHooks(hooks);

  TSingleCabinets& cabinets = cabinets_->Cabinets();
  TSingleCabinetHooks cabinetHooks;
  cabinetHooks.UpdateLastSelection = [this] { selection_->UpdateLastSelection(); };
  cabinetHooks.UpdateRenderControls = [this] {
    if (resultsView_) resultsView_->UpdateRenderControls();
  };
  cabinetHooks.Repaint = hooks.Repaint;
  cabinetHooks.SwitchGroup = [this](TZeControl3D& group, bool on) {
    const TSceneKind kind = SceneKindOf(group);
    if (kind == TSceneKind::Cluster || kind == TSceneKind::Beam) {
      clusters_->Clusters().SwitchGroup(static_cast<TCluster&>(group), on);
    } else {
      SetSourceActive(group, on);
    }
  };
  cabinets.SetHooks(std::move(cabinetHooks));
  cabinets.SetMeshBinder([this](TControl3D& mesh) { objectMouse_->Bind(mesh, TMouseKind::Cabinet); });

  TModelChoiceHooks choices;
  choices.EndPlacement = [this] { viewportInput_->DefaultMouseActionExecute(); };
  choices.PlaceCabinet = [this](const std::string&, const std::string&) {
    viewportInput_->Placement().Start(TPlacementTool::Cabinet);
    viewportInput_->SetViewCursors(kPlacingCursor);
  };
  choices.NewCluster = [this](int modelTag) { clusters_->Clusters().NewCluster(modelTag); };
  choices.ChangeClusterModel = [this](TCluster& cluster, int modelTag) {
    clusters_->Clusters().ChangeClusterModel(cluster, modelTag);
  };
  cabinets_->SetModelChoiceHooks(std::move(choices));
  BindVenueLayers();
}

void TMainForm::BindZonesToLayers() {
  TZoneHooks& hooks = zones_->Zones().Hooks();
  hooks.CheckIfAddingOnInvisibleLayer = [this] { return layers_->Operations().CheckIfAddingOnInvisibleLayer(); };
  hooks.PopupChangeLayer = [this](TZeControl3D& zone) { cabinets_->PopupChangeLayer(&zone); };
}

}  // namespace lumira
