#pragma once
// The lit materials every zone shape shares where it shows neither its map
// nor its picture: NoMapMaterial on the front face and the side walls,
// ZoneFloorMaterial on the back face; and the one a highlighted zone is
// drawn over with, in its layer's colour. The window owns them through its
// zones.

#include "platform/scene3d/material.h"

namespace lumira {

struct TZoneMaterials {
  TZoneMaterials();
  TZoneMaterials(const TZoneMaterials&) = delete;
  TZoneMaterials& operator=(const TZoneMaterials&) = delete;

  TLightMaterialSource ZoneFloorMaterial;
  TLightMaterialSource NoMapMaterial;
  TLightMaterialSource HighLightMaterial;
};

}  // namespace lumira
