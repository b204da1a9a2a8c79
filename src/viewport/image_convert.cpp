/*
 * Converts pictures between QImage and TBitmap, both straight ARGB32 words, one scan line at a
 * time.
 */
#include "viewport/image_convert.h"

#include <algorithm>
#include <cstring>

namespace lumira {

QImage BitmapToImage(const TBitmap& bitmap) {
  if (bitmap.IsEmpty()) return {};
  QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32);
  // QImage gives a null image when it cannot allocate the size; that is passed on as for an empty
  // bitmap.
  if (image.isNull()) return {};
  for (int y = 0; y < bitmap.Height(); ++y) {
    const auto row = bitmap.ScanLine(y);
    std::memcpy(image.scanLine(y), row.data(), row.size_bytes());
  }
  return image;
}

bool ImageToBitmap(const QImage& image, TBitmap& target) {
  if (image.isNull()) return false;
  // Any format, premultiplied or indexed too, becomes straight ARGB32 words that can be copied as
  // they are.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  TBitmap copy;
  if (!copy.SetSize(argb.width(), argb.height())) return false;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* src = reinterpret_cast<const TAlphaColor*>(argb.constScanLine(y));
    const auto row = copy.ScanLineForWrite(y);
    std::copy(src, src + row.size(), row.begin());
  }
  target.Assign(copy);
  return true;
}

}  // namespace lumira
