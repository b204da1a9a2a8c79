#include "document/change_channel.h"

#include <algorithm>
#include <bit>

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

// An object's list is swept as it grows, as every list is: the rows of a
// group of thousands each subscribe to the group, and a sweep per
// subscription would cost the group's size each time.
TSubscription TChangeChannel::SubscribeAt(const void* object, bool layers, Callback listener) {
  TSubscription subscription = Add(FObjects[object], std::move(listener));
  if (layers) Push(FLayers, subscription.Id());
  return subscription;
}

const TChangeChannel::TIds& TChangeChannel::Listening(TIds& ids) const {
  std::erase_if(ids, [this](unsigned id) { return !FNotifier.Listens(id); });
  return ids;
}

void TChangeChannel::AddObjectListeners(const void* object, std::vector<const TIds*>& lists) const {
  const auto it = FObjects.find(object);
  if (it == FObjects.end()) return;
  if (Listening(it->second).empty()) {
    FObjects.erase(it);
    return;
  }
  lists.push_back(&it->second);
}

void TChangeChannel::ForgetEnded(const void* object) const {
  const auto it = FObjects.find(object);
  if (it != FObjects.end() && Listening(it->second).empty()) FObjects.erase(it);
}

void TChangeChannel::Notify(const TChange& change) const {
  // Ids of ended listeners are passed over (and swept as their lists grow).
  std::vector<const TIds*> lists{&FEvery, &FKinds[KindIndex(change.Kind)]};
  if (change.Kind == TChangeKind::Changed) {
    AddObjectListeners(AddressOf(change.Object), lists);
    if (change.Object.Layer() != nullptr) lists.push_back(&FLayers);
  }
  FNotifier.Notify(change, Merged(lists));
  // The views of an object removed have let go of it by now.
  if (change.Kind == TChangeKind::Removing) ForgetEnded(AddressOf(change.Object));
}

}  // namespace lumira
