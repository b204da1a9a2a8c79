#pragma once
// The automatic colours of new layers, microphones and overlays: hues
// spread evenly round the colour circle at one luminance.

#include "mainwindow/window/main_constants.h"

namespace lumira {

// Opaque ARGB of a hue, saturation and luminance, each 0..1.
TAlphaColor HSLToRGB(float hue, float saturation, float luminance);

// Colour i has hue i / 10 at full saturation and the given luminance,
// except colour 3, which is paler (saturation 0.5, luminance - 0.1).
TColorArray CreateColors(float luminance);

}  // namespace lumira
