#pragma once
// Picture and colour operations of the interface. Colours are ARGB
// ($AARRGGBB).

#include <cstdint>

#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/bitmap.h"
#include "scene/image_list.h"

namespace lumira {

// Puts a copy of Bitmap into item Index of the image list (as its picture
// of scale 1, transparent colour $FF00FF, sized to the bitmap) and points
// the item's last destination layer at the whole of it. Returns Index, or
// -1 when the bitmap is empty or the list has no item Index.
std::int32_t SetImageListBitmap(IImageList& ImageList, std::int32_t Index,
                                const TBitmap& Bitmap);

// Each colour byte raised (lowered) by Trunc(Percent x 255 / 100), kept in
// 0..255; alpha unchanged.
TAlphaColor LightenColor(TAlphaColor Color, std::int32_t Percent);
TAlphaColor DarkenColor(TAlphaColor Color, std::int32_t Percent);

// Makes fully transparent black every pixel whose blue, green and red each
// lie strictly within Trunc(Tolerance x 255 / 200) of the key's. A key with
// alpha $20 or less changes nothing. Returns the same bitmap.
TBitmap& MakeColorTransparent(TBitmap& Bitmap, TAlphaColor KeyColor,
                              std::int32_t Tolerance);

}  // namespace lumira
