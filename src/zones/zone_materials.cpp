#include "zones/zone_materials.h"

namespace lumira {

// The grey of an unmapped surface, and a darker underside, both dull so
// that the maps and pictures beside them stand out.
TZoneMaterials::TZoneMaterials() {
  NoMapMaterial.SetDiffuse(0xFF4E535Au);
  NoMapMaterial.SetAmbient(0xFF30343Au);
  NoMapMaterial.SetSpecular(0xFF202020u);
  ZoneFloorMaterial.SetDiffuse(0xFF44484Eu);
  ZoneFloorMaterial.SetAmbient(0xFF26292Du);
  ZoneFloorMaterial.SetSpecular(0xFF101010u);
}

}  // namespace lumira
