#include "sources/source_materials.h"

namespace lumira {

// A cabinet grey whose faces the light tells apart; a switched-off
// cabinet is dark and dull.
TSourceMaterials::TSourceMaterials() {
  BoxMaterial.SetColors({0xFF62686Fu, 0xFF404448u, 0xFF303030u});
  UnactiveMaterial.SetColors({0xFF383838u, 0xFF202020u, 0xFF101010u});
}

}  // namespace lumira
