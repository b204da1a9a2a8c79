// The lines and boxes the sources and ornaments draw: which appear for the
// menu items, the drag and the beams, the coverage colours and lengths with
// the horn turned, the pick points of an array, a column's beams.
#include "viewport_tools/overlay_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace lumira {
namespace {

// Used to turn radians into degrees when angles are checked.
constexpr double kPi = std::numbers::pi;
// A layer colour the tests look for among the shapes' colours.
constexpr TAlphaColor kLayer = 0xFF123456u;

// A cabinet whose acoustic centre and rotation centre are both off the origin, so start points and
// pivot boxes can be told apart from the origin.
TCabinetOverlayInput Cabinet(int h = 90, int v = 40) {
  TCabinetOverlayInput c;
  c.AcousticCentre = {0.1f, -0.2f, 0};
  c.CoverageH = h;
  c.CoverageV = v;
  c.MeshSize = {0.5f, 1, 0.4f};
  c.RotationCentre = {0, 0.3f, 0};
  return c;
}

// In order: throw lines on or off, coverage on or off, and the coverage length along the axis.
TOverlaySwitches Switches(bool throwLines, bool coverage, double length = 0.3) {
  return {throwLines, coverage, length};
}

int Count(const TOverlayShapes& s, TAlphaColor color) {
  int n = 0;
  for (const TOverlayLine& line : s.Lines) n += line.Color == color ? 1 : 0;
  return n;
}

// The angle of a line in the horizontal plane (X towards Z), degrees.
double Azimuth(const TOverlayLine& line) {
  const TPoint3D d = line.End - line.Start;
  // Worked example: a direction of (1, 0, 1) gives 45, and (1, 0, -1) gives -45.
  return std::atan2(d.Z, d.X) * 180 / kPi;
}

// With both items off, an unselected cabinet draws nothing. When selected, it draws a wire box 1%
// larger than the mesh (Y 1 becomes 1.01) at the origin, plus a solid pivot box of 0.1 at the
// rotation centre.
TEST(CabinetOverlay, BothItemsOffLeaveOnlyTheSelectionBoxAndPivot) {
  TCabinetOverlayInput c = Cabinet();
  EXPECT_TRUE(CabinetOverlay(c, Switches(false, false)).Empty());
  c.Selection = {true, kLayer};
  const TOverlayShapes s = CabinetOverlay(c, Switches(false, false));
  EXPECT_TRUE(s.Lines.empty());
  ASSERT_EQ(s.Boxes.size(), 2u);
  EXPECT_TRUE(s.Boxes[0].Wire);
  EXPECT_EQ(s.Boxes[0].Color, kLayer);
  EXPECT_FLOAT_EQ(s.Boxes[0].Size.Y, 1.01f);
  EXPECT_EQ(s.Boxes[0].Centre, TPoint3D());
  EXPECT_FALSE(s.Boxes[1].Wire);
  EXPECT_EQ(s.Boxes[1].Color, kPivotColor);
  EXPECT_EQ(s.Boxes[1].Centre, c.RotationCentre);
  EXPECT_FLOAT_EQ(s.Boxes[1].Size.X, 0.1f);
  // A cabinet of an array or cluster: the box alone; no layer: nothing.
  c.InGroup = true;
  EXPECT_EQ(CabinetOverlay(c, Switches(false, false)).Boxes.size(), 1u);
  c.Selection.LayerColor.reset();
  EXPECT_TRUE(CabinetOverlay(c, Switches(false, false)).Empty());
}

TEST(CabinetOverlay, ThrowLineEndsAtTheZoneHitElseTwoHundredMetresAlongTheAxis) {
  TCabinetOverlayInput c = Cabinet();
  c.AcousticRotationRadZ = 0.1;
  TOverlayShapes s = CabinetOverlay(c, Switches(true, false));
  ASSERT_EQ(s.Lines.size(), 1u);
  EXPECT_EQ(s.Lines[0].Color, kThrowLineColor);
  EXPECT_FLOAT_EQ(s.Lines[0].Opacity, 0.7f);
  EXPECT_EQ(s.Lines[0].Start, c.AcousticCentre);
  EXPECT_NEAR(s.Lines[0].End.X, 200 * std::cos(0.1), 1e-3);
  EXPECT_NEAR(s.Lines[0].End.Y, -200 * std::sin(0.1), 1e-3);  // raised: up is -Y
  c.ThrowHit = TPoint3D(12, 3, -1);
  s = CabinetOverlay(c, Switches(true, false));
  EXPECT_EQ(s.Lines[0].End, TPoint3D(12, 3, -1));
  // Dragged, or aimed by beams: no throw line.
  c.Moving = true;
  EXPECT_TRUE(CabinetOverlay(c, Switches(true, false)).Lines.empty());
  c.Moving = false;
  c.HasSingleBeams = true;
  EXPECT_TRUE(CabinetOverlay(c, Switches(true, false)).Lines.empty());
}

// Each horizontal line sits (90 - 0.1) / 2 = 44.95 degrees off the axis. With the horn turned, the
// pairs trade angles: the horizontal pair uses 40, giving (40 - 0.1) / 2 = 19.95, and takes the
// narrow colour.
TEST(CabinetOverlay, CoveragePairsTakeTheirColourFromTheWiderAngleAndSwapWithTheHorn) {
  TCabinetOverlayInput c = Cabinet(90, 40);
  TOverlayShapes s = CabinetOverlay(c, Switches(false, true));
  ASSERT_EQ(s.Lines.size(), 4u);
  // The horizontal pair first: at +-(90 - 0.1) / 2 degrees about the axis.
  EXPECT_EQ(s.Lines[0].Color, kWideCoverageColor);
  EXPECT_EQ(s.Lines[1].Color, kWideCoverageColor);
  EXPECT_NEAR(Azimuth(s.Lines[0]), 44.95, 1e-3);
  EXPECT_NEAR(Azimuth(s.Lines[1]), -44.95, 1e-3);
  EXPECT_EQ(s.Lines[2].Color, kNarrowCoverageColor);
  EXPECT_FLOAT_EQ(s.Lines[2].Opacity, 0.5f);

  c.HornTurned = true;
  s = CabinetOverlay(c, Switches(false, true));
  ASSERT_EQ(s.Lines.size(), 4u);
  EXPECT_EQ(s.Lines[0].Color, kNarrowCoverageColor);
  EXPECT_NEAR(Azimuth(s.Lines[0]), 19.95, 1e-3);
  EXPECT_EQ(s.Lines[2].Color, kWideCoverageColor);
}

// A line at 44.95 degrees that reaches 10 along the axis is 10 / cos 44.95° = 14.130 long. The
// vertical line at 19.95 degrees is about 10.64 long.
TEST(CabinetOverlay, CoverageLinesReachTheSetLengthAlongTheAxis) {
  TCabinetOverlayInput c = Cabinet(90, 40);
  c.AcousticRotationRadY = 0.3;
  const TOverlayShapes s = CabinetOverlay(c, Switches(false, true, 10));
  const TPoint3D h = s.Lines[0].End - s.Lines[0].Start;
  EXPECT_NEAR(h.Length(), 10 / std::cos(89.9 * kPi / 360), 1e-3);
  EXPECT_NEAR(h.Length(), 14.130, 1e-3);
  const TPoint3D v = s.Lines[2].End - s.Lines[2].Start;
  EXPECT_NEAR(v.Length(), 10 / std::cos(39.9 * kPi / 360), 1e-3);
  // The vertical pair lies in the plane of the axis's azimuth.
  EXPECT_NEAR(std::atan2(v.Z, v.X), 0.3, 1e-5);
}

// Beam steering drops both the throw line and the vertical pair, even with both switches on.
TEST(CabinetOverlay, ABeamSteeringCabinetDrawsOnlyTheHorizontalPair) {
  TCabinetOverlayInput c = Cabinet();
  c.HasSingleBeams = true;
  const TOverlayShapes s = CabinetOverlay(c, Switches(true, true));
  EXPECT_EQ(s.Lines.size(), 2u);
  EXPECT_EQ(Count(s, kWideCoverageColor), 2);
}

// The selection box grows 1% (Z 3 becomes 3.03), and the pivot sits at the rotation centre. The
// highlight is a solid box 0.1 larger on each axis, at half opacity, in the layer colour.
TEST(OrnamentOverlay, SelectionBoxPivotAndHighlight) {
  TOrnamentOverlayInput o;
  o.MeshSize = {2, 1, 3};
  o.RotationCentre = {0, 0.5f, 0};
  EXPECT_TRUE(OrnamentOverlay(o).Empty());
  o.Selection = {true, kLayer};
  o.HighLight = true;
  const TOverlayShapes s = OrnamentOverlay(o);
  ASSERT_EQ(s.Boxes.size(), 3u);
  EXPECT_FLOAT_EQ(s.Boxes[0].Size.Z, 3.03f);
  EXPECT_EQ(s.Boxes[1].Centre, o.RotationCentre);
  EXPECT_FALSE(s.Boxes[2].Wire);
  EXPECT_LT((s.Boxes[2].Size - TPoint3D(2.1f, 1.1f, 3.1f)).Length(), 1e-5f);
  EXPECT_FLOAT_EQ(s.Boxes[2].Opacity, 0.5f);
  EXPECT_EQ(s.Boxes[2].Color, kLayer);
}

// FlyingPoint counts from 1, so 2 picks the middle point (0.5, 0, 0), which rises by Up to (0.5,
// -2, 0). Values of 0 and 4 fall outside the three points.
TEST(PickPointOverlay, TheFlyingPointOrTheFirstAndLastRiseTwoMetres) {
  TPickPointOverlayInput a;
  a.PickPoints = {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}};
  a.Up = {0, -2, 0};
  a.LayerColor = kLayer;
  a.FlyingPoint = 2;
  TOverlayShapes s = PickPointOverlay(a);
  ASSERT_EQ(s.Lines.size(), 1u);
  EXPECT_EQ(s.Lines[0].Start, a.PickPoints[1]);
  EXPECT_EQ(s.Lines[0].End, TPoint3D(0.5f, -2, 0));
  EXPECT_EQ(s.Lines[0].Color, kLayer);
  ASSERT_EQ(s.Boxes.size(), 1u);
  EXPECT_EQ(s.Boxes[0].Color, kPickPointColor);
  EXPECT_FLOAT_EQ(s.Boxes[0].Size.X, 0.02f);
  // A flying point outside the frame's points marks nothing.
  for (const int outside : {0, 4}) {
    a.FlyingPoint = outside;
    EXPECT_TRUE(PickPointOverlay(a).Empty()) << outside;
  }
  // With OnePoint cleared, the first and last points each get a line.
  a.OnePoint = false;
  s = PickPointOverlay(a);
  ASSERT_EQ(s.Lines.size(), 2u);
  EXPECT_EQ(s.Lines[0].Start, a.PickPoints[0]);
  EXPECT_EQ(s.Lines[1].Start, a.PickPoints[2]);
}

