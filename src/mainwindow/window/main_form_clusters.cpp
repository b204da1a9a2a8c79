// The main window's clusters and beam-steering columns, and the services
// they reach through hooks: the selection, the mouse handlers of their
// meshes, the placement tools, the library picker, the single cabinets an
// exploded cluster becomes and the editors' menus.

#include "mainwindow/window/main_form.h"

#include "dialogs/texture_pick_form.h"
#include "mainwindow/results/results_view.h"
#include "viewport/viewport3d.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/window/main_tabs.h"
#include "mainwindow/window/viewport_input.h"
#include "viewport_tools/object_mouse.h"
#include "viewport_tools/selection.h"

namespace lumira {

void TMainForm::CreateClusters() {
  QWidget& arrays = tabs_->Page(TMainTab::LineArray);
  clusters_ = std::make_unique<TMainClusters>(
      Context(), layers_->Operations(), library_->Library(), viewport_->Root(), cabinets_->Materials(),
      *arrays.findChild<QWidget*>("LineArrayContentLayout"), *arrays.findChild<QWidget*>("LineArrayMenuLayout"),
      tabs_->Page(TMainTab::BeamSteering), *actions_);
}

void TMainForm::BindClusterHooks() {
  TClusterHooks hooks;
  hooks.UnSelectAllObjects = [this] { selection_->UnSelectAllObjects(); };
  hooks.UpdateLastSelection = [this] { selection_->UpdateLastSelection(); };
  hooks.ShowSelectionForEdition = [this] { selection_->ShowSelectionForEdition(0); };
  hooks.UpdateRenderControls = [this] {
    if (resultsView_) resultsView_->UpdateRenderControls();
  };
  hooks.BindMesh = [this](TControl3D& mesh, TMouseKind kind) { objectMouse_->Bind(mesh, kind); };
  hooks.Repaint = [this] { viewport_->update(); };
  hooks.IsOpeningProject = [this] { return clusters_->IsOpeningProject(); };
  hooks.CreateCabinet = [this](const TNewCabinet& spec) { return cabinets_->Cabinets().CreateCabinet(spec); };
  hooks.PickBeamSteeringModel = [this] { return texturePickForm_->PickBeamSteeringModel(frameGeometry()); };
  hooks.EndPlacement = [this] { viewportInput_->Placement().EndInsertionInViewPort3D(); };
  hooks.DefaultMouseAction = [this] { viewportInput_->DefaultMouseActionExecute(); };
  hooks.PopupModels = [this](const TObjectRef& object) { cabinets_->PopupModels(object); };
  hooks.PopupChangeLayer = [this](const TObjectRef& object) { cabinets_->PopupChangeLayer(object); };
  clusters_->Clusters().SetHooks(std::move(hooks));
  // A new cluster: the model menu, whose choice makes the cluster.
  actions_->SetHandler("AddClusterMenuItem", [this] { cabinets_->AddCabinetActionExecute(true); });
  actions_->SetHandler("AddCabClusterMenuItem", [this] { cabinets_->AddCabinetActionExecute(true); });
}

}  // namespace lumira
