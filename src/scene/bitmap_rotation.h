#pragma once
// Turning a picture: the picture of a zone is shown turned by its texture
// rotation. The result is sized to the turned picture's bounds; corners
// outside the picture are transparent. Quarter turns move pixels exactly.

#include "platform/scene3d/bitmap.h"

namespace lumira {

// The picture turned clockwise (as it shows, rows running downwards) by
// `degrees`. An empty picture stays empty.
TBitmap RotatedBitmap(const TBitmap& picture, double degrees);

// Turns the picture in place (nothing for a whole number of turns).
void RotateBitmap(TBitmap& picture, double degrees);

}  // namespace lumira
