#pragma once
// TProjectDocument: the working state of the open project that the
// interface keeps beside the model: the selection, clipboard, duplication
// and lock lists, the layers, the DSP processes ticked in their rows, the
// objects in edition, under the highlight and last clicked, the pop-up
// menus' tag objects, the project's file name and modified flag, and the
// guard flags. The main window owns it; editors reach it through their
// context.
//
// Every change is published on one channel (Subscribe). The model's
// single callbacks publish into it. Before the model frees any object the
// document purges it from every list and pointer, then publishes kind
// Removing so the interface releases the object's frame and 3D objects,
// then clears the object's links to them. Interface thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document/change.h"
#include "document/change_channel.h"
#include "document/layer_list.h"
#include "document/working_list.h"
#include "editing/item_list.h"
#include "model/object_ref.h"

namespace lumira {

class TAcousticProject;
class TBeamContainer;
class TCabArray;
class TCabinet;
class TCluster;
class TControl3D;
class TGenericDSPProcess;
class TMicPoint;
class TZeControl3D;

// Pop-up menus and dialogs that remember the object they were opened for.
enum class TPopupTag : uint8_t {
  PopupModels,       // the model menu: the object the next model choice applies to
  PopupChangeLayer,  // "Change to Layer": the object to move
  PopupGlobalMenu,   // the viewport menu: the object it was opened on
  PopupLayers,       // the layer menu: the layer
  Count,
};

class TProjectDocument {
public:
  // Binds the project's callbacks and its removal hook; the destructor
  // unbinds them. The project must outlive the document.
  explicit TProjectDocument(TAcousticProject& project);
  ~TProjectDocument();
  TProjectDocument(const TProjectDocument&) = delete;
  TProjectDocument& operator=(const TProjectDocument&) = delete;

  TAcousticProject& Project() const { return FProject; }

  // --- Change channel ------------------------------------------------------
  [[nodiscard]] TSubscription Subscribe(TChangeChannel::Callback listener) {
    return FChanges.Subscribe(std::move(listener));
  }
  // The changes of one kind only; of one object only; of one placed object
  // and of the layers; of a group and its cabinets (see TChangeChannel).
  [[nodiscard]] TSubscription SubscribeKind(TChangeKind kind, TChangeChannel::Callback listener) {
    return FChanges.SubscribeKind(kind, std::move(listener));
  }
  [[nodiscard]] TSubscription SubscribeObject(const TObjectRef& object, TChangeChannel::Callback listener) {
    return FChanges.SubscribeObject(object, std::move(listener));
  }
  [[nodiscard]] TSubscription SubscribeObject(const TControl3D& object, TChangeChannel::Callback listener) {
    return FChanges.SubscribeObject(object, std::move(listener));
  }
  [[nodiscard]] TSubscription SubscribePlacedObject(const TControl3D& object, TChangeChannel::Callback listener) {
    return FChanges.SubscribePlacedObject(object, std::move(listener));
  }
  [[nodiscard]] TSubscription SubscribeGroup(const TControl3D& group, TChangeChannel::Callback listener) {
    return FChanges.SubscribeGroup(group, std::move(listener));
  }
  // At once, or, while changes are held, gathered for the end of the hold.
  void Publish(const TChange& change) const;

  // While a hold lives (a bulk edit: a paste, a duplication, a load),
  // changes of objects (kind Changed, the fields of one object joined), of
  // the working lists and of the settings are gathered and published once when the last
  // hold ends, in the order each first came. Additions, removals, results
  // and the modified flag go out at once; a gathered change of an object
  // that is removed meanwhile is dropped.
  class TChangeHold {
  public:
    explicit TChangeHold(const TProjectDocument& document);
    ~TChangeHold() { Release(); }
    TChangeHold(TChangeHold&& other) noexcept : FDocument(std::exchange(other.FDocument, nullptr)) {}
    TChangeHold& operator=(TChangeHold&& other) noexcept;
    TChangeHold(const TChangeHold&) = delete;
    TChangeHold& operator=(const TChangeHold&) = delete;

    // Ends this hold now (publishing the gathered changes when it was the last).
    void Release() noexcept;

