#pragma once
// A minimal PNG encoder for the pictures the demo library draws: 8-bit RGB,
// no interlace, image data in stored (uncompressed) deflate blocks. Every
// PNG decoder reads it, and the bytes depend only on the pixels.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumira::demo {

struct RgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;  // row-major R, G, B

  RgbImage(int width, int height)
      : Width(width), Height(height),
        Pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0) {}

  void Set(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(Width) +
                       static_cast<size_t>(x)) * 3;
    Pixels[at] = r;
    Pixels[at + 1] = g;
    Pixels[at + 2] = b;
  }
};

std::vector<uint8_t> EncodePng(const RgbImage& image);

}  // namespace lumira::demo
