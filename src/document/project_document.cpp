/*
 * Implements the document's change channel with holds, its removal hook and the working state kept
 * beside the project. Publish sends a change at once or, under a hold, Gather merges it into
 * FHeld. When the last TChangeHold is released, PublishHeld sends the gathered changes and RunOnce
 * then does the deferred Once work. Forget drops the object's held change, purges lists and
 * pointers, publishes Removing and clears interface links, in that order.
 */
#include "document/project_document.h"

#include <exception>
#include <string>
#include <utility>

#include "editing/scoped_value.h"
#include "engine/mic_point.h"
#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/interface_links_clear.h"
#include "platform/logger.h"
#include "platform/work_pulse.h"

namespace lumira {

namespace {

// Compares as TControl3D pointers, so one helper serves the array, cluster, beam and other typed
// pointers; a null pointer or a different object is left as it is.
template <typename T>
void ClearIfSame(T*& pointer, const TControl3D* object) {
  if (pointer != nullptr && static_cast<const TControl3D*>(pointer) == object) pointer = nullptr;
}

}  // namespace

TProjectDocument::TProjectDocument(TAcousticProject& project)
    : FProject(project),
      FLayers([this] { ListChanged(ListBit::LayerList); }, [this](TZeLayer& layer) { Forget(&layer); }) {
  FProject.OnProjectModified = [this](TAcousticProject&) { Publish({TChangeKind::ProjectModified}); };
  FProject.OnReceiveAllMaps = [this](TAcousticProject&) { Publish({TChangeKind::MapsReceived}); };
  FProject.OnFreeing = [this](const TObjectRef& object) { Forget(object); };
  // The names always hold at least the bypass entry while the list starts empty, so this first
  // build always publishes ExtDSPProcessNames.
  UpdateExtDSPProcessNames();
}

TProjectDocument::~TProjectDocument() {
  FProject.OnProjectModified = nullptr;
  FProject.OnReceiveAllMaps = nullptr;
  FProject.OnFreeing = nullptr;
}

// --- Change channel -----------------------------------------------------------

void TProjectDocument::Publish(const TChange& change) const {
  if (!Gather(change)) FChanges.Notify(change);
}

bool TProjectDocument::Gather(const TChange& change) const {
  if (FHoldDepth == 0) return false;
  if (change.Kind != TChangeKind::Changed && change.Kind != TChangeKind::ListChanged &&
      change.Kind != TChangeKind::SettingsChanged) {
    return false;
  }
  // The key pairs kind with object address and stores the index the change will take in FHeld.
  // Example: Changed(A, Position), Changed(B, Name), Changed(A, Color) leave A with Position|Color
  // at 0 and B with Name at 1. The ListChanged changes published here all carry an empty object
  // and so share one slot, their list bits joined.
  const auto [at, first] = FHeldAt.try_emplace({change.Kind, AddressOf(change.Object)}, FHeld.size());
  if (first) {
    FHeld.emplace_back(change);
  } else {
    FHeld[at->second]->Fields |= change.Fields;
  }
  return true;
}

void TProjectDocument::DropHeld(const TObjectRef& object) const {
  const auto at = FHeldAt.find({TChangeKind::Changed, AddressOf(object)});
  if (at == FHeldAt.end()) return;
  // The slot is emptied rather than erased, so the indexes FHeldAt keeps for later changes stay
  // valid; only a Changed change of the object is dropped.
  FHeld[at->second].reset();
  FHeldAt.erase(at);
}

void TProjectDocument::PublishHeld() const {
  // A listener may change the project again: what it publishes goes out
  // at once, after the gathered changes before it.
  const std::vector<std::optional<TChange>> held = std::exchange(FHeld, {});
  FHeldAt.clear();
  // What each change asks to be done once is done once, after them all.
  const TScopedValue<bool> publishing(FPublishingHeld, true);
  // The changes of a whole load go out here, every editor following its
  // object: the load's pulse keeps the window answering meanwhile.
  ForEachBeating(FProject.Pulse(), held, [this](const std::optional<TChange>& change) {
    if (change) FChanges.Notify(*change);
  });
}

void TProjectDocument::Once(const void* key, std::function<void()> work) const {
  if (FHoldDepth == 0 && !FPublishingHeld) {
    work();
    return;
  }
  // A key already waiting keeps its first work; later asks under it are dropped, not queued.
  if (FOnceKeys.insert(key).second) FOnce.emplace_back(key, std::move(work));
}

void TProjectDocument::RunOnce() const {
  // Work done here may ask for more: it is done at once, the hold being over.
  const auto work = std::exchange(FOnce, {});
  FOnceKeys.clear();
  for (const auto& [key, done] : work) done();
}

TProjectDocument::TChangeHold::TChangeHold(const TProjectDocument& document) : FDocument(&document) {
  ++document.FHoldDepth;
}

TProjectDocument::TChangeHold& TProjectDocument::TChangeHold::operator=(TChangeHold&& other) noexcept {
  if (this != &other) {
    Release();
    FDocument = std::exchange(other.FDocument, nullptr);
  }
  return *this;
}

void TProjectDocument::TChangeHold::Release() noexcept {
  const TProjectDocument* document = std::exchange(FDocument, nullptr);
  // A moved-from or already released hold has no document, and only the release that brings the
  // depth to zero publishes: with two nested holds the inner release only lowers it.
  if (document == nullptr || --document->FHoldDepth > 0) return;
  // A listener that fails leaves the rest to be done.
  for (const auto& [name, step] : {std::pair{"PublishHeld", &TProjectDocument::PublishHeld},
                                   std::pair{"RunOnce", &TProjectDocument::RunOnce}}) {
    try {
      (document->*step)();
    } catch (const std::exception& error) {
      Logger::Log(std::string("ProjectDocument.") + name + ": " + error.what());
    }
  }
}

TSubscription TProjectDocument::SubscribeRemoving(std::function<void(const TObjectRef& object)> release) {
  return SubscribeKind(TChangeKind::Removing,
                       [release = std::move(release)](const TChange& change) { release(change.Object); });
}

void TProjectDocument::BindMicEvents(TMicPoint& mic) const {
  mic.OnReceiveMic = [this](TMicPoint& sender) { Publish({TChangeKind::MicReceived, &sender}); };
}

void TProjectDocument::BindCabinetEvents(TCabinet& cabinet) const {
  cabinet.OnReceiveMap = [this](TCabinet& sender) { Publish({TChangeKind::MapReceived, &sender}); };
}

// --- Removal hook -------------------------------------------------------------

void TProjectDocument::Forget(const TObjectRef& object) {
  if (object.Empty()) return;
  // A gathered change of the object is dropped first, so a hold never publishes it after its
  // Removing.
  DropHeld(object);
  PurgeLists(object);
  PurgePointers(object);
  // Removing is not gathered, so it goes out at once even under a hold.
  Publish({TChangeKind::Removing, object, FieldBit::All});
  ClearInterfaceLinks(object);
}

void TProjectDocument::PurgeLists(const TObjectRef& object) {
  if (auto* control = dynamic_cast<TZeControl3D*>(object.Control())) {
    for (auto* list : {&FSelectedObjList, &FCopyObjList, &FListaPaDuplicar, &FLockedList}) list->Remove(control);
  }
  if (TGenericDSPProcess* process = object.Process()) {
    FSelectedProcessList.Remove(process);
    FSystemDSPList.Remove(process);
    ForgetProcessName(*process);
  }
  if (TZeLayer* layer = object.Layer()) FLayers.Forget(layer);
}

void TProjectDocument::PurgePointers(const TObjectRef& object) {
  for (auto& tag : FPopupTags) {
    if (tag == object) tag = {};
  }
  const TControl3D* control = object.Control();
  if (control == nullptr) return;
  ClearIfSame(FArrayInEdition, control);
  ClearIfSame(FClusterInEdition, control);
  ClearIfSame(FBeamInEdition, control);
  ClearIfSame(FHighLightObj, control);
  ClearIfSame(FAcousticPrjItemClicked, control);
}

// --- Lists --------------------------------------------------------------------------

void TProjectDocument::ClearWorkingLists() {
  for (auto* list : {&FSelectedObjList, &FCopyObjList, &FListaPaDuplicar, &FLockedList}) list->Clear();
  FSelectedProcessList.Clear();
  FSystemDSPList.Clear();
}

void TProjectDocument::SetHighLight(TZeControl3D* object) {
  if (object == FHighLightObj) return;
  HighLightOFF();
  FHighLightObj = object;
  if (object != nullptr) object->SetIsHighLight(true);
}

void TProjectDocument::HighLightOFF() {
  if (FHighLightObj == nullptr) return;
  FHighLightObj->SetIsHighLight(false);
  FHighLightObj = nullptr;
}

// Names are rebuilt from the whole list: processes removed together
// under a hold rebuild them once, when the hold ends and they have left.
void TProjectDocument::ForgetProcessName(const TGenericDSPProcess& process) {
  // Under a hold the rebuild waits, keyed by the names list so several removals rebuild once;
  // outside one the process is still in DSPProcessList and is passed as leaving.
  if (ChangesHeld()) {
    Once(&FExtDSPProcessNames, [this] { UpdateExtDSPProcessNames(); });
  } else {
    UpdateExtDSPProcessNames(&process);
  }
}

bool TProjectDocument::UpdateExtDSPProcessNames(const TGenericDSPProcess* leaving) {
  const auto nameOf = [](const TGenericDSPProcess& process) {
    return std::to_string(process.NumberID) + " : " + process.Name;
  };
  const TGenericDSPProcess* bypass = FProject.BypassProcess.get();
  // Item 0 is always present: the bypass process when the project has one, else the fixed text.
  std::vector<std::string> names{bypass != nullptr ? nameOf(*bypass) : std::string("0 : Bypass")};
  for (const auto& process : FProject.DSPProcessList) {
    // Example: processes with NumberID 3 and 5 give items 1 and 2 as "3 : " and "5 : " followed by
    // each name; passing the 3 as leaving makes the 5 item 1.
    if (process.get() != leaving) names.push_back(nameOf(*process));
  }
  // Equal names keep the shared list and publish nothing.
  if (names == *FExtDSPProcessNames) return false;
  FExtDSPProcessNames = TItemList(std::move(names));
  ListChanged(ListBit::ExtDSPProcessNames);
  return true;
}

// --- File name and modified flag --------------------------------------------------

void TProjectDocument::SetActiveProjectFileName(std::string value) {
  if (value == FActiveProjectFileName) return;
  FActiveProjectFileName = std::move(value);
  Publish({TChangeKind::FileNameChanged});
}

bool TProjectDocument::IsProjectModified() const { return FProject.IsProjectModified(); }

void TProjectDocument::SetIsProjectModified(bool value) const { FProject.SetIsProjectModified(value); }

}  // namespace lumira
