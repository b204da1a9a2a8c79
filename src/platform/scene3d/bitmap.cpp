/*
 * Keeps the pixels in a row-major vector of width x height entries, pixel (x, y) at y * width + x.
 * Every change goes through Changed(), which notifies subscribers at once or, inside a scene, only
 * marks a pending change. BeginScene and EndScene nest through a depth counter, and only the
 * outermost EndScene announces the change. DrawBitmap scales a source rectangle into a destination
 * rectangle by nearest pixel, blending each written pixel with BlendOver.
 */
#include "platform/scene3d/bitmap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <utility>

namespace lumira {

TBitmap::TBitmap(int width, int height) {
  if (!SetSize(width, height)) {
    width_ = height_ = 0;
  }
}

// Copies size and pixels only; the scene depth, the pending flag and the notifier start at their
// defaults.
TBitmap::TBitmap(const TBitmap& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_) {}

bool TBitmap::SetSize(int width, int height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) return false;
  // An unchanged size returns true without clearing the pixels or notifying.
  if (width == width_ && height == height_) return true;
  std::vector<TAlphaColor> fresh;
  try {
    // The new pixels are allocated in a separate vector first, so a bad_alloc leaves the old size
    // and pixels in place; the size_t product keeps 16384 x 16384 (268435456 pixels) from
    // overflowing int.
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

void TBitmap::Assign(TBitmap&& other) {
  if (&other == this) return;
  // std::exchange leaves `other` empty (0 x 0); `other` does not notify its own subscribers.
  pixels_ = std::exchange(other.pixels_, {});
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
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
  // Effective source coverage: source alpha 128 at opacity 0.5 gives a of about 0.251; an opacity
  // of 0 returns dst unchanged.
  const double a = AlphaOf(src) / 255.0 * std::clamp(double(opacity), 0.0, 1.0);
  if (a <= 0.0) return dst;
  const double da = AlphaOf(dst) / 255.0;
  // outA is at least a, so it is never zero when the division below runs.
  const double outA = a + da * (1.0 - a);
  auto channel = [&](uint8_t s, uint8_t d) {
    // Each colour is weighted by its layer's coverage and divided by the combined coverage.
    // Example: opaque black dst, white src of alpha 255 at opacity 0.5: a = 0.5, da = 1, outA = 1,
    // v = 127.5, which lrint rounds to 128.
    const double v = (s * a + d * da * (1.0 - a)) / outA;
    return static_cast<uint8_t>(std::clamp(std::lrint(v), 0L, 255L));
  };
  return MakeColor(static_cast<uint8_t>(std::lrint(outA * 255.0)), channel(RedOf(src), RedOf(dst)),
                   channel(GreenOf(src), GreenOf(dst)), channel(BlueOf(src), BlueOf(dst)));
}

void TBitmap::DrawBitmap(const TBitmap& src, const TRectF& srcRect, const TRectF& dstRect,
                         float opacity) {
  if (src.IsEmpty() || IsEmpty() || srcRect.IsEmpty() || dstRect.IsEmpty()) return;
  // Drawing a bitmap onto itself must read the old pixels: copy only then.
  std::unique_ptr<TBitmap> selfCopy;
  if (&src == this) selfCopy = std::make_unique<TBitmap>(src);
  const TBitmap& source = selfCopy ? *selfCopy : src;
  const double sx = double(srcRect.Width()) / dstRect.Width();
  const double sy = double(srcRect.Height()) / dstRect.Height();
  // Pixels whose centre lies inside dstRect; each takes the source pixel
  // under the matching point of srcRect.
  const int x0 = std::max(0, int(std::ceil(dstRect.Left - 0.5)));
  const int y0 = std::max(0, int(std::ceil(dstRect.Top - 0.5)));
  const int x1 = std::min(width_, int(std::ceil(dstRect.Right - 0.5)));
  const int y1 = std::min(height_, int(std::ceil(dstRect.Bottom - 0.5)));
  // Inclusive source bounds: srcRect from 0 to 10 gives columns 0 through 9, so rounding at the
  // edge cannot sample past srcRect.
  const int srcX0 = int(std::floor(srcRect.Left)), srcX1 = int(std::ceil(srcRect.Right)) - 1;
  const int srcY0 = int(std::floor(srcRect.Top)), srcY1 = int(std::ceil(srcRect.Bottom)) - 1;
  for (int y = y0; y < y1; ++y) {
    const int iy = std::clamp(int(std::floor(srcRect.Top + (y + 0.5 - dstRect.Top) * sy)), srcY0, srcY1);
    for (int x = x0; x < x1; ++x) {
      const int ix = std::clamp(int(std::floor(srcRect.Left + (x + 0.5 - dstRect.Left) * sx)), srcX0, srcX1);
      // Still skipped when srcRect itself reaches outside the source bitmap.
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

// The depth counts nested scenes; an empty bitmap opens none.
bool TBitmap::BeginScene() {
  if (IsEmpty()) return false;
  ++sceneDepth_;
  return true;
}

void TBitmap::EndScene() {
  if (sceneDepth_ == 0) return;
  // Only the scene that brings the depth back to zero announces, and only when a change was made
  // inside.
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
