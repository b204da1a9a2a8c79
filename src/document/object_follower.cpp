/*
 * Turns the document's changes into calls of a frame's refresh for one followed object. Follow
 * subscribes through the placed-object channel when the object is a TZeControl3D. Heard keeps only
 * Changed changes of the object or its current layer, masked by the shown fields. Refresh queues
 * fields that arrive mid-refresh and loops until none remain.
 */
#include "document/object_follower.h"

#include <utility>

#include "document/project_document.h"
#include "editing/scoped_value.h"
#include "scene/ze_control3d.h"

namespace lumira {
namespace {

const TZeControl3D* PlacedObject(const TObjectRef& object) {
  return dynamic_cast<const TZeControl3D*>(object.Control());
}

// What a change of the layer means to an object on it.
TFieldBits AsObjectFields(TFieldBits layerFields) {
  // Example: a layer change of Name and Visible gives Visible through the mask and Layer for the
  // name, so the object hears Visible | Layer.
  TFieldBits fields = layerFields & (FieldBit::Lock | FieldBit::Visible);
  if ((layerFields & (FieldBit::Name | FieldBit::Color)) != 0) fields |= FieldBit::Layer;
  return fields;
}

}  // namespace

TObjectFollower::TObjectFollower(TProjectDocument& document, TFieldBits fields, TRefresh refresh)
    : FDocument(document), FFields(fields), FRefresh(std::move(refresh)) {}

void TObjectFollower::Follow(const TObjectRef& object) {
  if (object == FObject) return;
  FObject = object;
  FPlaced = PlacedObject(object);
  // Resetting before the empty check ends the old subscription even when no new one is made.
  FSubscription.Reset();
  if (object.Empty()) return;
  const auto hear = [this](const TChange& change) {
    if (const TFieldBits heard = Heard(change) & FFields; heard != FieldBit::None) Refresh(heard);
  };
  FSubscription =
      FPlaced != nullptr ? FDocument.SubscribePlacedObject(*FPlaced, hear) : FDocument.SubscribeObject(object, hear);
}

TFieldBits TObjectFollower::Heard(const TChange& change) const {
  if (change.Kind != TChangeKind::Changed) return FieldBit::None;
  if (change.Object == FObject) return change.Fields;
  TZeLayer* layer = FPlaced != nullptr ? FPlaced->MyLayer() : nullptr;
  return layer != nullptr && change.Object == TObjectRef(layer) ? AsObjectFields(change.Fields) : FieldBit::None;
}

void TObjectFollower::Refresh(TFieldBits changed) {
  FPending |= changed;
  if (FRefreshing) return;
  const TScopedValue<bool> refreshing(FRefreshing, true);
  while (FPending != FieldBit::None) FRefresh(std::exchange(FPending, FieldBit::None));
}

}  // namespace lumira
