/*
 * Builds the overlay shapes as plain lists of lines and boxes, which DrawOverlayShapes then
 * renders. A cabinet gets a throw line, a coverage pair or two and its selection box; a beam
 * column adds one throw line and one coverage pair per beam. An ornament gets its box and
 * highlight, and a line array its pick-point marks. Along converts a length, an elevation and an
 * azimuth into a vector with Y up, and every line is built from it.
 */
#include "viewport_tools/overlay_geometry.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/source_pressure.h"
#include "scene/cube_drawing.h"
#include "platform/angles.h"

namespace lumira {
namespace {

// Where a line ends when its axis meets no zone.
constexpr double kThrowLength = 200;  // metres
constexpr float kThrowOpacity = 0.7f;
constexpr float kBeamThrowOpacity = 0.9f;
constexpr float kCoverageOpacity = 0.5f;
constexpr float kPickLineOpacity = 0.8f;
// The pick-point cubes share kPickLineOpacity with their lines.
constexpr float kPickCubeSize = 0.02f;
constexpr float kHighLightOpacity = 0.5f;
constexpr float kHighLightGrowth = 0.1f;
// At 1.01 times the mesh, the wire box lies just outside the mesh's faces.
constexpr float kSelectionGrowth = 1.01f;
// Beams' coverage lines have a fixed length.
constexpr double kBeamCoverageLength = 5;

// Half of a coverage angle in radians, a tenth of a degree short, so that
// a coverage of 180 degrees gives no division by zero.
double HalfAngle(int coverageDegrees) { return (coverageDegrees - 0.1) * std::numbers::pi / 360.0; }

// Elevation is measured from the XZ plane and azimuth turns about Y: length 1 gives (1, 0, 0) at
// elevation 0 and azimuth 0, and (0, 1, 0) at elevation π/2.
TPoint3D Along(double length, double elevation, double azimuth) {
  return {static_cast<float>(length * std::cos(elevation) * std::cos(azimuth)),
          static_cast<float>(length * std::sin(elevation)),
          static_cast<float>(length * std::cos(elevation) * std::sin(azimuth))};
}

void AddLine(TOverlayShapes& shapes, const TPoint3D& from, const TPoint3D& to, float opacity, TAlphaColor color) {
  shapes.Lines.push_back({from, to, opacity, color});
}

// The selection box of 1.01 times the mesh, and the pivot where asked.
void AddSelection(TOverlayShapes& shapes, const TSelectionLook& look, const TPoint3D& meshSize,
                  const std::optional<TPoint3D>& pivot) {
  // An object that is not selected, or that has no layer colour, gets neither a box nor a pivot.
  if (!look.Shown()) return;
  shapes.Boxes.push_back({true, {}, meshSize * kSelectionGrowth, 1, *look.LayerColor});
  if (pivot) {
    shapes.Boxes.push_back(
        {false, *pivot, {kRotationPointSize, kRotationPointSize, kRotationPointSize}, 1, kPivotColor});
  }
}

void AddCoverage(const TCabinetOverlayInput& c, const TOverlaySwitches& switches, TOverlayShapes& shapes) {
  // A coverage of 90 degrees gives (90 - 0.1) × π / 360 ≈ 0.7845 rad.
  double horizontal = HalfAngle(c.CoverageH), vertical = HalfAngle(c.CoverageV);
  if (c.HornTurned) std::swap(horizontal, vertical);
  const double length = switches.CoverageLinesLength;
  const double az = c.AcousticRotationRadY, el = c.AcousticRotationRadZ;
  // The colour follows whichever coverage is wider. With equal coverages, the horizontal pair
  // takes the narrow colour and the vertical pair the wide one.
  const bool horizontalWider = horizontal > vertical;
  const TAlphaColor first = horizontalWider ? kWideCoverageColor : kNarrowCoverageColor;
  const TAlphaColor second = horizontalWider ? kNarrowCoverageColor : kWideCoverageColor;
  // Dividing by the cosine makes each edge line reach CoverageLinesLength along the axis: 0.3 with
  // a half-angle of 60 degrees gives 0.6.
  const double e = length / std::cos(horizontal);
  for (const double side : {1.0, -1.0}) {
    // The horizontal pair keeps the axis' elevation (negated, as in the vertical pair) and turns
    // the azimuth by plus and minus the half-angle.
    AddLine(shapes, c.AcousticCentre, c.AcousticCentre + Along(e, -el, az + side * horizontal), kCoverageOpacity, first);
  }
  // A beam column's cabinet gets only its horizontal pair; its vertical lines come from
  // AddBeamOverlay, one pair per beam.
  if (c.HasSingleBeams) return;
  const double g = length / std::cos(vertical);
  for (const double side : {1.0, -1.0}) {
    AddLine(shapes, c.AcousticCentre, c.AcousticCentre + Along(g, side * vertical - el, az), kCoverageOpacity, second);
  }
}

}  // namespace

void DrawOverlayShapes(TRenderContext& context, const TOverlayShapes& shapes) {
  for (const TOverlayLine& line : shapes.Lines) context.DrawLine(line.Start, line.End, line.Opacity, line.Color);
  for (const TOverlayBox& box : shapes.Boxes) {
    // Filled boxes are drawn with 0 as the extra argument.
    if (box.Wire) DrawWireBox(context, box.Centre, box.Size, box.Color, box.Opacity);
    else DrawFilledBox(context, box.Centre, box.Size, 0, box.Color, box.Opacity);
  }
}

TOverlayShapes CabinetOverlay(const TCabinetOverlayInput& c, const TOverlaySwitches& switches) {
  TOverlayShapes shapes;
  // There is no throw line while the cabinet is dragged, nor for a beam column, whose beams carry
  // their own.
  if (switches.ShowThrow && !c.Moving && !c.HasSingleBeams) {
    // With no zone hit, the line ends kThrowLength away, computed from the axis' elevation alone.
    const TPoint3D end = c.ThrowHit ? *c.ThrowHit : SphericalToCartesian(kThrowLength, 0, c.AcousticRotationRadZ);
    AddLine(shapes, c.AcousticCentre, end, kThrowOpacity, kThrowLineColor);
  }
  if (switches.ShowCoverage) AddCoverage(c, switches, shapes);
  // A cabinet in a group turns with the group, so no pivot is added for it.
  AddSelection(shapes, c.Selection, c.MeshSize,
               c.InGroup ? std::nullopt : std::optional<TPoint3D>(c.RotationCentre));
  return shapes;
}

TOverlayShapes OrnamentOverlay(const TOrnamentOverlayInput& o) {
  TOverlayShapes shapes;
  AddSelection(shapes, o.Selection, o.MeshSize, o.RotationCentre);
  // The highlight needs a layer colour even when the ornament is not selected: a half-opaque
  // filled box 0.1 larger in each dimension.
  if (o.HighLight && o.Selection.LayerColor) {
    const TPoint3D grown = o.MeshSize + TPoint3D(kHighLightGrowth, kHighLightGrowth, kHighLightGrowth);
    shapes.Boxes.push_back({false, {}, grown, kHighLightOpacity, *o.Selection.LayerColor});
  }
  return shapes;
}

TOverlayShapes PickPointOverlay(const TPickPointOverlayInput& a) {
  TOverlayShapes shapes;
  // This is an int so that it can be compared with FlyingPoint, which counts from 1.
  const auto n = static_cast<int>(a.PickPoints.size());
  const auto mark = [&](int index) {
    const TPoint3D& s = a.PickPoints[static_cast<std::size_t>(index)];
    AddLine(shapes, s, s + a.Up, kPickLineOpacity, a.LayerColor);
    shapes.Boxes.push_back({false, s, {kPickCubeSize, kPickCubeSize, kPickCubeSize}, kPickLineOpacity, kPickPointColor});
  };
  if (n == 0) return shapes;
  if (a.OnePoint) {
    // A FlyingPoint of 0 or past the last point marks nothing; with four points, FlyingPoint 2
    // marks index 1.
    if (a.FlyingPoint >= 1 && a.FlyingPoint <= n) mark(a.FlyingPoint - 1);
    return shapes;
  }
  mark(0);
  // A rigging frame with a single pick point is marked only once.
  if (n > 1) mark(n - 1);
  return shapes;
}

void AddBeamOverlay(const TBeamOverlayInput& b, TOverlayShapes& shapes) {
  // The beam keeps Y up and the mesh has Y down, so Y changes sign.
  const TPoint3D start(b.EmisionPoint.X, -b.EmisionPoint.Y, b.EmisionPoint.Z);
  const TPoint3D end = b.ThrowHit ? *b.ThrowHit : SphericalToCartesian(kThrowLength, 0, b.AngleDeg * kDegToRad);
  AddLine(shapes, start, end, kBeamThrowOpacity, kBeamThrowLineColor);

  // This is half of the vertical coverage plus the curvature, in radians: 20 + 10 degrees gives 30
  // × π / 360 ≈ 0.2618 rad.
  const double e = (b.CoverageV + static_cast<double>(b.CurvatureDeg)) * std::numbers::pi / 360.0;
  const double a = -b.AngleDeg * kDegToRad;
  // The division makes each coverage line reach kBeamCoverageLength along the axis.
  const double length = kBeamCoverageLength / std::cos(e);
  const double az = b.AcousticRotationRadY, el = b.AcousticRotationRadZ;
  const auto x = static_cast<float>(b.AcousticCentreX);
  const auto halfSeparation = static_cast<float>(b.SourceSeparation / 2);
  // The two sources sit half the separation above and below the emission height. The upper line
  // tilts up by e and the lower down by e, both shifted by the beam's aim a and by -el.
  const TPoint3D upper(x, halfSeparation - b.EmisionPoint.Y, 0);
  const TPoint3D lower(x, -halfSeparation - b.EmisionPoint.Y, 0);
  AddLine(shapes, upper, upper + Along(length, e - el + a, az), kCoverageOpacity, kNarrowCoverageColor);
  AddLine(shapes, lower, lower + Along(length, -el - e + a, az), kCoverageOpacity, kNarrowCoverageColor);
}

}  // namespace lumira
