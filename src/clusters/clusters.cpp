/*
 * Creates, inserts and redraws clusters and beam-steering columns in the window. NewCluster,
 * CreateBeamSteering and DuplicateGroup add a group to the project, and InsertGroup then ties it
 * to a layer, a tab editor and its 3D objects. GroupChanged rebuilds or re-places those objects
 * whenever the document publishes a Changed event for a group. The constructor subscribes to the
 * document's removals and changes and keeps both subscriptions in fields, so they last exactly as
 * long as this object. The tabs to use, clusters' or columns', are chosen by the group's class.
 */
#include "clusters/clusters.h"

#include <memory>

#include "clusters/beam_steering_presenter.h"
#include "clusters/cab_cluster_row_presenter.h"
#include "clusters/cluster_editor.h"
#include "clusters/cluster_object3d.h"
#include "document/commit.h"
#include "document/follow.h"
#include "document/host_services.h"
#include "document/object_bound.h"
#include "document/project_document.h"
#include "engine/physical_space.h"
#include "engine/progress_reporting.h"
#include "layers/layer_operations.h"
#include "library/model_library.h"
#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/user_preset.h"
#include "platform/scene3d/material.h"
#include "platform/work_pulse.h"
#include "scene/model3d.h"
#include "scene/smart_cursor.h"
#include "scene/ze_layer.h"
#include "sources/cabinet_object3d.h"
#include "sources/source_materials.h"

