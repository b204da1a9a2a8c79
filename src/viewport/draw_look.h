#pragma once
// How a draw is shaded: its shader program, its material's values and its
// depth offset. Draws of equal looks can share one draw call.

#include <cstdint>

#include "platform/scene3d/material.h"
#include "platform/scene3d/render_context.h"

namespace lumira {

enum class TShading { Flat, Lit, Textured };

struct TDrawLook {
  TShading Shading = TShading::Flat;
  // A lit material: its ambient, emissive and specular colours and its
  // shininess.
  const TLightMaterialSource* Lit = nullptr;
  TAlphaColor Color = TAlphaColors::White;  // flat, or the lit diffuse
  std::uint32_t Texture = 0;                // an OpenGL texture name; 0: none
  float Opacity = 1.0f;
  TDepthLayer Layer = TDepthLayer::Scene;
  bool Lines = false;  // lines, never offset

  // Equal programs, material values and offsets (two lit materials of the
  // same values look the same).
  bool operator==(const TDrawLook& other) const;
};

}  // namespace lumira
