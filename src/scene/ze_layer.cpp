#include "scene/ze_layer.h"

#include "scene/ze_control3d.h"

namespace lumira {

TZeLayer::~TZeLayer() {
  for (TZeControl3D* object : ObjListInLayer)
    if (object && object->MyLayer() == this) object->SetMyLayer(nullptr);
}

void TZeLayer::SetIsLocked(bool value) {
  if (value == FIsLocked) return;
  FIsLocked = value;
  for (TZeControl3D* object : ObjListInLayer)
    if (object) object->SetIsLocked(value);
}

void TZeLayer::SetVisible(bool value) {
  if (value == FVisible) return;
  FVisible = value;
  for (TZeControl3D* object : ObjListInLayer)
    if (object) object->SetVisible(value);
}

void TZeLayer::FreeClass(std::unique_ptr<TZeLayer>& layer) {
  // The list goes with the layer; the objects stay, left without a layer.
  layer.reset();
}

}  // namespace lumira
