/*
 * Flattens a TPathData into a TPolygon. The path keeps its points in one flat vector, each curve
 * as three consecutive CurveTo entries, and FlattenToPolygon walks that vector while tracking the
 * current point and the open figure's start. Curves are split into chords: CurveSegments picks how
 * many, and CubicPoint evaluates each one. PolygonWriter does every write, skipping repeated
 * points and placing the break markers between figures.
 */
#include "platform/scene3d/path_data.h"

#include <algorithm>
#include <cmath>

namespace lumira {

namespace {

// Below this a curve tolerance would only multiply segments without use.
constexpr float kMinTolerance = 1e-4f;
// Upper bound of segments per curve, whatever the tolerance or size.
constexpr int kMaxCurveSegments = 1024;

// Skips a point equal to the last one written. Break never writes into an empty polygon or right
// after another marker, so markers neither lead nor double.
class PolygonWriter {
public:
  explicit PolygonWriter(TPolygon& out) : out_(out) {}

  void Add(const TPointF& p) {
    if (!out_.empty() && out_.back().X == p.X && out_.back().Y == p.Y) return;
    out_.push_back(p);
  }
  void Break() {
    if (!out_.empty() && !IsPolygonBreak(out_.back())) out_.push_back(PolygonBreak());
  }

private:
  TPolygon& out_;
};

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Uniform subdivision: the distance between a cubic and its chord polygon of
// n equal parameter steps is at most (3/4) * max|second difference| / n^2.
int CurveSegments(const TPointF& p0, const TPointF& p1, const TPointF& p2,
                  const TPointF& p3, float tolerance) {
  const float d1 = Length(p0.X - 2 * p1.X + p2.X, p0.Y - 2 * p1.Y + p2.Y);
  const float d2 = Length(p1.X - 2 * p2.X + p3.X, p1.Y - 2 * p2.Y + p3.Y);
  // Example: max(d1, d2) = 12 with tolerance 1 gives bound 9, so ceil(sqrt(9)) = 3 segments. A
  // bound of at most 1 leaves the chord alone as one segment.
  const double bound = 0.75 * std::max(d1, d2) / tolerance;
  if (!(bound > 1.0)) return 1;  // also catches NaN
  return static_cast<int>(std::min<double>(std::ceil(std::sqrt(bound)), kMaxCurveSegments));
}

TPointF CubicPoint(const TPointF& p0, const TPointF& p1, const TPointF& p2,
                   const TPointF& p3, float t) {
  const float s = 1.0f - t;
  const float a = s * s * s;
  const float b = 3.0f * s * s * t;
  const float c = 3.0f * s * t * t;
  const float d = t * t * t;
  return TPointF(a * p0.X + b * p1.X + c * p2.X + d * p3.X,
                 a * p0.Y + b * p1.Y + c * p2.Y + d * p3.Y);
}

}  // namespace

void TPathData::MoveTo(const TPointF& p) { points_.push_back({TPathPointKind::MoveTo, p}); }

void TPathData::LineTo(const TPointF& p) { points_.push_back({TPathPointKind::LineTo, p}); }

void TPathData::CurveTo(const TPointF& control1, const TPointF& control2,
                        const TPointF& endPoint) {
  points_.push_back({TPathPointKind::CurveTo, control1});
  points_.push_back({TPathPointKind::CurveTo, control2});
  points_.push_back({TPathPointKind::CurveTo, endPoint});
}

void TPathData::ClosePath() { points_.push_back({TPathPointKind::Close, TPointF(0, 0)}); }

void TPathData::Clear() { points_.clear(); }

TPolygon TPathData::FlattenToPolygon(float tolerance) const {
  TPolygon polygon;
  PolygonWriter writer(polygon);
  // A NaN tolerance becomes 1, and zero or negative ones are raised to kMinTolerance, so the
  // division in CurveSegments stays finite.
  const float tol = std::isnan(tolerance) ? 1.0f : std::max(tolerance, kMinTolerance);
  TPointF current(0, 0);
  TPointF start(0, 0);
  bool figureOpen = false;
  const auto beginFigure = [&](const TPointF& p) {
    writer.Break();
    start = current = p;
    writer.Add(p);
    figureOpen = true;
  };
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const TPathPoint& point = points_[i];
    switch (point.Kind) {
      case TPathPointKind::MoveTo:
        beginFigure(point.Point);
        break;
      case TPathPointKind::LineTo:
        // A LineTo with no open figure, at the path's start or after a Close, opens one at the
        // current point. After a Close, that point is the closed figure's start.
        if (!figureOpen) beginFigure(current);
        current = point.Point;
        writer.Add(current);
        break;
      case TPathPointKind::CurveTo: {
        // CurveTo always stores its three points together.
        if (i + 2 >= points_.size()) return polygon;
        if (!figureOpen) beginFigure(current);
        const TPointF& c1 = points_[i].Point;
        const TPointF& c2 = points_[i + 1].Point;
        const TPointF& end = points_[i + 2].Point;
        const int segments = CurveSegments(current, c1, c2, end, tol);
        // Writes the inner points at t = s/segments; with 3 segments those are t = 1/3 and 2/3.
        // The end is written exactly afterwards rather than evaluated at t = 1.
        for (int s = 1; s < segments; ++s) {
          writer.Add(CubicPoint(current, c1, c2, end, static_cast<float>(s) / segments));
        }
        writer.Add(end);
        current = end;
        i += 2;
        break;
      }
      case TPathPointKind::Close:
        // A Close with no figure open writes nothing, so repeated closes add no points or markers.
        if (!figureOpen) break;
        writer.Add(start);
        writer.Break();
        current = start;
        figureOpen = false;
        break;
    }
  }
  return polygon;
}

}  // namespace lumira