// The emission point's Y is negated for drawing, giving (0.05, -1, 0). The coverage lines start at
// x 0, half the separation (0.2) above and below. Their angles are -5 ± (30 + 10) / 2, which gives
// 15 and -25, and their length is 5 / cos 20° ≈ 5.321.
TEST(BeamOverlay, AYellowThrowLineAndACoveragePairOpenedByTheCurvature) {
  TBeamOverlayInput b;
  b.EmisionPoint = {0.05f, 1.0f, 0};
  b.SourceSeparation = 0.4;
  b.CoverageV = 30;
  b.CurvatureDeg = 10;
  b.AngleDeg = 5;
  TOverlayShapes s;
  AddBeamOverlay(b, s);
  ASSERT_EQ(s.Lines.size(), 3u);
  EXPECT_EQ(s.Lines[0].Color, kBeamThrowLineColor);
  EXPECT_FLOAT_EQ(s.Lines[0].Opacity, 0.9f);
  EXPECT_EQ(s.Lines[0].Start, TPoint3D(0.05f, -1, 0));
  EXPECT_NEAR(s.Lines[0].End.Y, -200 * std::sin(5 * kPi / 180), 1e-3);
  // Half of 30 + 10 degrees about the aim (5 degrees down in the drawing's
  // sign), 5 / cos 20 long, from the top and bottom of the beam.
  const TOverlayLine& upper = s.Lines[1];
  const TOverlayLine& lower = s.Lines[2];
  EXPECT_EQ(upper.Start, TPoint3D(0, 0.2f - 1, 0));
  EXPECT_EQ(lower.Start, TPoint3D(0, -0.2f - 1, 0));
  const TPoint3D u = upper.End - upper.Start, l = lower.End - lower.Start;
  EXPECT_NEAR(u.Length(), 5 / std::cos(20 * kPi / 180), 1e-4);
  EXPECT_NEAR(std::atan2(u.Y, u.X) * 180 / kPi, 15, 1e-3);
  EXPECT_NEAR(std::atan2(l.Y, l.X) * 180 / kPi, -25, 1e-3);
  EXPECT_EQ(upper.Color, kNarrowCoverageColor);
  b.ThrowHit = TPoint3D(9, 1, 0);
  TOverlayShapes hit;
  AddBeamOverlay(b, hit);
  // A throw hit replaces the 200 m end of the yellow line.
  EXPECT_EQ(hit.Lines[0].End, TPoint3D(9, 1, 0));
}

}  // namespace
}  // namespace lumira