  private:
    const TProjectDocument* FDocument;
  };
  [[nodiscard]] TChangeHold HoldChanges() const { return TChangeHold(*this); }
  // `work` run under a hold: what its changes ask for is done once after it.
  template <class Work>
  auto Held(Work&& work) const {
    const TChangeHold hold = HoldChanges();
    return std::forward<Work>(work)();
  }
  // Work a view asks for after an object came or changed, which shows all
  // of them at once (its list laid out again, the memory read-out): done
  // at once outside a hold; while changes are held, done once when the
  // last hold ends, after the held changes, however often it was asked for
  // under the same key meanwhile, in the order each key first came. So a
  // bulk edit of n objects does it once, not n times.
  void Once(const void* key, std::function<void()> work) const;
  bool ChangesHeld() const { return FHoldDepth > 0; }
  // A listener of kind Removing alone: where the interface releases an
  // object's editor frame, 3D objects and chart series (its links are
  // still set when it is called, and cleared after).
  [[nodiscard]] TSubscription SubscribeRemoving(std::function<void(const TObjectRef& object)> release);
  // Routes a microphone's and a cabinet's result callbacks into the channel.
  void BindMicEvents(TMicPoint& mic) const;
  void BindCabinetEvents(TCabinet& cabinet) const;

  // --- Removal hook ----------------------------------------------------------
  // Purges the object from every list and pointer, publishes Removing and
  // clears the object's interface links. The model calls it (through its
  // OnFreeing hook) before it frees an object; the document's own removals
  // (layers) call it too. Safe to call for an object listed nowhere.
  void Forget(const TObjectRef& object);

  // --- Working lists -----------------------------------------------------------
  TWorkingList<TZeControl3D>& SelectedObjList() { return FSelectedObjList; }
  const TWorkingList<TZeControl3D>& SelectedObjList() const { return FSelectedObjList; }
  TWorkingList<TZeControl3D>& CopyObjList() { return FCopyObjList; }
  const TWorkingList<TZeControl3D>& CopyObjList() const { return FCopyObjList; }
  TWorkingList<TZeControl3D>& ListaPaDuplicar() { return FListaPaDuplicar; }
  const TWorkingList<TZeControl3D>& ListaPaDuplicar() const { return FListaPaDuplicar; }
  TWorkingList<TZeControl3D>& LockedList() { return FLockedList; }
  const TWorkingList<TZeControl3D>& LockedList() const { return FLockedList; }
  TWorkingList<TGenericDSPProcess>& SelectedProcessList() { return FSelectedProcessList; }
  const TWorkingList<TGenericDSPProcess>& SelectedProcessList() const { return FSelectedProcessList; }
  // The processes of an imported sound system.
  TWorkingList<TGenericDSPProcess>& SystemDSPList() { return FSystemDSPList; }
  const TWorkingList<TGenericDSPProcess>& SystemDSPList() const { return FSystemDSPList; }
  // Empties the selection, clipboard, duplication, lock and process lists.
  void ClearWorkingLists();

  // --- Layers --------------------------------------------------------------------
  TLayerList& Layers() { return FLayers; }
  const TLayerList& Layers() const { return FLayers; }
  TZeLayer& GlobalLayer() const { return FLayers.GlobalLayer(); }
  TZeLayer& SelectedLayer() const { return FLayers.SelectedLayer(); }

  // --- Objects in edition, highlighted, clicked ------------------------------------
  TCabArray* ArrayInEdition() const { return FArrayInEdition; }
  void SetArrayInEdition(TCabArray* value) { FArrayInEdition = value; }
  TCluster* ClusterInEdition() const { return FClusterInEdition; }
  void SetClusterInEdition(TCluster* value) { FClusterInEdition = value; }
  TBeamContainer* BeamInEdition() const { return FBeamInEdition; }
  void SetBeamInEdition(TBeamContainer* value) { FBeamInEdition = value; }
  TZeControl3D* HighLightObj() const { return FHighLightObj; }
  // The object under the mouse highlight: the previous one loses its
  // highlight, the new one gets it; nothing when it is already the one.
  void SetHighLight(TZeControl3D* object);
  void HighLightOFF();
  // The object last created or pressed; null after a press on empty space.
  TControl3D* AcousticPrjItemClicked() const { return FAcousticPrjItemClicked; }
  void SetAcousticPrjItemClicked(TControl3D* value) { FAcousticPrjItemClicked = value; }

  // --- Pop-up tag objects --------------------------------------------------------------
  TObjectRef PopupTagObject(TPopupTag popup) const { return FPopupTags[Index(popup)]; }
  void SetPopupTagObject(TPopupTag popup, TObjectRef object) { FPopupTags[Index(popup)] = object; }

  // --- External process names -------------------------------------------------------------
  // The items of every external-process selector: item 0 the project's
  // bypass process, item n the n-th process of DSPProcessList, each as
  // its NumberID, " : " and its name ("0 : Bypass").
  // One shared list, made again only when the names change: every selector
  // shows this very list rather than a copy of its own.
  const std::vector<std::string>& ExtDSPProcessNames() const { return *FExtDSPProcessNames; }
  const TItemList& ExtDSPProcessItems() const { return FExtDSPProcessNames; }
  // Rebuilds the names from the project (after a process was added or
  // renamed); a process about to be removed is left out. True (and the
  // change published) when the names changed.
  bool UpdateExtDSPProcessNames(const TGenericDSPProcess* leaving = nullptr);

