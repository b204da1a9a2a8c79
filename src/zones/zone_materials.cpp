#include "zones/zone_materials.h"

namespace lumira {

// The grey of an unmapped surface, and a darker underside, both dull so
// that the maps and pictures beside them stand out.
TZoneMaterials::TZoneMaterials() {
  NoMapMaterial.SetColors({0xFF4E535Au, 0xFF30343Au, 0xFF202020u});
  ZoneFloorMaterial.SetColors({0xFF44484Eu, 0xFF26292Du, 0xFF101010u});
}

}  // namespace lumira
