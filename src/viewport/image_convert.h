#pragma once
// Pictures between Qt and the scene: QImage <-> TBitmap (straight ARGB32).

#include <QImage>

#include "platform/scene3d/bitmap.h"

namespace lumira {

// A null image for an empty bitmap.
QImage BitmapToImage(const TBitmap& bitmap);
// False, with `target` unchanged, for a null image or a size the bitmap
// cannot take.
bool ImageToBitmap(const QImage& image, TBitmap& target);

}  // namespace lumira
