/*
 * Turns hue, saturation and lightness into an opaque colour with the usual HSL formula, and draws
 * random hues from one generator that is seeded once per process.
 */
#include "model/auto_color.h"

#include <cmath>
#include <algorithm>
#include <random>

namespace lumira {

namespace {

double HueToChannel(double p, double q, double t) {
  // One wrap is enough for the hue plus or minus a third that HSLtoRGB passes.
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

uint8_t ToByte(double v) {
  const double c = std::nearbyint(std::clamp(v, 0.0, 1.0) * 255.0);
  return static_cast<uint8_t>(c);
}

}  // namespace

TAlphaColor HSLtoRGB(double hue, double saturation, double lightness) {
  // Only the fractional part of the hue counts: 1.25 acts as 0.25, and -0.25 as 0.75.
  const double h = hue - std::floor(hue);
  const double s = std::clamp(saturation, 0.0, 1.0);
  const double l = std::clamp(lightness, 0.0, 1.0);
  // With no saturation the colour is a grey at the lightness.
  if (s == 0) return MakeColor(0xFF, ToByte(l), ToByte(l), ToByte(l));
  const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const double p = 2 * l - q;
  return MakeColor(0xFF, ToByte(HueToChannel(p, q, h + 1.0 / 3)), ToByte(HueToChannel(p, q, h)),
                   ToByte(HueToChannel(p, q, h - 1.0 / 3)));
}

double RandomHue() {
  static std::mt19937_64 engine{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

TAlphaColor AutoColor(double lightness) { return HSLtoRGB(RandomHue(), 1.0, lightness); }

}  // namespace lumira
