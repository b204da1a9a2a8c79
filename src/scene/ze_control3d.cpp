/*
 * Implements the layer queries and highlight setter of the scene object base; the destructor
 * removes the object from its layer's ObjListInLayer, matching every entry equal to it.
 */
#include "scene/ze_control3d.h"

#include <algorithm>

#include "scene/ze_layer.h"

namespace lumira {

TZeControl3D::TZeControl3D(TObject* owner) : TControl3D(owner) {}

TZeControl3D::~TZeControl3D() {
  if (FMyLayer) std::erase(FMyLayer->ObjListInLayer, this);
}

std::string TZeControl3D::LayerName() const { return FMyLayer ? FMyLayer->Name() : "No Assigned Layer"; }

int32_t TZeControl3D::LayerNumber() const { return FMyLayer ? FMyLayer->NumID() : -1; }

void TZeControl3D::SetIsHighLight(bool value) {
  if (value == FIsHighLight) return;
  FIsHighLight = value;
  Repaint();
}

}  // namespace lumira
