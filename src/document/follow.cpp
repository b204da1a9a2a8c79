/*
 * Wraps the document's subscriptions in filters, so each view's refresh hears only what it asked
 * for. Object subscriptions pass on the intersected field bits. A placed object's layer changes
 * are turned into Lock or Layer bits. Group and kind subscriptions pass every change straight
 * through, and list subscriptions fire on any matching list bit.
 */
#include "document/follow.h"

#include <utility>

#include "scene/ze_control3d.h"

namespace lumira {

TSubscription FollowObject(TProjectDocument& document, const TObjectRef& object, TFieldBits fields,
                           std::function<void(TFieldBits changed)> refresh) {
  return document.SubscribeObject(object, [object, fields, refresh = std::move(refresh)](const TChange& change) {
    // Other kinds and other objects are dropped here. Refresh gets only the fields that both
    // changed and were asked for, and is never called with an empty set.
    if (change.Kind != TChangeKind::Changed || !(change.Object == object)) return;
    if (const TFieldBits met = change.Fields & fields; met != 0) refresh(met);
  });
}

TSubscription FollowPlacedObject(TProjectDocument& document, const TZeControl3D& object, TFieldBits fields,
                                 std::function<void(TFieldBits changed)> refresh) {
  // `object` is captured by reference, so the subscription must end before the object goes.
  return document.SubscribePlacedObject(object, [&object, fields, refresh = std::move(refresh)](const TChange& change) {
    if (change.Kind != TChangeKind::Changed) return;
    TFieldBits met = FieldBit::None;
    if (change.Object.Control() == &object) {
      met = change.Fields & fields;
    } else if (const TZeLayer* layer = change.Object.Layer(); layer != nullptr && layer == object.MyLayer()) {
      // A layer's Lock bit passes as Lock, and any other bit becomes Layer. For example, Lock plus
      // any other bit gives Lock | Layer, which is then masked by `fields`, so a frame that asks
      // only for Lock hears just lock changes.
      met = (change.Fields & FieldBit::Lock) | ((change.Fields & ~FieldBit::Lock) != 0 ? FieldBit::Layer : 0);
      met &= fields;
    }
    if (met != FieldBit::None) refresh(met);
  });
}

TSubscription FollowGroup(TProjectDocument& document, const TControl3D& group,
                          std::function<void(const TChange& change)> refresh) {
  return document.SubscribeGroup(group, std::move(refresh));
}

TSubscription FollowKind(TProjectDocument& document, TChangeKind kind,
                         std::function<void(const TChange& change)> refresh) {
  return document.SubscribeKind(kind, std::move(refresh));
}

TSubscription FollowLists(TProjectDocument& document, TFieldBits lists, std::function<void()> refresh) {
  return document.SubscribeKind(TChangeKind::ListChanged, [lists, refresh = std::move(refresh)](const TChange& change) {
    if ((change.Fields & lists) != 0) refresh();
  });
}

}  // namespace lumira
