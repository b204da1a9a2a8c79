/*
 * Draws small RGB pictures in memory (textures, a cabinet's front view, a badge, a row of
 * cabinets) and returns each as PNG bytes from EncodePng. Each public function makes its own
 * RgbImage, paints it back to front so later fills cover earlier ones, then encodes it; calls
 * share no state.
 */
#include "demo_pictures.h"

#include <algorithm>
#include <cmath>

#include "png_writer.h"

namespace lumira::demo {
namespace {

// Fills the half-open area [x0, x1) by [y0, y1), clipped to the image, so bounds past the edges
// are cut and inverted bounds draw nothing.
void FillRect(RgbImage& img, int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
  for (int y = std::max(0, y0); y < std::min(img.Height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(img.Width, x1); ++x) img.Set(x, y, r, g, b);
  }
}

// Paints every pixel at most `radius` from the centre; pixels off the image are skipped one by
// one, so a disc at the border is drawn in part.
void FillDisc(RgbImage& img, int cx, int cy, int radius, uint8_t r, uint8_t g, uint8_t b) {
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      const int dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy <= radius * radius && x >= 0 && y >= 0 && x < img.Width &&
          y < img.Height) {
        img.Set(x, y, r, g, b);
      }
    }
  }
}

// A driver: grey cone with a dark dust cap.
void Driver(RgbImage& img, int cx, int cy, int radius) {
  // Largest disc first, so each smaller disc covers the middle of the one before; the cap keeps a
  // radius of at least 1.
  FillDisc(img, cx, cy, radius, 90, 90, 96);
  FillDisc(img, cx, cy, radius * 3 / 4, 60, 60, 66);
  FillDisc(img, cx, cy, std::max(1, radius / 4), 30, 30, 34);
}

}  // namespace

std::vector<uint8_t> CheckerTexture(int size, int checks) {
  RgbImage img(size, size);
  // At least 1, so a size below `checks` cannot divide by zero; size 64 with 8 checks gives
  // 8-pixel cells.
  const int cell = std::max(1, size / checks);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool light = ((x / cell) + (y / cell)) % 2 == 0;
      img.Set(x, y, light ? 200 : 70, light ? 200 : 90, light ? 210 : 130);
    }
  }
  return EncodePng(img);
}

std::vector<uint8_t> WoodTexture(int size) {
  RgbImage img(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double grain = std::sin(0.35 * y + 2.0 * std::sin(0.05 * x));
      // Shade runs from -25 to 25, so every channel stays within 0..255: red 145..195, blue
      // 58..82.
      const auto shade = static_cast<int>(std::lround(25.0 * grain));
      img.Set(x, y, static_cast<uint8_t>(170 + shade), static_cast<uint8_t>(120 + shade),
              static_cast<uint8_t>(70 + shade / 2));
    }
  }
  return EncodePng(img);
}

std::vector<uint8_t> CabinetPicture(double widthM, double heightM, int drivers) {
  const int h = 64;
  // Width follows the aspect ratio within 8..128: 0.38 m wide by 0.62 m high gives lround(39.2) =
  // 39.
  const int w = std::clamp(static_cast<int>(std::lround(h * widthM / heightM)), 8, 128);
  RgbImage img(w, h);
  FillRect(img, 0, 0, w, h, 255, 255, 255);
  FillRect(img, 2, 2, w - 2, h - 2, 35, 35, 40);
  // The height inside the 2-pixel border is split evenly per driver: 2 drivers give 30-pixel
  // slots, radius max(2, min(31, 22) / 2) = 11, centres at y 17 and 47.
  const int slot = (h - 4) / std::max(1, drivers);
  const int radius = std::max(2, std::min(w - 8, slot - 8) / 2);
  for (int d = 0; d < drivers; ++d) Driver(img, w / 2, 2 + slot * d + slot / 2, radius);
  return EncodePng(img);
}

std::vector<uint8_t> LogoPicture(uint8_t r, uint8_t g, uint8_t b) {
  RgbImage img(32, 16);
  FillRect(img, 0, 0, 32, 16, 255, 255, 255);
  FillDisc(img, 8, 8, 6, r, g, b);
  FillRect(img, 17, 5, 30, 11, r, g, b);
  return EncodePng(img);
}

std::vector<uint8_t> SystemPicture(int columns) {
  RgbImage img(80, 48);
  FillRect(img, 0, 0, 80, 48, 235, 240, 245);
  // Zero columns draws only the background; 4 columns give 20-pixel steps, a box from x 5 to 15
  // and drivers of radius 3 at x 10.
  const int step = 80 / std::max(1, columns);
  for (int c = 0; c < columns; ++c) {
    const int x0 = c * step + step / 4;
    FillRect(img, x0, 8, x0 + step / 2, 40, 35, 35, 40);
    Driver(img, x0 + step / 4, 18, std::max(2, step / 6));
    Driver(img, x0 + step / 4, 31, std::max(2, step / 6));
  }
  return EncodePng(img);
}

}  // namespace lumira::demo
