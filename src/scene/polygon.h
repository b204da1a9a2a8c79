#pragma once
// Plane outlines of the zone shapes: a closed polygon repeats its first
// point at the end.

#include "platform/scene3d/path_data.h"

namespace lumira {

// Bounds of every point, the closing point included; an empty polygon gives
// the inverted start rectangle (1e12, 1e12, -1e12, -1e12).
TRectF GetPolygonBounds(const TPolygon& polygon);

}  // namespace lumira
