/*
 * Decodes image bytes with QImage's format detection and converts the result to a TBitmap; returns
 * false when either step fails.
 */
#include "qtplatform/qt_picture_decoder.h"

#include <QImage>

#include "viewport/image_convert.h"

namespace lumira {

bool TQtPictureDecoder::Decode(std::span<const uint8_t> bytes, TBitmap& picture) {
  const QImage image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
  return !image.isNull() && ImageToBitmap(image, picture);
}

}  // namespace lumira