namespace lumira {
namespace {

// The check is on the exact class name, so only a column gives true and a plain cluster never
// does.
bool IsColumn(const TCluster& group) { return group.ClassName() == "TBeamContainer"; }

// The phases of a group's cabinets built at once, each beating the work's
// pulse along the cabinets: their meshes, then their rows.
constexpr int kBuildPhases = 2;

// The model at a registry index, or null.
std::shared_ptr<TCabModel> RegistryModel(const TAcousticProject& project, int modelTag) {
  // The tag is a registry index: -1, as the picker returns when nothing is picked, or any index
  // past the end gives null.
  const TModelsDetected& registry = *project.ModelsDetected;
  if (modelTag < 0 || modelTag >= registry.Count()) return nullptr;
  return registry.At(modelTag);
}

// Beside `p`: one metre past its rotation centre in X.
TPoint3D Beside(const TZeControl3D& p, bool negateY) {
  const TPoint3D at = p.Position();
  // Example: a position of (2, 3, 0) with a rotation-centre X of 0.5 gives (3.5, 3, 0), or (3.5,
  // -3, 0) when negateY is set.
  return {at.X + p.RotationCenter().X + 1, negateY ? -at.Y : at.Y, at.Z};
}

}  // namespace

// Other classes get an empty caption.
std::string GroupTabCaption(const TObject& tagObject) {
  const std::string_view kind = tagObject.ClassName();
  if (kind == "TCluster") return "Cluster " + std::to_string(static_cast<const TCluster&>(tagObject).NumberID);
  if (kind == "TBeamContainer") {
    return "Beam Steering " + std::to_string(static_cast<const TBeamContainer&>(tagObject).NumberID);
  }
  if (kind == "TCabArray") return "Array " + std::to_string(static_cast<const TCabArray&>(tagObject).NumberID);
  return {};
}

TClusters::TClusters(const TEditorContext& context, const TLayerOperations& layers, const TModelLibrary& library,
                     TControl3D& sceneRoot, TSourceMaterials& materials, IGroupTabs& clusterTabs,
                     IGroupTabs& columnTabs, IClusterHost& host)
    : FContext(context),
      FLayers(layers),
      FLibrary(library),
      FSceneRoot(sceneRoot),
      FMaterials(materials),
      FClusterTabs(clusterTabs),
      FColumnTabs(columnTabs),
      FHost(host) {
  FRemovals = FContext.Document.SubscribeRemoving([this](const TObjectRef& object) { Release(object); });
  FModelChanges = FollowKind(FContext.Document, TChangeKind::Changed, [this](const TChange& change) { GroupChanged(change); });
}

TClusters::~TClusters() = default;

IGroupTabs& TClusters::TabsOf(const TCluster& group) const { return IsColumn(group) ? FColumnTabs : FClusterTabs; }

// Null when the group has no editor, or when its interface is not a cluster editor.
TClusterEditor* TClusters::EditorOf(const TCluster& group) {
  return dynamic_cast<TClusterEditor*>(group.GraphicalInterface);
}

// --- new groups ------------------------------------------------------------------------------

TPoint3D TClusters::NewClusterPosition() const {
  const TProjectDocument& document = FContext.Document;
  // The last object selected decides the place, and a mapping zone mirrors Y.
  if (document.SelectedObjList().Count() > 0) {
    const TZeControl3D& p = *document.SelectedObjList().Last();
    return Beside(p, p.ClassName() == "TMappingZone");
  }
  const TAcousticProject& project = FContext.Project;
  // This runs after AddCluster, so the new cluster is already last in the list; size() - 2 is the
  // one before it, which is why more than one cluster is needed.
  if (project.NClusters() > 1) {
    const auto* previous = dynamic_cast<const TCluster*>(project.Clusters[project.Clusters.size() - 2].get());
    if (previous != nullptr) return Beside(*previous, false);
  }
  return {0, 0, 0};
}

TCluster* TClusters::NewCluster(int modelTag) {
  TAcousticProject& project = FContext.Project;
  std::shared_ptr<TCabModel> model = RegistryModel(project, modelTag);
  if (model == nullptr) return nullptr;
  // The new cluster: itself and two columns of one cabinet.
  if (!RoomForObjects(FContext.Document, 3)) return nullptr;
  const TCabPlacement placement = model->DefaultPlacement;
  TCluster* cluster =
      project.AddCluster(std::make_unique<TCluster>(FContext.PhysicalSpace, project, std::move(model), placement));
  // The count already includes the new cluster, so it takes the next number: the third cluster
  // gets 3.
  cluster->NumberID = project.NClusters();
  // The memory check runs before SetQuantityH, counting the cabinets that going to two columns
  // will add. Example: QuantityV 1 with 1 cabinet checks for 1 more.
  CheckMemoryForNewCabinets(2 * cluster->QuantityV() - cluster->NCabinets());
  cluster->SetQuantityH(2);
  // The cluster is made the one in edition before it is placed and inserted.
  FContext.Document.SetClusterInEdition(cluster);
  cluster->SetPosition(NewClusterPosition());
  InsertNewCluster(*cluster, FContext.Document.SelectedLayer(), true);
  SelectAlone(*cluster);
  return cluster;
}

TBeamContainer* TClusters::AddBeamSteeringActionExecute() {
  FHost.EndPlacement();
  const int modelTag = FHost.PickBeamSteeringModel();
  // A cancelled pick returns at once, without the default mouse action being restored.
  if (modelTag < 0) return nullptr;
  FHost.DefaultMouseAction();
  return CreateBeamSteering(modelTag);
}

TBeamContainer* TClusters::CreateBeamSteering(int modelTag) {
  TAcousticProject& project = FContext.Project;
  std::shared_ptr<TCabModel> model = RegistryModel(project, modelTag);
  if (model == nullptr) return nullptr;
  const TCabPlacement placement = model->DefaultPlacement;
  // The new column and its one cabinet.
  if (!RoomFor(FContext.Document, {.Objects = 2, .Columns = 1, .ColumnObjects = 2})) return nullptr;
  auto made = std::make_unique<TBeamContainer>(FContext.PhysicalSpace, project, std::move(model), placement);
  // The column gets its first beam before the project takes ownership of it.
  made->AddSingleBeam();
  TBeamContainer* column = project.AddBeamSteering(std::move(made));
  column->NumberID = project.NBeamSteerings();
  column->SetQuantityV(1);
  FContext.Document.SetBeamInEdition(column);
  column->SetPosition(NewClusterPosition());
  InsertNewBeamSteeringInterface(*column, FContext.Document.SelectedLayer(), true);
  SelectAlone(*column);
  return column;
}

TCluster* TClusters::DuplicateGroup(const TCluster& source, TDuplicationType type, const TCopyOffsets& offsets) {
  const ISmartCursorRef busy = TSmartCursor::HourGlass();
  TCluster* copy = DuplicateGroupModel(FContext.Project, source, type, offsets);
  if (copy == nullptr) return nullptr;
  // Only a column is made the one in edition here; a duplicated cluster leaves that setting
  // unchanged.
  if (IsColumn(*copy)) FContext.Document.SetBeamInEdition(static_cast<TBeamContainer*>(copy));
  InsertGroup(*copy, FContext.Document.SelectedLayer(), true);
  FContext.Host.ProgressBar().SetMax(FContext.Project.TotalCabinets() + 1);
  PublishAdded(FContext.Document, copy);
  return copy;
}

// Everything else is unselected first, so the group ends up as the only selection, and the add is
// then published.
void TClusters::SelectAlone(TCluster& group) {
  FHost.UnSelectAllObjects();
  group.SetIsObjectSelected(true);
  FContext.Document.SelectedObjList().Add(&group);
  PublishAdded(FContext.Document, &group);
}

// --- interface of a group ----------------------------------------------------------------------

void TClusters::InsertNewCluster(TCluster& cluster, TZeLayer& layer, bool enableCalc) {
  InsertGroup(cluster, layer, enableCalc);
}

void TClusters::InsertNewBeamSteeringInterface(TBeamContainer& column, TZeLayer& layer, bool enableCalc) {
  InsertGroup(column, layer, enableCalc);
}

// The order matters. The editor is made and linked before the 3D objects, so BuildClusterObj3D can
// add its rows. The container is built before the cabinets, because BuildClusterObj3D returns
// early without it.
void TClusters::InsertGroup(TCluster& group, TZeLayer& layer, bool enableCalc) {
  const ISmartCursorRef busy = TSmartCursor::HourGlass();
  JoinLayer(group, layer);
  // While a project is being opened, its cabinets keep whatever active state they already have.
  if (enableCalc && !FHost.IsOpeningProject()) {
    for (TCabinet* cabinet : group.CabinetList) cabinet->SetActive(true);
  }
  FContext.Host.ProgressBar().SetMax(FContext.Project.TotalCabinets());
  TClusterEditor& editor = TabsOf(group).AddEditor(group);
  group.GraphicalInterface = &editor;
  editor.SetAsignedCluster(&group);
  TDummy& container = BuildClusterContainer(group, FSceneRoot);
  BuildClusterObj3D(group);
  container.SetVisible(layer.Visible());
  FContext.Document.SetAcousticPrjItemClicked(&group);
}

// A group keeps its own lock (a copy of a locked one, one opened locked).
void TClusters::JoinLayer(TCluster& group, TZeLayer& layer) const {
  // The group's own lock is passed in, so joining a layer does not change it.
  FLayers.JoinLayer(group, layer, group.IsLocked());
  for (TCabinet* cabinet : group.CabinetList) cabinet->SetMyLayer(&layer);
}

void TClusters::BuildClusterObj3D(TCluster& group) {
  if (group.CabinetList.empty() || group.GraphicalObject == nullptr) return;
  const TMouseKind kind = IsColumn(group) ? TMouseKind::Beam : TMouseKind::Cluster;
  TAcousticProject& project = FContext.Project;
  // Phase 0 builds the meshes and phase 1 builds the editor rows; each step beats the work pulse.
  RunPulsePhase(project.WorkPulse, 0, kBuildPhases, [&] {
    std::size_t place = 0;
    ForEachBeating(project.Pulse(), group.CabinetList, [&](TCabinet* cabinet) {
      // The place is counted before the template check, so a skipped cabinet still uses up its
      // position and later mesh names keep their list positions.
      const std::size_t at = place++;
      const TModel3D* modelTemplate = TakeTemplateSizes(*cabinet);
      if (modelTemplate == nullptr) return;
      if (TModel3D* mesh = BuildClusterCabinetObject(*cabinet, at, group, *modelTemplate)) {
        lumira::SetMaterialInCabinet(*cabinet, FMaterials);
        FHost.BindMesh(*mesh, kind);
      }
    });
  });
  if (TClusterEditor* editor = EditorOf(group)) {
    // Rows are numbered from 1, in list order, and sorted once they are all added.
    int place = 0;
    RunPulsePhase(project.WorkPulse, 1, kBuildPhases, [&] {
      ForEachBeating(project.Pulse(), group.CabinetList,
                     [&](TCabinet* cabinet) { editor->AddCabinetRow(*cabinet, ++place); });
    });
    editor->SortCabinetRows();
  }
  // The container is placed last, after all its children exist.
  PlaceClusterContainer(group);
}

const TModel3D* TClusters::TakeTemplateSizes(TCabinet& cabinet) const {
  // A cabinet without a model, or a model with no template in the library, gives null and leaves
  // the sizes unchanged.
  const TModel3D* modelTemplate = cabinet.Model() ? FLibrary.Model3D(cabinet.Model()->ModelID) : nullptr;
  if (modelTemplate == nullptr) return nullptr;
  cabinet.SetWidth(modelTemplate->Width());
  cabinet.SetHeight(modelTemplate->Height());
  cabinet.SetDepth(modelTemplate->Depth());
  return modelTemplate;
}

void TClusters::FreeClusterObj3D(TCluster& group) {
  TClusterEditor* editor = EditorOf(group);
  for (TCabinet* cabinet : group.CabinetList) {
    ReleaseCabinetObject3D(*cabinet);
    // The rows go only when the group has an editor; the 3D objects go in any case.
    if (editor != nullptr) editor->RemoveCabinetRow(*cabinet);
    cabinet->GraphicalInterface = nullptr;
  }
}

void TClusters::DrawClusterObjects(const TCluster& group) const {
  PlaceClusterContainer(group);
  for (const TCabinet* cabinet : group.CabinetList) PlaceClusterCabinet(*cabinet);
}

// --- model ------------------------------------------------------------------------------------------

// A model without presets leaves the cabinets without one; otherwise each
// takes the model's default preset, or its first when that number is not
// one of the model's.
void TClusters::ChangeClusterModel(TCluster& cluster, int modelTag) {
  std::shared_ptr<TCabModel> model = RegistryModel(FContext.Project, modelTag);
  if (model == nullptr) return;
  Commit(FContext.Document, &cluster, FieldBit::Model, [&] {
    cluster.SetModel(model);
    for (TCabinet* cabinet : cluster.CabinetList) {
      cabinet->SetModel(model);
      // Each cabinet goes back to the model's orientation and its first horn rotation.
      cabinet->SetInternalDSPPreset(model->NDSPPresets() > 0 ? cabinet->ModelPreset(model->DefaultPreset) : nullptr);
      cabinet->SetPlacementType(cluster.Orientation());
      cabinet->SetHornRotationIndex(0);
    }
  });
}

// The cabinets take their model's sizes and a fresh copy of its template
// mesh, and the group stands anew.
void TClusters::ShowModel(TCluster& group) {
  for (TCabinet* cabinet : group.CabinetList) {
    // Cabinets without a mesh or template keep their old look; the others are resized and
    // re-meshed, then take the box material.
    TModel3D* mesh = CabinetModel3D(*cabinet);
    if (mesh == nullptr) continue;
    const TModel3D* modelTemplate = TakeTemplateSizes(*cabinet);
    if (modelTemplate == nullptr) continue;
    CopyTemplateInto(*modelTemplate, *mesh);
    mesh->SetMaterialOfMeshes(&FMaterials.BoxMaterial);
  }
  // Positions are computed again from the new sizes before anything is drawn.
  group.SetPositionsInsideCluster();
  DrawClusterObjects(group);
}

// Whoever changed a group (its editor, a key, a drag, a library rescan
// that moved it onto a fresh model), its 3D objects stand where the model
// says.
void TClusters::GroupChanged(const TChange& change) {
  auto* group = dynamic_cast<TCluster*>(change.Object.Control());
  if (group == nullptr || group->GraphicalObject == nullptr) return;
  // The most far-reaching field wins. A model change re-meshes; a size or acoustics change
  // re-places every node; a position or rotation change moves only the container. Any other field
  // returns without a repaint.
  if ((change.Fields & FieldBit::Model) != 0) {
    ShowModel(*group);
  } else if ((change.Fields & (FieldBit::Size | FieldBit::Acoustics)) != 0) {
    DrawClusterObjects(*group);
  } else if ((change.Fields & (FieldBit::Position | FieldBit::Rotation)) != 0) {
    PlaceClusterContainer(*group);
  } else {
    return;
  }
  Repaint();
}

// --- shared services ------------------------------------------------------------------------------

void TClusters::LineArrayTabChange(TObject* tagObject) {
  // Only an exact cluster counts; an array's tab, or no tab, clears the cluster in edition.
  FContext.Document.SetClusterInEdition(tagObject != nullptr && tagObject->ClassName() == "TCluster"
                                            ? static_cast<TCluster*>(tagObject)
                                            : nullptr);
}

TCluster* TClusters::ActiveTabCluster() const {
  TObject* tag = FClusterTabs.ActiveTabObject();
  return tag != nullptr && tag->ClassName() == "TCluster" ? static_cast<TCluster*>(tag) : nullptr;
}

void TClusters::CheckMemoryForNewCabinets(int added) const {
  // A zero or negative count, for example when no cabinets are added, skips the check.
  if (added <= 0) return;
  if (FContext.Project.CheckMemoryForNCabinets(FContext.PhysicalSpace.PixelToMeters(), added)) {
    FContext.Host.UpdateRenderControls();
  }
}

void TClusters::SwitchGroup(TCluster& group, bool on) {
  // Nothing is done when the group already has the wanted state.
  if (group.Active() == on) return;
  // A group with an editor is switched through that editor's button handler instead, and nothing
  // below runs.
  if (TClusterEditor* editor = EditorOf(group)) {
    editor->Button4Click();
    return;
  }
  Commit(FContext.Document, &group, FieldBit::Active, [&] {
    group.SetActive(on);
    for (TCabinet* cabinet : group.CabinetList) cabinet->SetActive(on);
  });
  // Materials and maps are refreshed after the commit, so they show the new active state.
  for (const TCabinet* cabinet : group.CabinetList) SetMaterialInCabinet(*cabinet);
  FContext.Project.ClearAllMaps();
}

void TClusters::SetMaterialInCabinet(const TCabinet& cabinet) const {
  lumira::SetMaterialInCabinet(cabinet, FMaterials);
}

void TClusters::Repaint() const { FHost.Repaint(); }

}  // namespace lumira
