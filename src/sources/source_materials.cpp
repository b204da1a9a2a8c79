#include "sources/source_materials.h"

namespace lumira {

// A cabinet grey whose faces the light tells apart; a switched-off
// cabinet is dark and dull.
TSourceMaterials::TSourceMaterials() {
  BoxMaterial.SetDiffuse(0xFF62686Fu);
  BoxMaterial.SetAmbient(0xFF404448u);
  BoxMaterial.SetSpecular(0xFF303030u);
  UnactiveMaterial.SetDiffuse(0xFF383838u);
  UnactiveMaterial.SetAmbient(0xFF202020u);
  UnactiveMaterial.SetSpecular(0xFF101010u);
}

}  // namespace lumira
