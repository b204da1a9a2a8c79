#include "scene/outline_paths.h"

namespace lumira {

namespace {

// One corner of the figure: the point where the corner begins on the
// incoming edge, and how it reaches the outgoing edge. Directions point
// from the corner into the rectangle along each edge.
struct TCornerGeometry {
  TPointF Corner;
  TPointF AlongIncoming;  // unit step from the corner back along the incoming edge
  TPointF AlongOutgoing;  // unit step from the corner along the outgoing edge
  float IncomingRadius;
  float OutgoingRadius;
};

void AddCorner(TPathData& path, const TCornerGeometry& g, TCornerType type, bool first) {
  const TPointF start = g.Corner + g.AlongIncoming * g.IncomingRadius;
  const TPointF end = g.Corner + g.AlongOutgoing * g.OutgoingRadius;
  const TPointF halfIn = g.Corner + g.AlongIncoming * (g.IncomingRadius / 2);
  const TPointF halfOut = g.Corner + g.AlongOutgoing * (g.OutgoingRadius / 2);
  if (type == TCornerType::InnerLine) return;  // no path of its own
  if (first) path.MoveTo(start);
  else path.LineTo(start);
  switch (type) {
    case TCornerType::Round:
      path.CurveTo(halfIn, halfOut, end);
      break;
    case TCornerType::Bevel:
      path.LineTo(end);
      break;
    case TCornerType::InnerRound:
      // Bulges inwards: control points pushed towards the inside.
      path.CurveTo(halfOut + g.AlongIncoming * g.IncomingRadius,
                   end + g.AlongIncoming * (g.IncomingRadius / 2), end);
      break;
    case TCornerType::InnerLine:
      break;
  }
}

}  // namespace

void AddCornerRectToPath(TPathData& path, const TRectF& r, TCorners corners,
                         const TCornerShapes& shapes) {
  const float L = r.Left, T = r.Top, Rt = r.Right, B = r.Bottom;
  if (corners.IsEmpty()) {
    path.MoveTo({L, T});
    path.LineTo({Rt, T});
    path.LineTo({Rt, B});
    path.LineTo({L, B});
    path.ClosePath();
    return;
  }
  const auto& tl = shapes[static_cast<std::size_t>(TCorner::TopLeft)];
  const auto& tr = shapes[static_cast<std::size_t>(TCorner::TopRight)];
  const auto& bl = shapes[static_cast<std::size_t>(TCorner::BottomLeft)];
  const auto& br = shapes[static_cast<std::size_t>(TCorner::BottomRight)];
  // Clockwise on screen: top-left, top-right, bottom-right, bottom-left.
  const struct {
    TCorner Which;
    const TCornerShape& Shape;
    TCornerGeometry Geometry;
  } figure[] = {
      {TCorner::TopLeft, tl, {{L, T}, {0, 1}, {1, 0}, tl.YRadius, tl.XRadius}},
      {TCorner::TopRight, tr, {{Rt, T}, {-1, 0}, {0, 1}, tr.XRadius, tr.YRadius}},
      {TCorner::BottomRight, br, {{Rt, B}, {0, -1}, {-1, 0}, br.YRadius, br.XRadius}},
      {TCorner::BottomLeft, bl, {{L, B}, {1, 0}, {0, -1}, bl.XRadius, bl.YRadius}},
  };
  bool first = true;
  for (const auto& c : figure) {
    if (corners.Contains(c.Which)) {
      AddCorner(path, c.Geometry, c.Shape.Type, first);
    } else if (first) {
      path.MoveTo(c.Geometry.Corner);
    } else {
      path.LineTo(c.Geometry.Corner);
    }
    first = false;
  }
  path.ClosePath();
}

void AddTrapeziumToPath(TPathData& path, const TRectF& r, float w1, float w2) {
  const float L = r.Left, T = r.Top, Rt = r.Right, B = r.Bottom;
  const float h = r.Height();
  if (w2 > w1) {
    const float f = (h - w1) / 2;
    path.MoveTo({L, T + f});
    path.LineTo({Rt, T});
    path.LineTo({Rt, B});
    path.LineTo({L, B - f});
  } else {
    const float f = (h - w2) / 2;
    path.MoveTo({Rt, T + f});
    path.LineTo({Rt, B - f});
    path.LineTo({L, B});
    path.LineTo({L, T});
  }
  path.ClosePath();
}

TPolygon FlattenOutline(const TPathData& path, float flatness, float width, float height) {
  TPolygon outline = path.FlattenToPolygon(flatness);
  if (width > 0 && height > 0 && !outline.empty() && IsPolygonBreak(outline.back())) {
    outline.pop_back();
  }
  return outline;
}

}  // namespace lumira
