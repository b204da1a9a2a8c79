/*
 * Builds the palette of automatic colours through the model's HSL conversion.
 */
#include "mainwindow/window/default_colors.h"

#include "model/auto_color.h"


namespace lumira {

// One HSL conversion for the whole program: the model's.
TAlphaColor HSLToRGB(float hue, float saturation, float luminance) {
  return HSLtoRGB(hue, saturation, luminance);
}

TColorArray CreateColors(float luminance) {
  TColorArray colors{};
  // With 10 colours the step is 0.1, so colour 3 has hue 0.3.
  const float step = 1.0f / static_cast<float>(colors.size());
  for (size_t i = 0; i < colors.size(); ++i) {
    const float hue = static_cast<float>(i) * step;
    // Luminance 0.5 gives colour 3 saturation 0.5 and luminance 0.4.
    colors[i] = i == 3 ? HSLToRGB(hue, 0.5f, luminance - 0.1f) : HSLToRGB(hue, 1.0f, luminance);
  }
  return colors;
}

}  // namespace lumira
