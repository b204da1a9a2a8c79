#include "platform/scene3d/bitmap.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace lumira {

TBitmap::TBitmap(int width, int height) {
  if (!SetSize(width, height)) {
    width_ = height_ = 0;
  }
}

TBitmap::TBitmap(const TBitmap& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_) {}

bool TBitmap::SetSize(int width, int height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) return false;
  if (width == width_ && height == height_) return true;
  std::vector<TAlphaColor> fresh;
  try {
    fresh.assign(std::size_t(width) * std::size_t(height), TAlphaColors::Null);
  } catch (const std::bad_alloc&) {
    return false;
  }
  pixels_.swap(fresh);
  width_ = width;
  height_ = height;
  Changed();
  return true;
}

void TBitmap::Assign(const TBitmap& other) {
  if (&other == this) return;
  pixels_ = other.pixels_;
  width_ = other.width_;
  height_ = other.height_;
  Changed();
}

void TBitmap::Clear(TAlphaColor color) {
  std::fill(pixels_.begin(), pixels_.end(), color);
  Changed();
}

TAlphaColor TBitmap::Pixel(int x, int y) const {
  return InRange(x, y) ? pixels_[IndexOf(x, y)] : TAlphaColors::Null;
}

bool TBitmap::SetPixel(int x, int y, TAlphaColor color) {
  if (!InRange(x, y)) return false;
  pixels_[IndexOf(x, y)] = color;
  Changed();
  return true;
}

std::span<const TAlphaColor> TBitmap::ScanLine(int y) const {
  if (y < 0 || y >= height_) return {};
  return {pixels_.data() + IndexOf(0, y), std::size_t(width_)};
}

std::span<TAlphaColor> TBitmap::ScanLineForWrite(int y) {
  if (y < 0 || y >= height_) return {};
  return {pixels_.data() + IndexOf(0, y), std::size_t(width_)};
}

TAlphaColor BlendOver(TAlphaColor dst, TAlphaColor src, float opacity) {
  const double a = AlphaOf(src) / 255.0 * std::clamp(double(opacity), 0.0, 1.0);
  if (a <= 0.0) return dst;
  const double da = AlphaOf(dst) / 255.0;
  const double outA = a + da * (1.0 - a);
  auto channel = [&](uint8_t s, uint8_t d) {
    const double v = (s * a + d * da * (1.0 - a)) / outA;
    return static_cast<uint8_t>(std::clamp(std::lrint(v), 0L, 255L));
  };
  return MakeColor(static_cast<uint8_t>(std::lrint(outA * 255.0)), channel(RedOf(src), RedOf(dst)),
                   channel(GreenOf(src), GreenOf(dst)), channel(BlueOf(src), BlueOf(dst)));
}

void TBitmap::DrawBitmap(const TBitmap& src, const TRectF& srcRect, const TRectF& dstRect,
                         float opacity) {
  if (src.IsEmpty() || IsEmpty() || srcRect.IsEmpty() || dstRect.IsEmpty()) return;
  // Copy first: drawing a bitmap onto itself must read the old pixels.
  const TBitmap source(src);
  const double sx = double(srcRect.Width()) / dstRect.Width();
  const double sy = double(srcRect.Height()) / dstRect.Height();
  const int x0 = std::max(0, int(std::floor(dstRect.Left)));
  const int y0 = std::max(0, int(std::floor(dstRect.Top)));
  const int x1 = std::min(width_, int(std::ceil(dstRect.Right)));
  const int y1 = std::min(height_, int(std::ceil(dstRect.Bottom)));
  for (int y = y0; y < y1; ++y) {
    const double srcY = srcRect.Top + (y + 0.5 - dstRect.Top) * sy;
    const int iy = int(std::floor(srcY));
    for (int x = x0; x < x1; ++x) {
      const double srcX = srcRect.Left + (x + 0.5 - dstRect.Left) * sx;
      const int ix = int(std::floor(srcX));
      if (!source.InRange(ix, iy)) continue;
      TAlphaColor& d = pixels_[IndexOf(x, y)];
      d = BlendOver(d, source.pixels_[source.IndexOf(ix, iy)], opacity);
    }
  }
  Changed();
}

void TBitmap::DrawStretched(const TBitmap& src, float opacity) {
  DrawBitmap(src, TRectF(0, 0, float(src.Width()), float(src.Height())),
             TRectF(0, 0, float(width_), float(height_)), opacity);
}

bool TBitmap::BeginScene() {
  if (IsEmpty()) return false;
  ++sceneDepth_;
  return true;
}

void TBitmap::EndScene() {
  if (sceneDepth_ == 0) return;
  if (--sceneDepth_ == 0 && pendingChange_) {
    pendingChange_ = false;
    changes_.Notify();
  }
}

void TBitmap::Changed() {
  if (sceneDepth_ > 0) {
    pendingChange_ = true;
    return;
  }
  changes_.Notify();
}

}  // namespace lumira
