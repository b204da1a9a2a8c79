#include "mainwindow/window/default_colors.h"

#include <algorithm>
#include <cmath>

namespace lumira {

namespace {

float HueToChannel(float p, float q, float t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0f / 6) return p + (q - p) * 6 * t;
  if (t < 0.5f) return q;
  if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
  return p;
}

uint32_t ToByte(float channel) {
  return static_cast<uint32_t>(std::lrint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

TAlphaColor HSLToRGB(float hue, float saturation, float luminance) {
  float r = luminance, g = luminance, b = luminance;
  if (saturation > 0) {
    const float q = luminance < 0.5f ? luminance * (1 + saturation) : luminance + saturation - luminance * saturation;
    const float p = 2 * luminance - q;
    r = HueToChannel(p, q, hue + 1.0f / 3);
    g = HueToChannel(p, q, hue);
    b = HueToChannel(p, q, hue - 1.0f / 3);
  }
  return 0xFF000000u | (ToByte(r) << 16) | (ToByte(g) << 8) | ToByte(b);
}

TColorArray CreateColors(float luminance) {
  TColorArray colors{};
  const float step = 1.0f / static_cast<float>(colors.size());
  for (size_t i = 0; i < colors.size(); ++i) {
    const float hue = static_cast<float>(i) * step;
    colors[i] = i == 3 ? HSLToRGB(hue, 0.5f, luminance - 0.1f) : HSLToRGB(hue, 1.0f, luminance);
  }
  return colors;
}

}  // namespace lumira
