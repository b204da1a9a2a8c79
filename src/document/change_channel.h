#pragma once
// TChangeChannel: the document's change channel. Many listeners, one
// change at a time, each listener hearing every change, the changes of one
// kind, or the changes of one object (kind Changed; for an object placed on
// a layer, the changes of every layer too, the layers being few). A change
// reaches the listeners it concerns in the order they subscribed, whichever
// way each did. So a change of one object costs its own views and the
// listeners of its kind, not one call to every view of every object: n
// objects added or changed cost n times as much as one, not n times n.
//
// A row of a line array or cluster follows its group: the group's changes
// and those of each cabinet in it, so that a change of one object never
// reaches the rows of every group.
//
// The rules of TPayloadNotifier hold: subscriptions end by themselves, a
// listener added during a change hears the next one on, one removed by an
// earlier listener of the same change is not called, and a listener may
// publish again from inside its call.

#include <array>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "document/change.h"
#include "platform/scene3d/payload_notifier.h"

namespace lumira {

class TControl3D;

// The object a change concerns, as one address (null for none).
const void* AddressOf(const TObjectRef& object);

class TChangeChannel {
public:
  using Callback = TPayloadNotifier<TChange>::Callback;

  TChangeChannel() = default;
  TChangeChannel(const TChangeChannel&) = delete;
  TChangeChannel& operator=(const TChangeChannel&) = delete;

  [[nodiscard]] TSubscription Subscribe(Callback listener);
  [[nodiscard]] TSubscription SubscribeKind(TChangeKind kind, Callback listener);
  // Changes of kind Changed of `object`.
  [[nodiscard]] TSubscription SubscribeObject(const TObjectRef& object, Callback listener) {
    return SubscribeAt(FObjects, AddressOf(object), std::move(listener));
  }
  [[nodiscard]] TSubscription SubscribeObject(const TControl3D& object, Callback listener) {
    return SubscribeAt(FObjects, &object, std::move(listener));
  }
  // Changes of kind Changed of `object` and of every layer: a view of an
  // object placed on a layer shows what its layer changes.
  [[nodiscard]] TSubscription SubscribePlacedObject(const TControl3D& object, Callback listener);

  // Changes of kind Changed of `group` (a line array, cluster or column)
  // and of every cabinet in it at the time of the change.
  [[nodiscard]] TSubscription SubscribeGroup(const TControl3D& group, Callback listener);

  void Notify(const TChange& change) const;
  std::size_t SubscriberCount() const { return FNotifier.SubscriberCount(); }

private:
  using TIds = std::vector<unsigned>;  // ascending
  static constexpr std::size_t kKinds = static_cast<std::size_t>(TChangeKind::SettingsChanged) + 1;

  using TObjectIds = std::unordered_map<const void*, TIds>;

  TSubscription Add(TIds& ids, Callback listener);
  void Push(TIds& ids, unsigned id) const;
  TSubscription SubscribeAt(TObjectIds& objects, const void* object, Callback listener);
  // The ids of `ids` that still listen, the ended ones dropped.
  const TIds& Listening(TIds& ids) const;
  void AddObjectListeners(TObjectIds& objects, const void* object, std::vector<const TIds*>& lists) const;
  // The listeners of the groups a changed object is or is in.
  void AddGroupListeners(const TControl3D& object, std::vector<const TIds*>& lists) const;
  // Forgets an object whose listeners have all ended.
  void ForgetEnded(TObjectIds& objects, const void* object) const;

  TPayloadNotifier<TChange> FNotifier;
  mutable TIds FEvery;
  mutable std::array<TIds, kKinds> FKinds;
  mutable TObjectIds FObjects;
  mutable TObjectIds FGroups;
  mutable TIds FLayers;  // placed objects' listeners
};

}  // namespace lumira
