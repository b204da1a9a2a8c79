#pragma once
// The lit materials of the sources' meshes: BoxMaterial while a cabinet
// is on, UnactiveMaterial while it is off. The window owns one pair; every
// source builder gives its meshes one of them.

#include "platform/scene3d/material.h"

namespace lumira {

struct TSourceMaterials {
  TSourceMaterials();
  TSourceMaterials(const TSourceMaterials&) = delete;
  TSourceMaterials& operator=(const TSourceMaterials&) = delete;

  TLightMaterialSource BoxMaterial;
  TLightMaterialSource UnactiveMaterial;
};

}  // namespace lumira
