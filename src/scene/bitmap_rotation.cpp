/*
 * Turns a bitmap by inverse mapping: each destination pixel centre is turned back into the source
 * and the source pixel containing it is taken, in a destination sized to the turned bounds.
 * Quarter turns use exact sine and cosine, so they copy pixels with no rounding drift.
 */
#include "scene/bitmap_rotation.h"

#include <cmath>
#include <numbers>

namespace lumira {

namespace {

// The sine and cosine of a turn, exact for quarter turns.
void SinCos(double degrees, double& s, double& c) {
  const double quarters = degrees / 90.0;
  if (quarters == std::round(quarters)) {
    // The double fmod brings negative quarters into 0..3: -90 degrees gives fmod(-1, 4) = -1, plus
    // 4 is 3, so sine -1 and cosine 0.
    const int q = static_cast<int>(std::fmod(std::fmod(quarters, 4.0) + 4.0, 4.0));
    constexpr int kSin[] = {0, 1, 0, -1};
    constexpr int kCos[] = {1, 0, -1, 0};
    s = kSin[q];
    c = kCos[q];
    return;
  }
  const double r = degrees * std::numbers::pi / 180.0;
  s = std::sin(r);
  c = std::cos(r);
}

}  // namespace

TBitmap RotatedBitmap(const TBitmap& picture, double degrees) {
  // A non-finite angle returns an unturned copy.
  if (picture.IsEmpty() || !std::isfinite(degrees)) return TBitmap(picture);
  double s = 0, c = 1;
  SinCos(degrees, s, c);
  const double sw = picture.Width(), sh = picture.Height();
  // A 100x50 picture at 90 degrees (s = 1, c = 0) gives 50x100.
  const int dw = static_cast<int>(std::lround(std::abs(sw * c) + std::abs(sh * s)));
  const int dh = static_cast<int>(std::lround(std::abs(sw * s) + std::abs(sh * c)));
  TBitmap turned;
  if (!turned.SetSize(dw, dh)) return TBitmap(picture);
  for (int y = 0; y < dh; ++y) {
    std::span<TAlphaColor> row = turned.ScanLineForWrite(y);
    const double v = y + 0.5 - dh / 2.0;
    for (int x = 0; x < dw; ++x) {
      const double u = x + 0.5 - dw / 2.0;
      const double px = c * u + s * v + sw / 2.0;
      const double py = -s * u + c * v + sh / 2.0;
      row[static_cast<std::size_t>(x)] =
          picture.Pixel(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)));
    }
  }
  turned.Changed();
  return turned;
}

void RotateBitmap(TBitmap& picture, double degrees) {
  // Also true for -720 or 360, skipping the copy.
  if (std::fmod(degrees, 360.0) == 0.0) return;
  picture.Assign(RotatedBitmap(picture, degrees));
}

}  // namespace lumira
