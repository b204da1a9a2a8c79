#pragma once
// Colours of new microphones and overlays: a colour from hue, saturation
// and lightness, and a random hue for the automatic colours.

#include "platform/scene3d/alpha_color.h"

namespace lumira {

// Opaque colour of hue, saturation and lightness, each in [0, 1] (a hue of
// 1 is the same as 0); channels rounded to the nearest of 0..255.
TAlphaColor HSLtoRGB(double hue, double saturation, double lightness);

// Uniform in [0, 1). Interface thread.
double RandomHue();

// RandomHue at full saturation and the given lightness.
TAlphaColor AutoColor(double lightness);

}  // namespace lumira
