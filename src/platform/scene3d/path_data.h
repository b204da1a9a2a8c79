#pragma once
// A 2D path of moves, lines, cubic Bezier curves and closes, and its
// flattening into a polygon. Figures inside one flattened polygon are
// separated by the break marker point (PolygonBreak).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene3d/types3d.h"

namespace lumira {

// Coordinate of the break marker that ends a closed figure in a polygon.
inline constexpr float kPolygonBreakCoordinate = 16777215.0f;

inline TPointF PolygonBreak() {
  return TPointF(kPolygonBreakCoordinate, kPolygonBreakCoordinate);
}

// Whether a polygon point is a figure break (readers accept any point far
// outside the drawing range as one).
inline bool IsPolygonBreak(const TPointF& p) {
  return p.X >= 65535.0f && p.Y >= 65535.0f;
}

enum class TPathPointKind : uint8_t { MoveTo = 0, LineTo = 1, CurveTo = 2, Close = 3 };

struct TPathPoint {
  TPathPointKind Kind;
  TPointF Point;
};

class TPathData {
public:
  void MoveTo(const TPointF& p);
  void LineTo(const TPointF& p);
  // Cubic Bezier from the current point through two control points.
  void CurveTo(const TPointF& control1, const TPointF& control2,
               const TPointF& endPoint);
  void ClosePath();
  void Clear();

  std::size_t Count() const { return points_.size(); }
  const std::vector<TPathPoint>& Points() const { return points_; }

  // Lines and curves become straight segments that stay within `tolerance`
  // of the curve. A closed figure ends with its start point followed by the
  // break marker; a figure left open is followed by the marker only when
  // another figure starts. Consecutive equal points are written once.
  TPolygon FlattenToPolygon(float tolerance) const;

private:
  std::vector<TPathPoint> points_;
};

}  // namespace lumira
