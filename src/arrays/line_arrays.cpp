/*
 * Builds, grows, shrinks, redraws and removes the window's line arrays along with what shows them:
 * each array's 3D chain, its editor tab and one row per cabinet, all reached through the
 * GraphicalObject and GraphicalInterface links. A new array is created in the project and handed
 * to the host's wizard. InsertNewArray then joins it to a layer, builds and links its chain, makes
 * its editor and rows, and publishes the addition. The constructor subscribes to document removals
 * and Changed events. Through these, Release tears down the views of whatever is removed and
 * ModelChanged places the chain again, whoever made the change.
 */
#include "arrays/line_arrays.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "arrays/array_chain3d.h"
#include "arrays/cab_array_row_presenter.h"
#include "arrays/line_array_presenter.h"
#include "document/commit.h"
#include "document/follow.h"
#include "document/host_services.h"
#include "document/object_bound.h"
#include "document/project_document.h"
#include "engine/physical_space.h"
#include "layers/layer_operations.h"
#include "model/acoustic_project.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "platform/dialogs.h"
#include "platform/scene3d/dummy.h"
#include "platform/scene3d/placement_hold.h"
#include "platform/work_pulse.h"
#include "scene/model3d.h"
#include "scene/smart_cursor.h"
#include "scene/ze_layer.h"

