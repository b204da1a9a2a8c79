#pragma once
// The lit materials every zone shape shares where it shows neither its map
// nor its picture: NoMapMaterial on the front face and the side walls,
// ZoneFloorMaterial on the back face. The window owns one pair through its
// zones.

#include "platform/scene3d/material.h"

namespace lumira {

struct TZoneMaterials {
  TZoneMaterials();
  TZoneMaterials(const TZoneMaterials&) = delete;
  TZoneMaterials& operator=(const TZoneMaterials&) = delete;

  TLightMaterialSource ZoneFloorMaterial;
  TLightMaterialSource NoMapMaterial;
};

}  // namespace lumira
