#include "sources/source_materials.h"

namespace lumira {

// A light cabinet grey; a switched-off cabinet is dark and dull.
TSourceMaterials::TSourceMaterials() {
  BoxMaterial.SetDiffuse(0xFFB4B8BCu);
  BoxMaterial.SetAmbient(0xFF303234u);
  UnactiveMaterial.SetDiffuse(0xFF4A4A4Au);
  UnactiveMaterial.SetAmbient(0xFF181818u);
  UnactiveMaterial.SetSpecular(0xFF202020u);
}

}  // namespace lumira