  // --- File name and modified flag ---------------------------------------------------------
  // Full path of the open project; the new-project name and extension for
  // a project never saved.
  const std::string& ActiveProjectFileName() const { return FActiveProjectFileName; }
  void SetActiveProjectFileName(std::string value);
  bool IsProjectModified() const;
  // Through the project's setter; the change is published from the
  // project's callback.
  void SetIsProjectModified(bool value) const;

  // --- Guard flags ------------------------------------------------------------------------------
  // True while code fills controls: change handlers do nothing.
  bool DisableOnChange() const { return FDisableOnChange; }
  void SetDisableOnChange(bool value) { FDisableOnChange = value; }
  // True from the close query on: commits do nothing.
  bool ClosingApplication() const { return FClosingApplication; }
  void SetClosingApplication(bool value) { FClosingApplication = value; }

private:
  using THeldKey = std::pair<TChangeKind, const void*>;
  struct THeldKeyHash {
    std::size_t operator()(const THeldKey& key) const noexcept {
      return std::hash<const void*>()(key.second) ^ static_cast<std::size_t>(key.first);
    }
  };
  static std::size_t Index(TPopupTag popup) { return static_cast<std::size_t>(popup); }
  void ListChanged(TFieldBits list) const { Publish({TChangeKind::ListChanged, {}, list}); }
  // Joins a change into the held ones (false: it goes out at once).
  bool Gather(const TChange& change) const;
  void DropHeld(const TObjectRef& object) const;
  void PublishHeld() const;
  void RunOnce() const;
  void PurgeLists(const TObjectRef& object);
  void PurgePointers(const TObjectRef& object);
  void ForgetProcessName(const TGenericDSPProcess& process);

  TAcousticProject& FProject;
  mutable TChangeChannel FChanges;
  mutable int FHoldDepth = 0;
  // The held changes are going out: work they ask for waits for RunOnce.
  mutable bool FPublishingHeld = false;
  // The held changes in the order each first came (a dropped one is
  // empty), and where each kind and object has its own.
  mutable std::vector<std::optional<TChange>> FHeld;
  mutable std::unordered_map<THeldKey, std::size_t, THeldKeyHash> FHeldAt;
  mutable std::vector<std::pair<const void*, std::function<void()>>> FOnce;
  mutable std::unordered_set<const void*> FOnceKeys;
  TWorkingList<TZeControl3D> FSelectedObjList{[this] { ListChanged(ListBit::SelectedObjList); }};
  TWorkingList<TZeControl3D> FCopyObjList{[this] { ListChanged(ListBit::CopyObjList); }};
  TWorkingList<TZeControl3D> FListaPaDuplicar{[this] { ListChanged(ListBit::ListaPaDuplicar); }};
  TWorkingList<TZeControl3D> FLockedList{[this] { ListChanged(ListBit::LockedList); }};
  TWorkingList<TGenericDSPProcess> FSelectedProcessList{[this] { ListChanged(ListBit::SelectedProcessList); }};
  TWorkingList<TGenericDSPProcess> FSystemDSPList{[this] { ListChanged(ListBit::SystemDSPList); }};
  TLayerList FLayers;
  TCabArray* FArrayInEdition = nullptr;
  TCluster* FClusterInEdition = nullptr;
  TBeamContainer* FBeamInEdition = nullptr;
  TZeControl3D* FHighLightObj = nullptr;
  TControl3D* FAcousticPrjItemClicked = nullptr;
  std::array<TObjectRef, static_cast<std::size_t>(TPopupTag::Count)> FPopupTags{};
  TItemList FExtDSPProcessNames{std::vector<std::string>{}};
  std::string FActiveProjectFileName;
  bool FDisableOnChange = true;
  bool FClosingApplication = false;
};

// One such work of a view, asked for once per object and done once per
// bulk edit (TProjectDocument::Once, the work itself the key). It must
// outlive the holds it is asked for in.
//
//   FArrange(context.Document, [this] { ArrangeRows(); });
//   ... AddRow(cabinet); FArrange.Ask();
class TOnceWork {
public:
  TOnceWork(const TProjectDocument& document, std::function<void()> work)
      : FDocument(document), FWork(std::move(work)) {}
  TOnceWork(const TOnceWork&) = delete;
  TOnceWork& operator=(const TOnceWork&) = delete;
  void Ask() const { FDocument.Once(this, FWork); }

private:
  const TProjectDocument& FDocument;
  std::function<void()> FWork;
};

}  // namespace lumira
