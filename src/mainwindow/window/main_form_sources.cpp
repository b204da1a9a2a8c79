// The main window's layer panel and single cabinets (their host is
// TSourcesHost), the removals by kind, and the cabinet placement tool.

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
#include "mainwindow/window/sources_host.h"
#include "mainwindow/window/viewport_input.h"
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

// The model's first origin centre, where a placed cabinet is held.
TPoint3D FirstOrigin(const TCabModel& model) {
  if (model.OriginCenters.empty()) return {};
  const auto& origin = model.OriginCenters.front();
  return {static_cast<float>(origin.X), static_cast<float>(origin.Y), static_cast<float>(origin.Z)};
}

}  // namespace

void TMainForm::CreateSourcesAndLayers() {
  layers_ = std::make_unique<TMainLayers>(Context(), defaultLayerColors_, *sourcesHost_, *layersPanel_, *configPanel_,
                                          *actions_, *menus_);
  QWidget& page = tabs_->Page(TMainTab::Cabinets);
  cabinets_ = std::make_unique<TMainCabinets>(
      Context(), layers_->Operations(), library_->Lookup(), library_->Library(), viewport_->Root(),
      *page.findChild<QWidget*>("CabinetsContentLayout"), *page.findChild<QWidget*>("CabinetsMenuLayout"), *actions_,
      *menus_, *sourcesHost_, *sourcesHost_);
  CreateClusters();
  CreateEditing();
}

void TMainForm::RemoveSceneObject(TZeControl3D& object) {
  switch (SceneKindOf(object)) {
    case TSceneKind::SingleCabinet: cabinets_->Cabinets().RemoveCabinet(&static_cast<TCabinet&>(object)); break;
    case TSceneKind::Cluster: clusters_->Clusters().RemoveCluster(&static_cast<TCluster&>(object)); break;
    case TSceneKind::Beam: clusters_->Clusters().RemoveBeamSteering(&static_cast<TBeamContainer&>(object)); break;
    case TSceneKind::Zone: zones_->Zones().RemoveSurface(&static_cast<TMappingZone&>(object)); break;
    case TSceneKind::Array: arrays_->Arrays().RemoveArray(&static_cast<TCabArray&>(object)); break;
    case TSceneKind::Ornament: venueObjects_->Ornaments().RemoveOrnament(&static_cast<TOrnament&>(object)); break;
    case TSceneKind::None: break;
  }
}

void TMainForm::CreateEditing() {
  editing_ = std::make_unique<TMainEditing>(TMainEditingParts{
      *document_, *selection_, *paste_, *actions_, layers_->Operations(), cabinets_->Cabinets(), zones_->Zones(),
      clusters_->Clusters(), venueObjects_->Ornaments(),
      [this](std::string_view name, bool enabled) { EnableCommand(name, enabled); },
      [this] { ShowMemoryInfo(); }, [this](TZeControl3D& object) { RemoveSceneObject(object); },
      [this] { PasteFollowsMouse(); }, *this});
  // "Lock All Surfaces" while the project has zones.
  const auto followZones = [this] { EnableCommand("LockAllZonesAction", project_->NMappingZones() > 0); };
  zonesCounted_ = document_->Subscribe([followZones](const TChange& change) {
    if (change.Kind == TChangeKind::Added || change.Kind == TChangeKind::Removing) followZones();
  });
}

// --- the cabinet placement tool ----------------------------------------------------------

void TMainForm::BindCabinetPlacement(TPlacementHooks& p) {
  const auto model = [this] {
    return library_->Lookup().GetCabModelByName(cabinets_->InsertModel(), cabinets_->InsertVariant());
  };
  p.CabinetModel = [model]() -> std::optional<TModelToPlace> {
    const std::shared_ptr<TCabModel> m = model();
    if (!m) return std::nullopt;
    return TModelToPlace{{m->Width, m->Height, m->Depth}, FirstOrigin(*m)};
  };
  // The model's template shows where the cabinet would go, in the colour
  // of the active layer.
  p.ShowCabinetPreview = [this, model](const TPlacement& at, const TPoint3D& origin) {
    const std::shared_ptr<TCabModel> m = model();
    TModel3D* preview = m ? library_->Library().Model3D(m->ModelID) : nullptr;
    if (preview == nullptr) return;
    library_->Library().HighLightMaterial().SetDiffuse(document_->SelectedLayer().Color);
    preview->SetRotationCenter(origin);
    preview->SetVisible(true);
    preview->SetRotationAngle(at.Rotation);
    preview->SetPosition(at.Position);
  };
  p.HidePreviews = [this, hideCone = std::move(p.HidePreviews)] {
    if (hideCone) hideCone();
    library_->Library().HideTemplates();
  };
  p.CreateCabinet = [this](const TPlacement& at) { return CreateCabinetAt(at); };
  // The ornament tool asks before each ornament goes onto a hidden layer.
  p.CheckIfAddingOnInvisibleLayer = [this] { return layers_->Operations().CheckIfAddingOnInvisibleLayer(); };
  p.SelectOnly = [this](TZeControl3D& made) {
    selection_->UnSelectAllObjects();
    selection_->Append(made);
  };
}

// A placed cabinet: the placed model's, in its default placement and
// preset, on the active layer, switched on while the window is active.
TZeControl3D* TMainForm::CreateCabinetAt(const TPlacement& at) {
  const std::shared_ptr<TCabModel> model =
      library_->Lookup().GetCabModelByName(cabinets_->InsertModel(), cabinets_->InsertVariant());
  if (!model) return nullptr;
  TNewCabinet spec;
  spec.ModelName = model->ModelName();
  spec.VariantName = model->VariantName();
  spec.Position = at.Position;
  spec.Rotation = at.Rotation;
  spec.PlacementType = model->DefaultPlacement;
  spec.IsActive = isActiveWindow();
  spec.Layer = &document_->SelectedLayer();
  spec.InternalPreset = model->DefaultPreset;
  return cabinets_->Cabinets().CreateCabinet(spec);
}

}  // namespace lumira
