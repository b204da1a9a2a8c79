#pragma once
// Outline paths of the rectangle and trapezium zone shapes, in the shape's
// plane (Y grows from Top to Bottom).

#include <array>

#include "platform/scene3d/path_data.h"
#include "scene/rect_corners.h"

namespace lumira {

struct TCornerShape {
  float XRadius = 2;  // along the top or bottom edge
  float YRadius = 2;  // along the left or right edge
  TCornerType Type = TCornerType::Bevel;
};

// Indexed by TCorner.
using TCornerShapes = std::array<TCornerShape, 4>;

// The rectangle with every corner of `corners` cut (Bevel) or rounded
// (Round, InnerRound) by its radii, as stored: radii are not fitted to the
// rectangle here (the shape's writers cap them). A corner of type
// InnerLine adds no path of its own.
void AddCornerRectToPath(TPathData& path, const TRectF& r, TCorners corners,
                         const TCornerShapes& shapes);

// A trapezium in r with vertical parallel sides: the shorter of w1 (left)
// and w2 (right) is centred, the other spans r's height.
void AddTrapeziumToPath(TPathData& path, const TRectF& r, float w1, float w2);

// Flattens `path` into a zone outline: for a box of positive size the final
// break marker is dropped, so the outline ends with its closing point.
TPolygon FlattenOutline(const TPathData& path, float flatness, float width, float height);

}  // namespace lumira
