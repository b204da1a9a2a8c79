/*
 * Two looks are equal when their shading, colour, texture, opacity, layer and line mode match, and
 * their lit materials are the same object or hold equal values.
 */
#include "viewport/draw_look.h"

namespace lumira {

bool TDrawLook::operator==(const TDrawLook& other) const {
  // The same material, or both null, counts as equal. A null compared with a lit material does
  // not.
  const bool sameLit = Lit == other.Lit ||
                       (Lit != nullptr && other.Lit != nullptr && Lit->Ambient() == other.Lit->Ambient() &&
                        Lit->Emissive() == other.Lit->Emissive() && Lit->Specular() == other.Lit->Specular() &&
                        Lit->Shininess() == other.Lit->Shininess());
  return Shading == other.Shading && Color == other.Color && Texture == other.Texture && Opacity == other.Opacity &&
         Layer == other.Layer && Lines == other.Lines && sameLit;
}

}  // namespace lumira