namespace lumira {
namespace {

// The fields of an array whose change places its chain again.
constexpr TFieldBits kChainFields = FieldBit::Position | FieldBit::Rotation | FieldBit::Size | FieldBit::Acoustics;

// The array an element belongs to, or null.
TCabArray* ArrayOfElement(TControl3D& element) {
  // A cabinet's back link is cast to TCabArray, so a cabinet held by some other kind of group
  // yields null. Other array elements hold the TCabArray pointer directly.
  if (auto* cabinet = dynamic_cast<TCabinet*>(&element)) return dynamic_cast<TCabArray*>(cabinet->MyCabArray);
  if (auto* other = dynamic_cast<TArrayElement*>(&element)) return other->MyCabArray;
  return nullptr;
}

// The phases of an array's interface built at once, each beating the
// work's pulse along the chain: its 3D chain, then its cabinet rows.
constexpr int kInsertPhases = 2;

// The model's limit of cabinets for the mounting; none for mountings
// other than flown and stacked.
std::optional<int> CabinetLimit(const TCabModel& model, TArrayMounting mounting) {
  // Both limits come from the cabinet model. ArrayAddAnotherCabinet refuses once NCabinets reaches
  // the value: a model with MaxSupCabsFlown 16 stops a flown array at 16 cabinets.
  if (mounting == TArrayMounting::zeaFlown) return model.MaxSupCabsFlown;
  if (mounting == TArrayMounting::zeaStacked) return model.MaxSupCabsStacked;
  return std::nullopt;
}

// Sets a project flag for a scope and clears it again.
class TDontCalcMics {
public:
  // Raises DontCalcMICS for the guard's lifetime. The destructor lowers it and calls
  // ReCalculateAllMics, so one recalculation runs when the scope ends, on an early return or a
  // thrown exception alike. Copying is deleted, so only one guard clears the flag.
  explicit TDontCalcMics(TAcousticProject& project) : FProject(project) { project.DontCalcMICS = true; }
  ~TDontCalcMics() {
    FProject.DontCalcMICS = false;
    FProject.ReCalculateAllMics();
  }
  TDontCalcMics(const TDontCalcMics&) = delete;
  TDontCalcMics& operator=(const TDontCalcMics&) = delete;

private:
  TAcousticProject& FProject;
};

}  // namespace

std::string ArrayTabCaption(const TObject& tagObject) {
  if (const auto* array = dynamic_cast<const TCabArray*>(&tagObject)) return "Array " + std::to_string(array->NumberID);
  // Clusters are recognised by class name rather than by a cast, and the static_cast below depends
  // on that name belonging to TCluster.
  if (tagObject.ClassName() == "TCluster") {
    return "Cluster " + std::to_string(static_cast<const TCluster&>(tagObject).NumberID);
  }
  return {};
}

TLineArrays::TLineArrays(const TEditorContext& context, const TLayerOperations& layers, const TModelLibrary& library,
                         TControl3D& sceneRoot, TArrayMaterials materials, ILineArrayHost& host)
    : FContext(context),
      FLayers(layers),
      FLibrary(library),
      FSceneRoot(sceneRoot),
      FMaterials(materials),
      FHost(host) {
  // The subscription handles are kept in FRemovals and FChanges, beside the object whose pointer
  // both callbacks capture.
  FRemovals = FContext.Document.SubscribeRemoving([this](const TObjectRef& object) { Release(object); });
  // Only Changed events reach ModelChanged, which filters further by object kind and changed
  // fields.
  FChanges = FollowKind(FContext.Document, TChangeKind::Changed, [this](const TChange& change) { ModelChanged(change); });
}

// --- building --------------------------------------------------------------------------

TCabArray* TLineArrays::NewArrayFromWizard() {
  // Returns before anything is created when the layer check refuses.
  if (!FLayers.CheckIfAddingOnInvisibleLayer()) return nullptr;
  // The array and at least one cabinet; the wizard asks for the rest.
  if (!RoomForObjects(FContext.Document, 2)) return nullptr;
  TAcousticProject& project = FContext.Project;
  // The new array is the project's last, so its NumberID equals the count of arrays (the third
  // array gets 3), as InsertNewArray expects.
  TCabArray* array = project.AddArray(std::make_unique<TCabArray>(FContext.PhysicalSpace, &project));
  array->NumberID = project.NCabArrays();
  FContext.Document.SetArrayInEdition(array);
  const bool accepted = FHost.RunWizard(*array);
  // A wizard that ends without a cabinet in the array has built nothing.
  if (!accepted || array->NCabinets() == 0) {
    // The half-built array leaves the project again, and array actions stay enabled only while
    // other arrays remain.
    project.RemoveArray(array);
    FHost.EnableArrayActions(project.NCabArrays() > 0);
    return nullptr;
  }
  const ISmartCursorRef busy = TSmartCursor::HourGlass();
  // X becomes the array's number, so array 3 starts at X = 3. Y is kept and Z zeroed, which gives
  // each new array a distinct starting X.
  array->SetPosition({static_cast<float>(array->NumberID), array->Position().Y, 0});
  // Inserted with enableCalc, so its cabinets are switched on and its meshes are bound to the
  // host.
  InsertNewArray(*array, FContext.Document.SelectedLayer(), true);
  // Everything else is deselected first, so the new array ends up the only selected object:
  // flagged on itself and listed in the document's selection.
  FHost.UnSelectAllObjects();
  array->SetIsObjectSelected(true);
  FContext.Document.SelectedObjList().Add(array);
  FHost.EnableArrayActions(true);
  return array;
}

void TLineArrays::InsertNewArray(TCabArray& array, TZeLayer& layer, bool enableCalc, TControl3D* parent) {
  const ISmartCursorRef busy = TSmartCursor::HourGlass();
  JoinLayer(array, layer);
  // Cabinets are switched on only when calculation is wanted and no project is being opened.
  if (!FHost.IsOpeningProject() && enableCalc) {
    for (TCabinet* cabinet : array.CabinetList) cabinet->SetActive(true);
  }
  // The progress bar's maximum is the project's total cabinets, which now includes this array's.
  FContext.Host.ProgressBar().SetMax(FContext.Project.TotalCabinets());
  IWorkPulse*& pulse = FContext.Project.WorkPulse;
  // Phase 0 of kInsertPhases builds the chain under the given parent, or under the scene root when
  // parent is null.
  const TArrayChain3D chain = RunPulsePhase(pulse, 0, kInsertPhases, [&] {
    return BuildArrayChain3D(array, FLibrary, parent != nullptr ? *parent : FSceneRoot, FMaterials.Box);
  });
  // Linked before anything else uses it, since DrawArrayObjects below reads the chain back with
  // LinkedArrayChain3D.
  LinkArrayChain3D(array, chain);
  if (enableCalc) {
    for (TModel3D* mesh : chain.Meshes) FHost.BindMesh(*mesh);
  } else {
    // Without calculation, each element derives its Z rotation again under a placement hold on the
    // array. Elements are indexed from 1 to NObjects.
    const TPlacementHold hold(array);
    for (int j = 1; j <= array.NObjects(); ++j) array.Item(j)->RotateZChanged();
  }
  // The editor and the array point at each other: GraphicalInterface is how EditorOf finds the
  // editor, and SetAsignedArray gives the reverse link.
  TLineArrayConfigPresenter& editor = FHost.AddEditor(array);
  array.GraphicalInterface = &editor;
  editor.SetAsignedArray(&array);
  RunPulsePhase(pulse, 1, kInsertPhases, [&] {
    // Each row's first drawing of its mesh asks for a repaint, a walk up a
    // chain as deep as the array is long: held, the chain is placed and
    // repainted once for the array.
    const TPlacementHold hold(*chain.Container);
    AddRows(array);
  });
  // The container's visibility follows the layer, so an array inserted on a hidden layer stays
  // hidden.
  chain.Container->SetVisible(layer.Visible());
  // Hung from its pick point from the start, as every later edit and the
  // next opening would hang it.
  array.RecalcMechanics();
  // When SetArrayOrigin returns true, the container and every element are placed again from the
  // model.
  if (array.SetArrayOrigin()) DrawArrayObjects(array);
  FContext.Document.SetAcousticPrjItemClicked(&array);
  // Announced last, once the array already has its chain, editor and rows.
  PublishAdded(FContext.Document, &array);
}

// An array keeps its own lock (a copy of a locked one, one opened locked).
void TLineArrays::JoinLayer(TCabArray& array, TZeLayer& layer) const {
  // The array's own lock state is passed in, so joining a layer leaves the lock as it was.
  FLayers.JoinLayer(array, layer, array.IsLocked());
  for (TCabinet* cabinet : array.CabinetList) cabinet->SetMyLayer(&layer);
}

// One row per cabinet in chain order; the first row sets the directions
// and places every cabinet after it.
void TLineArrays::AddRows(TCabArray& array) const {
  // An array without an editor gets no rows.
  TLineArrayConfigPresenter* editor = EditorOf(array);
  if (editor == nullptr) return;
  // Each row added beats the project's pulse, so progress advances once per cabinet.
  ForEachBeating(FContext.Project.Pulse(), array.CabinetList,
                 [&](TCabinet* cabinet) { editor->AddCabinetRow(*cabinet); });
  if (!array.CabinetList.empty()) {
    // Only the first row updates directions and draws, since it places every cabinet after it. An
    // empty array skips this step.
    if (TCabArrayRowPresenter* first = RowOf(*array.CabinetList.front())) {
      first->UpdateDirections();
      first->DrawArray();
    }
  }
  // Rows are sorted once, after all of them exist.
  editor->SortCabinetRows();
}

void TLineArrays::DrawArrayObjects(TCabArray& array) const {
  const TArrayChain3D chain = LinkedArrayChain3D(array);
  // A missing container is skipped, but the elements are still placed.
  if (chain.Container != nullptr) PlaceArrayContainer(array, *chain.Container);
  PlaceArrayElements(array, chain);
  RepaintScene();
}

void TLineArrays::DrawArrayFrom(TCabArray& array, int from) const {
  // An out-of-range index does nothing, whether it is -1 or the cabinet count itself.
  if (from < 0 || from >= array.NCabinets()) return;
  const auto& list = array.ArrayList;
  // CabinetList holds only cabinets, while ArrayList holds every element of the chain, so the
  // cabinet is looked up by pointer. If ArrayList were frame, cabinet, cabinet, then cabinet index
  // 1 would start placement at ArrayList index 2.
  const auto it = std::find(list.begin(), list.end(), array.CabinetList[static_cast<std::size_t>(from)]);
  PlaceArrayElements(array, LinkedArrayChain3D(array), static_cast<std::size_t>(it - list.begin()));
  RepaintScene();
}

bool TLineArrays::ArrayAddAnotherCabinet(TCabArray& array) {
  // An empty array, or a last cabinet without a model, is refused without a message, because the
  // new cabinet copies that model.
  if (array.CabinetList.empty() || !array.CabinetList.back()->Model()) return false;
  const std::shared_ptr<TCabModel> model = array.CabinetList.back()->Model();
  const std::optional<int> limit = CabinetLimit(*model, array.MountingType());
  // At the limit (12 cabinets against a limit of 12), the user is shown the limit and nothing is
  // added. Mountings without a limit skip the check.
  if (limit && array.NCabinets() >= *limit) {
    ShowInformation(std::string(kMaxQuantityMessage) + std::to_string(*limit));
    return false;
  }
  if (!RoomForObjects(FContext.Document, 1)) return false;
  TAcousticProject& project = FContext.Project;
  // From here on, every return recalculates the mics once, when the guard goes out of scope.
  const TDontCalcMics quietMics(project);
  if (project.CheckMemoryForNCabinets(FContext.PhysicalSpace.PixelToMeters(), 1)) FContext.Host.UpdateRenderControls();
  TCabinet* cabinet = nullptr;
  // The new cabinet and the re-placed cabinet positions are committed together as a Size and
  // Acoustics change of the array.
  Commit(FContext.Document, &array, FieldBit::Size | FieldBit::Acoustics, [&] {
    cabinet = array.AddCabinet(model, true);
    array.SetPositionsInsideArray();
  });
  FContext.Host.ProgressBar().SetMax(project.TotalCabinets());
  // The new cabinet takes the array's layer and selection state, the latter through the qualified
  // TZeControl3D setter.
  cabinet->SetMyLayer(array.MyLayer());
  cabinet->TZeControl3D::SetIsObjectSelected(array.IsObjectSelected());
  const TArrayChain3D chain = LinkedArrayChain3D(array);
  // Only the new element's 3D object is appended to the existing chain, and its mesh is bound when
  // one was made.
  if (TModel3D* mesh = AppendElementObject3D(array, chain, FLibrary, FMaterials.Box)) FHost.BindMesh(*mesh);
  // The new cabinet's parent derives its Z rotation again once the child has joined.
  if (cabinet->Parent() != nullptr) cabinet->Parent()->RotateZChanged();
  // With an editor, the cabinet gets a row, the first row redraws the chain, the rows are
  // re-sorted and the warnings are checked again. Without one, only the origin step below runs.
  if (TLineArrayConfigPresenter* editor = EditorOf(array)) {
    editor->AddCabinetRow(*cabinet);
    if (TCabArrayRowPresenter* first = RowOf(*array.CabinetList.front())) {
      first->UpdateDirections();
      first->DrawArray();
    }
    editor->SortCabinetRows();
    editor->CheckArrayWarnings(true);
  }
  if (array.SetArrayOrigin()) DrawArrayObjects(array);
  return true;
}

TCabArray* TLineArrays::DuplicateArray(const TCabArray& source, TDuplicationType type, const TCopyOffsets& offsets) {
  const ISmartCursorRef busy = TSmartCursor::HourGlass();
  // A null result means no copy was made, and nothing else happens.
  TCabArray* copy = DuplicateArrayModel(FContext.Project, source, type, offsets);
  if (copy == nullptr) return nullptr;
  InsertNewArray(*copy, FContext.Document.SelectedLayer(), true);
  // InsertNewArray has already handled an origin move; this places the chain again only if
  // SetArrayOrigin still returns true.
  if (copy->SetArrayOrigin()) DrawArrayObjects(*copy);
  FContext.Host.ProgressBar().SetMax(FContext.Project.TotalCabinets() + 1);
  FHost.EnableArrayActions(true);
  return copy;
}

bool TLineArrays::RemoveLastCabinet(TCabArray& array) {
  // A single cabinet is never removed: NCabinets 1 returns false.
  if (array.NCabinets() <= 1) return false;
  FContext.Project.RemoveCabinetFromArray(array.CabinetList.back(), &array);
  FContext.Host.ProgressBar().SetMax(FContext.Project.TotalCabinets());
  // The published fields include Size, one of kChainFields, so ModelChanged places the chain again
  // for an array that has a graphical object.
  FContext.Document.Publish({TChangeKind::Changed, &array, FieldBit::Size | FieldBit::Acoustics});
  if (TLineArrayConfigPresenter* editor = EditorOf(array)) editor->CheckArrayWarnings(true);
  if (array.SetArrayOrigin()) DrawArrayObjects(array);
  return true;
}

// --- editors ---------------------------------------------------------------------------

TLineArrayConfigPresenter* TLineArrays::EditorOf(const TCabArray& array) {
  // Null when the array has no interface or that interface is another kind of presenter.
  return dynamic_cast<TLineArrayConfigPresenter*>(array.GraphicalInterface);
}

TCabArrayRowPresenter* TLineArrays::RowOf(const TCabinet& cabinet) {
  return dynamic_cast<TCabArrayRowPresenter*>(cabinet.GraphicalInterface);
}

void TLineArrays::LineArrayTabChange(TObject* tagObject) {
  // A null tag changes nothing, and an object that is neither an array nor a cluster is ignored.
  if (tagObject == nullptr) return;
  TProjectDocument& document = FContext.Document;
  if (auto* array = dynamic_cast<TCabArray*>(tagObject)) {
    document.SetArrayInEdition(array);
    document.SetAcousticPrjItemClicked(array);
  } else if (tagObject->ClassName() == "TCluster") {
    auto* cluster = static_cast<TCluster*>(tagObject);
    document.SetClusterInEdition(cluster);
    document.SetAcousticPrjItemClicked(cluster);
  }
}

void TLineArrays::ShowMechanicalItemClick() {
  // Only a line array's tab opens the window, and that array becomes the one in edition first.
  auto* array = dynamic_cast<TCabArray*>(FHost.ActiveTabObject());
  if (array == nullptr) return;
  FContext.Document.SetArrayInEdition(array);
  FHost.ShowMechanicalInfo(*array);
}

// --- removing -----------------------------------------------------------------------------

void TLineArrays::RemoveArray(TCabArray* array) {
  if (array != nullptr) RemoveArrays({array});
}

void TLineArrays::RemoveArrays(const std::vector<TCabArray*>& arrays) {
  // An empty list returns before touching the document.
  if (arrays.empty()) return;
  // Each cabinet's removal is announced; what they ask of the views is done
  // once for the arrays.
  FContext.Document.Held([&] {
    for (TCabArray* array : arrays) FContext.Project.RemoveArray(array);
  });
  // Runs once, after the whole batch has been removed.
  AfterArrayRemoved();
}

void TLineArrays::AfterArrayRemoved() {
  TAcousticProject& project = FContext.Project;
  FContext.Host.ProgressBar().SetMax(project.TotalCabinets());
  // Numbers close up after removal: removing array 2 of 3 turns array 3 into 2.
  RenumberArrays();
  // The array in edition becomes whatever the active tab now shows, or null when that is not a
  // line array.
  FContext.Document.SetArrayInEdition(dynamic_cast<TCabArray*>(FHost.ActiveTabObject()));
  FHost.EnableArrayActions(project.NCabArrays() > 0);
  project.ClearAllMaps();
  RepaintScene();
}

void TLineArrays::RenumberArrays() const {
  // Only TCabArray entries are counted, starting from 1, so other groups in CabArrays take no
  // number.
  int number = 0;
  for (const auto& group : FContext.Project.CabArrays) {
    if (auto* array = dynamic_cast<TCabArray*>(group.get())) array->NumberID = ++number;
  }
  FHost.SortTabs();
}

// Whoever removes an array or the end of its chain, what shows it goes
// while the links are still set.
void TLineArrays::Release(const TObjectRef& object) {
  // Objects without a control are ignored.
  TControl3D* control = object.Control();
  if (control == nullptr) return;
  if (auto* array = dynamic_cast<TCabArray*>(control)) {
    ReleaseArray(*array);
    return;
  }
  TCabArray* array = ArrayOfElement(*control);
  // Elements with no array, or whose array has no 3D object yet, need nothing released.
  if (array == nullptr || array->GraphicalObject == nullptr) return;
  // The search starts after the chain's first element, so removing that element releases nothing
  // here. A found element releases itself and everything after it: at index 3 of 5, indexes 3 and
  // 4 go.
  const auto it = std::find(array->ArrayList.begin() + 1, array->ArrayList.end(), control);
  if (it != array->ArrayList.end()) ReleaseElements(*array, static_cast<std::size_t>(it - array->ArrayList.begin()));
}

void TLineArrays::ReleaseArray(TCabArray& array) {
  // Rows go before the editor is unhooked, and the array's link is cleared before the host
  // releases the editor and the 3D objects go.
  if (TLineArrayConfigPresenter* editor = EditorOf(array)) {
    editor->ReleaseRows();
    editor->SetAsignedArray(nullptr);
  }
  array.GraphicalInterface = nullptr;
  FHost.ReleaseEditor(array);
  ReleaseArrayObject3D(array);
  // Every copy of the array's pointer is erased from its layer's object list.
  if (TZeLayer* layer = array.MyLayer()) std::erase(layer->ObjListInLayer, &array);
}

void TLineArrays::ReleaseElements(TCabArray& array, std::size_t index) {
  if (TLineArrayConfigPresenter* editor = EditorOf(array)) {
    for (std::size_t i = index; i < array.ArrayList.size(); ++i) {
      // Only cabinets have rows; other chain elements are skipped.
      if (auto* cabinet = dynamic_cast<TCabinet*>(array.ArrayList[i])) editor->RemoveCabinetRow(*cabinet);
    }
  }
  // The 3D objects go after the rows, from the same index on.
  ReleaseElementObjects3D(array, index);
}

// --- the mouse ------------------------------------------------------------------------------

void TLineArrays::SetEventsInArrayObjects() const {
  for (const auto& group : FContext.Project.CabArrays) {
    const auto* array = dynamic_cast<const TCabArray*>(group.get());
    if (array == nullptr) continue;
    for (TModel3D* mesh : LinkedArrayChain3D(*array).Meshes) {
      // Null meshes in a chain are skipped.
      if (mesh != nullptr) FHost.BindMesh(*mesh);
    }
  }
}

void TLineArrays::SetArraysAutoCapture(bool value) const {
  for (const auto& group : FContext.Project.CabArrays) {
    const auto* array = dynamic_cast<const TCabArray*>(group.get());
    if (array == nullptr) continue;
    for (TModel3D* mesh : LinkedArrayChain3D(*array).Meshes) {
      if (mesh != nullptr) mesh->SetAutoCapture(value);
    }
  }
}

void TLineArrays::RepaintScene() const { FHost.Repaint(); }

// --- the chain follows the model -------------------------------------------------------------

// Whoever changed an array or an element's splay, its chain stands where
// the model says.
void TLineArrays::ModelChanged(const TChange& change) const {
  // An array whose change touches any of kChainFields is placed whole. A cabinet's Rotation change
  // is placed from that cabinet to the end. Both cases skip arrays without a graphical object.
  TControl3D* control = change.Object.Control();
  if (auto* array = dynamic_cast<TCabArray*>(control)) {
    if (array->GraphicalObject != nullptr && (change.Fields & kChainFields) != 0) DrawArrayObjects(*array);
    return;
  }
  auto* cabinet = dynamic_cast<TCabinet*>(control);
  // Any other object, or a cabinet change without Rotation, is ignored.
  if (cabinet == nullptr || (change.Fields & FieldBit::Rotation) == 0) return;
  auto* array = dynamic_cast<TCabArray*>(cabinet->MyCabArray);
  if (array == nullptr || array->GraphicalObject == nullptr) return;
  const auto& list = array->CabinetList;
  // The cabinet's place in CabinetList is the start, so the third cabinet places indexes 2 onward.
  DrawArrayFrom(*array, static_cast<int>(std::find(list.begin(), list.end(), cabinet) - list.begin()));
}

}  // namespace lumira
