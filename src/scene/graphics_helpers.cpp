/*
 * Image-list loading and colour arithmetic for the interface. Lightening and darkening shift each
 * RGB byte by a percentage of 255, and colour keying clears pixels near a key colour. ScaledStep
 * turns a percentage into a byte step, ClampByte keeps results in 0..255, and StrictlyNear tests
 * one channel against the key.
 */
#include "scene/graphics_helpers.h"

#include <algorithm>
#include <cmath>

namespace lumira {
namespace {

constexpr TAlphaColor kImageListTransparent = 0xFFFF00FFu;
constexpr std::uint8_t kMinKeyAlpha = 0x20;

// Trunc(value x 255 / divisor); the product is formed in 64 bits so no
// percentage can overflow it.
std::int64_t ScaledStep(std::int32_t value, double divisor) {
  // Truncation goes towards zero: 20 percent gives trunc(5100 / 100) = 51, and -20 gives -51.
  return static_cast<std::int64_t>(
      std::trunc(static_cast<double>(std::int64_t{value} * 255) / divisor));
}

std::uint8_t ClampByte(std::int64_t value) {
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255));
}

// Alpha is carried over, and each colour channel gets the same delta, so 230 + 51 = 281 is clamped
// to 255.
TAlphaColor ShiftColorBytes(TAlphaColor color, std::int64_t delta) {
  return MakeColor(AlphaOf(color), ClampByte(RedOf(color) + delta),
                   ClampByte(GreenOf(color) + delta),
                   ClampByte(BlueOf(color) + delta));
}

// Both bounds are exclusive, so t = 0 matches no value at all.
bool StrictlyNear(std::uint8_t value, std::uint8_t key, std::int64_t t) {
  return value > key - t && value < key + t;
}

}  // namespace

std::int32_t SetImageListBitmap(IImageList& ImageList, std::int32_t Index,
                                const TBitmap& Bitmap) {
  if (Bitmap.IsEmpty()) return -1;
  TImageSource* source = ImageList.SourceItem(Index);
  TImageDestination* destination = ImageList.DestinationItem(Index);
  if (source == nullptr || destination == nullptr) return -1;
  source->TransparentColor = kImageListTransparent;
  source->SizeKind = TImageSizeKind::Source;
  source->Width = static_cast<std::uint16_t>(Bitmap.Width());
  source->Height = static_cast<std::uint16_t>(Bitmap.Height());
  // Finds or adds the scale-1 picture and copies the bitmap into it; pictures of other scales stay
  // as they were.
  source->BitmapOfScale(1.0f).Assign(Bitmap);
  // Only the last layer is pointed at the bitmap; a destination without layers gets one first.
  if (destination->Layers.empty()) destination->Layers.emplace_back();
  TImageLayer& layer = destination->Layers.back();
  layer.SourceRect = TRectF(0.0f, 0.0f, static_cast<float>(Bitmap.Width()),
                            static_cast<float>(Bitmap.Height()));
  layer.Name = source->Name;
  return Index;
}

TAlphaColor LightenColor(TAlphaColor Color, std::int32_t Percent) {
  return ShiftColorBytes(Color, ScaledStep(Percent, 100.0));
}

TAlphaColor DarkenColor(TAlphaColor Color, std::int32_t Percent) {
  return ShiftColorBytes(Color, -ScaledStep(Percent, 100.0));
}

TBitmap& MakeColorTransparent(TBitmap& Bitmap, TAlphaColor KeyColor,
                              std::int32_t Tolerance) {
  if (AlphaOf(KeyColor) <= kMinKeyAlpha || Bitmap.IsEmpty()) return Bitmap;
  // A Tolerance of 10 gives t = trunc(2550 / 200) = 12, so a channel matches when it is within 11
  // of the key's.
  const std::int64_t t = ScaledStep(Tolerance, 200.0);
  bool changed = false;
  for (int y = 0; y < Bitmap.Height(); ++y) {
    for (TAlphaColor& pixel : Bitmap.ScanLineForWrite(y)) {
      if (StrictlyNear(BlueOf(pixel), BlueOf(KeyColor), t) &&
          StrictlyNear(GreenOf(pixel), GreenOf(KeyColor), t) &&
          StrictlyNear(RedOf(pixel), RedOf(KeyColor), t)) {
        pixel = TAlphaColors::Null;
        changed = true;
      }
    }
  }
  // One notification for the whole pass, as after unmapping.
  if (changed) Bitmap.Changed();
  return Bitmap;
}

}  // namespace lumira
