#include "document/change_channel.h"

#include <algorithm>
#include <bit>

#include "model/cabinet.h"
#include "model/cabinet_group.h"

namespace lumira {

const void* AddressOf(const TObjectRef& object) {
  if (const TControl3D* control = object.Control()) return control;
  if (const TGenericDSPProcess* process = object.Process()) return process;
  return object.Layer();
}

namespace {

std::size_t KindIndex(TChangeKind kind) { return static_cast<std::size_t>(kind); }

// The ids of the lists in one ascending list, each once: the order of
// subscription.
std::vector<unsigned> Merged(const std::vector<const std::vector<unsigned>*>& lists) {
  std::vector<unsigned> merged;
  for (const std::vector<unsigned>* list : lists) merged.insert(merged.end(), list->begin(), list->end());
  std::sort(merged.begin(), merged.end());
  merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
  return merged;
}

}  // namespace

TSubscription TChangeChannel::Add(TIds& ids, Callback listener) {
  TSubscription subscription = FNotifier.Subscribe(std::move(listener));
  Push(ids, subscription.Id());
  return subscription;
}

// A list that is seldom heard would keep the ids of ended listeners until
// it is: it is swept each time it doubles, so that it holds about twice
// as many as listen at most.
void TChangeChannel::Push(TIds& ids, unsigned id) const {
  if (ids.size() >= 64 && std::has_single_bit(ids.size())) Listening(ids);
  ids.push_back(id);
}

TSubscription TChangeChannel::Subscribe(Callback listener) { return Add(FEvery, std::move(listener)); }

TSubscription TChangeChannel::SubscribeKind(TChangeKind kind, Callback listener) {
  return Add(FKinds[KindIndex(kind)], std::move(listener));
}

TSubscription TChangeChannel::SubscribeAt(TObjectIds& objects, const void* object, Callback listener) {
  TIds& ids = objects[object];
  Listening(ids);
  return Add(ids, std::move(listener));
}

TSubscription TChangeChannel::SubscribePlacedObject(const TControl3D& object, Callback listener) {
  TSubscription subscription = SubscribeAt(FObjects, &object, std::move(listener));
  Push(FLayers, subscription.Id());
  return subscription;
}

TSubscription TChangeChannel::SubscribeGroup(const TControl3D& group, Callback listener) {
  return SubscribeAt(FGroups, &group, std::move(listener));
}

const TChangeChannel::TIds& TChangeChannel::Listening(TIds& ids) const {
  std::erase_if(ids, [this](unsigned id) { return !FNotifier.Listens(id); });
  return ids;
}

void TChangeChannel::AddObjectListeners(TObjectIds& objects, const void* object,
                                        std::vector<const TIds*>& lists) const {
  const auto it = objects.find(object);
  if (it == objects.end()) return;
  if (Listening(it->second).empty()) {
    objects.erase(it);
    return;
  }
  lists.push_back(&it->second);
}

void TChangeChannel::AddGroupListeners(const TControl3D& object, std::vector<const TIds*>& lists) const {
  AddObjectListeners(FGroups, &object, lists);
  const auto* cabinet = dynamic_cast<const TCabinet*>(&object);
  if (cabinet == nullptr) return;
  for (const TCabinetGroup* group : {cabinet->MyCabArray, cabinet->MyCluster}) {
    if (const auto* control = dynamic_cast<const TControl3D*>(group)) AddObjectListeners(FGroups, control, lists);
  }
}

void TChangeChannel::ForgetEnded(TObjectIds& objects, const void* object) const {
  const auto it = objects.find(object);
  if (it != objects.end() && Listening(it->second).empty()) objects.erase(it);
}

void TChangeChannel::Notify(const TChange& change) const {
  // Ids of ended listeners are passed over (and swept as their lists grow).
  std::vector<const TIds*> lists{&FEvery, &FKinds[KindIndex(change.Kind)]};
  if (change.Kind == TChangeKind::Changed) {
    AddObjectListeners(FObjects, AddressOf(change.Object), lists);
    if (change.Object.Layer() != nullptr) lists.push_back(&FLayers);
    const TControl3D* control = change.Object.Control();
    if (control != nullptr && !FGroups.empty()) AddGroupListeners(*control, lists);
  }
  FNotifier.Notify(change, Merged(lists));
  // The views of an object removed have let go of it by now.
  if (change.Kind == TChangeKind::Removing) {
    ForgetEnded(FObjects, AddressOf(change.Object));
    ForgetEnded(FGroups, AddressOf(change.Object));
  }
}

}  // namespace lumira
