#pragma once
// ARGB32 bitmap kept in memory (colours are straight, not premultiplied).
// Every change notifies the subscribers of Changes(); changes made between
// BeginScene and EndScene are announced once, at EndScene.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/notifier.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

class TBitmap {
public:
  // Largest side accepted by SetSize; larger requests are refused.
  static constexpr int kMaxSide = 16384;

  TBitmap() = default;
  TBitmap(int width, int height);  // an impossible size gives an empty bitmap
  TBitmap(const TBitmap& other);   // pixels only, no subscribers
  TBitmap& operator=(const TBitmap&) = delete;  // use Assign (it notifies)

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsEmpty() const { return width_ == 0 || height_ == 0; }

  // Resizes to width x height, all pixels transparent black. Returns False
  // and keeps the bitmap as it was for a negative or too large size, or
  // when the memory cannot be had.
  [[nodiscard]] bool SetSize(int width, int height);
  void Assign(const TBitmap& other);
  // Takes other's pixels without a copy; other is left empty.
  void Assign(TBitmap&& other);
  void Clear(TAlphaColor color);

  // Out-of-range reads give 0; out-of-range writes are refused (False).
  TAlphaColor Pixel(int x, int y) const;
  bool SetPixel(int x, int y, TAlphaColor color);
  // Row y, for bulk reads; writers call Changed() when done.
  std::span<const TAlphaColor> ScanLine(int y) const;
  std::span<TAlphaColor> ScanLineForWrite(int y);
  const std::vector<TAlphaColor>& Pixels() const { return pixels_; }
  // All rows at once (row y from y x Width), for bulk writers that split
  // the rows between threads; they call Changed() when done.
  std::span<TAlphaColor> PixelsForWrite() { return pixels_; }

  // Draws the part srcRect of src into dstRect of this bitmap, stretched
  // (nearest pixel), blended over what is there with src alpha x opacity.
  // Opacity is clamped to 0..1.
  void DrawBitmap(const TBitmap& src, const TRectF& srcRect, const TRectF& dstRect, float opacity);
  // The whole of src over the whole of this bitmap.
  void DrawStretched(const TBitmap& src, float opacity);

  // A scene groups drawing into one change notification. BeginScene fails
  // (False) on an empty bitmap; then EndScene must not be called.
  bool BeginScene();
  void EndScene();

  void Changed();
  TNotifier& Changes() { return changes_; }

private:
  bool InRange(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::size_t IndexOf(int x, int y) const { return std::size_t(y) * std::size_t(width_) + std::size_t(x); }

  int width_ = 0;
  int height_ = 0;
  std::vector<TAlphaColor> pixels_;
  int sceneDepth_ = 0;
  bool pendingChange_ = false;
  TNotifier changes_;
};

// Straight-alpha "source over" of one pixel with an extra opacity factor.
TAlphaColor BlendOver(TAlphaColor dst, TAlphaColor src, float opacity);

}  // namespace lumira
