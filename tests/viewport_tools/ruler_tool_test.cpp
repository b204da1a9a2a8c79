// The ruler: first point and pointer point from the objects' own ray
// casts, the bar joining them, the read-out, and the marks on the overlay.
#include "viewport_tools/ruler_tool.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene3d/dummy.h"
#include "scene/cube3d.h"
#include "viewport_tools/measure_overlay.h"

namespace lumira {
namespace {

// The deltas (1, -2, 2) give a distance of sqrt(1 + 4 + 4) = 3, and the negative dY is shown as
// 2.00. The rows run dX, dY, dZ, then Dist, each with its own box colour.
TEST(RulerReadout, RowsGiveTheDistanceAndAbsoluteComponentsInTheUsersAxes) {
  const std::vector<TRulerLabel> rows = RulerLabels({0, 0, 0}, {1, -2, 2}, "m");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].Text, "   dX:  1.00 m  ");
  EXPECT_EQ(rows[1].Text, "   dY:  2.00 m  ");
  EXPECT_EQ(rows[2].Text, "   dZ:  2.00 m  ");
  EXPECT_EQ(rows[3].Text, " Dist:  3.00 m  ");
  EXPECT_EQ(rows[0].BoxColor, 0xFFFF0000u);
  EXPECT_EQ(rows[1].BoxColor, 0xFF008000u);
  EXPECT_EQ(rows[2].BoxColor, 0xFF0000FFu);
  EXPECT_EQ(rows[3].BoxColor, 0xFF000000u);
  // The first row sits at -64 and the Dist row at -16, so the read-out stacks upwards from its
  // anchor.
  EXPECT_EQ(rows[0].Top, -64.0f);
  EXPECT_EQ(rows[3].Top, -16.0f);
  // Pointing backwards still reads positive; two decimals.
  const std::vector<TRulerLabel> back = RulerLabels({1.23456f, 0, 0}, {0, 0, 0}, "m");
  // 1.23456 is cut to two decimals, 1.23, both in the component row and in the distance row.
  EXPECT_EQ(back[0].Text, "   dX:  1.23 m  ");
  EXPECT_EQ(back[3].Text, " Dist:  1.23 m  ");
}

TEST(RulerReadout, BarThicknessFollowsTheZoomWithAFloor) {
  // At zoom 1.0 the bar is 3.5 thick. If it scaled in proportion, 0.005 would give 0.0175, so
  // 0.025 is the floor taking over.
  EXPECT_DOUBLE_EQ(RulerWidthFor(0.005), 0.025);
  EXPECT_DOUBLE_EQ(RulerWidthFor(1.0), 3.5);
}

// The bar turns about the first point and reaches the second.
TEST(RulerBar, JoinsTheTwoPoints) {
  // Along +Z by 2, the width is the length. The position sits half a width out on X, and the
  // rotation centre pulls back by that half, so the turn about Y happens at the first point.
  const auto straight = RulerBarPlacement({0, 0, 0}, {0, 0, 2});
  ASSERT_TRUE(straight);
  EXPECT_FLOAT_EQ(straight->Width, 2.0f);
  EXPECT_EQ(straight->Position, TPoint3D(1, 0, 0));
  EXPECT_EQ(straight->RotationCenter, TPoint3D(-1, 0, 0));
  EXPECT_NEAR(straight->RotationAngle.Y, -90.0f, 1e-4);
  const TPoint3D first(1, -2, 0.5f);
  // The moves run along X, along all three axes, in the negative direction, and along Y alone.
  for (const TPoint3D& move : {TPoint3D(4, -2, 0.5f), TPoint3D(2, -4, 3), TPoint3D(-1, 1, -2), TPoint3D(1, -5, 0.5f)}) {
    const auto bar = RulerBarPlacement(first, move);
    ASSERT_TRUE(bar);
    // A real cube is built from the placement, and its local ends at -Width/2 and +Width/2 are
    // transformed. This checks the result, not the formula.
    TCube node(0xFFFFFFFFu);
    node.SetWidth(bar->Width);
    node.SetPosition(bar->Position);
    node.SetRotationCenter(bar->RotationCenter);
    node.SetRotationAngle(bar->RotationAngle);
    const TMatrix3D m = node.AbsoluteMatrix();
    const TPoint3D start = m.TransformPoint({-bar->Width / 2, 0, 0});
    const TPoint3D end = m.TransformPoint({bar->Width / 2, 0, 0});
    EXPECT_LT((start - first).Length(), 1e-4f);
    EXPECT_LT((end - move).Length(), 1e-4f) << move.X << " " << move.Y << " " << move.Z;
  }
}

// Equal points leave no direction to turn towards, so there is no placement.
TEST(RulerBar, CoincidingPointsGiveNoPlacement) { EXPECT_FALSE(RulerBarPlacement({1, 2, 3}, {1, 2, 3})); }

class Ruler : public ::testing::Test {
protected:
  // The bar starts hidden, so the tests can see the tool show it.
  Ruler() {
    bar->SetVisible(false);
    // The target is a 2 x 2 x 2 box, so its faces lie at local -1 and +1.
    target = root.AddObject(std::make_unique<TControl3D>());
    target->SetWidth(2);
    target->SetHeight(2);
    target->SetDepth(2);
  }
  // A press or move aimed along +Z at local (x, y) of the target, whose
  // near face is at local Z -1.
  bool Press(float x, float y, bool rulerMode = true, TShiftState shift = TShift::ssLeft) {
    // The ray's origin has w = 1, a point, and its direction has w = 0, a vector. The screen point
    // is (10, 20).
    return ruler.RulerOnMouseDown(rulerMode, *target, shift, 10, 20, TVector3D(x, y, -10, 1), TVector3D(0, 0, 1, 0));
  }
  void MoveTo(float x, float y, bool rulerMode = true) {
    ruler.RulerOnMouseMove(rulerMode, *target, 30, 40, TVector3D(x, y, -10, 1), TVector3D(0, 0, 1, 0));
  }

  // The window: what the ruler asked of it.
  struct THost : IRulerHost {
    void EndInsertion() override { ++insertionsEnded; }
    void SetObjectsAutoCapture(bool on) override { captures.push_back(on); }
    void Repaint() override { ++repaints; }
    int insertionsEnded = 0;
    std::vector<bool> captures;
    int repaints = 0;
  };

  TDummy root;
  // The bar is declared after root and before ruler, so it exists when ruler is constructed from
  // it.
  TCube* bar = root.AddObject(std::make_unique<TCube>(0xFFFFFFFFu));
  TControl3D* target = nullptr;
  THost host;
  TRulerTool ruler{*bar, host};
  // These alias the host's counters, so the tests can read them directly.
  int& insertionsEnded = host.insertionsEnded;
  std::vector<bool>& captures = host.captures;
  int& repaints = host.repaints;
};

// A press outside ruler mode, or with the right button, is refused and leaves no side effect.
TEST_F(Ruler, OnlyALeftPressInRulerModeIsTaken) {
  EXPECT_FALSE(Press(0, 0, false));
  EXPECT_FALSE(Press(0, 0, true, TShift::ssRight));
  EXPECT_FALSE(ruler.IsRulerPoint1Set());
  EXPECT_EQ(insertionsEnded, 0);
  EXPECT_TRUE(captures.empty());
}

TEST_F(Ruler, APressSetsTheFirstPointAndTheBarFollowsThePointer) {
  // The target is moved to X = 5, so local (0.5, 0.5, -1) must come back as world (5.5, 0.5, -1).
  target->SetPosition({5, 0, 0});
  ASSERT_TRUE(Press(0.5f, 0.5f));
  EXPECT_EQ(insertionsEnded, 1);
  EXPECT_EQ(captures, std::vector<bool>{false});
  EXPECT_TRUE(ruler.IsRulerPoint1Set());
  EXPECT_LT((ruler.RulerPoint1_3D() - TPoint3D(5.5f, 0.5f, -1)).Length(), 1e-5f);
  EXPECT_EQ(ruler.RulerPoint1_2D(), TPointF(12, 22));
  EXPECT_FALSE(ruler.LabelsShown());
  // Moving without a button keeps measuring from the first point.
  MoveTo(-0.5f, 0.5f);
  EXPECT_TRUE(ruler.ShowRulerInfo());
  EXPECT_TRUE(bar->Visible());
  // The pointer hits (4.5, 0.5, -1), which is 1 from the first point, so the bar is 1 wide.
  EXPECT_FLOAT_EQ(bar->Width(), 1.0f);
  // The move at (30, 40) is stored as (32, 42), the same +2 shift the press showed.
  EXPECT_EQ(ruler.RulerPointMove_2D(), TPointF(32, 42));
  // The release hides the bar, objects capture again; the read-out stays.
  ruler.RulerMouseUp();
  EXPECT_FALSE(bar->Visible());
  EXPECT_EQ(captures, (std::vector<bool>{false, true}));
  EXPECT_TRUE(ruler.LabelsShown());
  // The button starts afresh.
  ruler.RulerBClick();
  EXPECT_FALSE(ruler.IsRulerPoint1Set());
  EXPECT_FALSE(ruler.ShowRulerInfo());
}

TEST_F(Ruler, PointerOnTheFirstPointGivesZeroAndNoAngles) {
  ASSERT_TRUE(Press(0.25f, 0.25f));
  MoveTo(0.5f, 0.5f);
  ASSERT_TRUE(bar->Visible());
  MoveTo(0.25f, 0.25f);
  // With both points equal there is no placement, so the bar is hidden. Its angles must still stay
  // finite.
  EXPECT_FALSE(bar->Visible());
  const TPoint3D angles = bar->RotationAngle();
  EXPECT_TRUE(std::isfinite(angles.X) && std::isfinite(angles.Y) && std::isfinite(angles.Z));
  EXPECT_EQ(RulerLabels(ruler.RulerPoint1_3D(), ruler.RulerPointMove_3D(), "m")[3].Text, " Dist:  0.00 m  ");
}

TEST_F(Ruler, MissesChangeNoPointAndMovesOutsideRulerModeHideTheBar) {
  ASSERT_TRUE(Press(0, 0));
  MoveTo(0.5f, 0);
  const TPoint3D move = ruler.RulerPointMove_3D();
  // Past the target's edge: nothing under the pointer to measure to.
  MoveTo(3, 0);
  EXPECT_EQ(ruler.RulerPointMove_3D(), move);
  const TPoint3D first = ruler.RulerPoint1_3D();
  // A press that misses is still taken, but it keeps the old first point.
  EXPECT_TRUE(Press(3, 3));
  EXPECT_EQ(ruler.RulerPoint1_3D(), first);
  MoveTo(0.5f, 0.5f, false);
  EXPECT_FALSE(bar->Visible());
}

TEST_F(Ruler, TheOverlayMarksBothPointsAndTheThreeAxes) {
  // Zoom 0 puts the marks at the width floor.
  ruler.UpdateRulerWidth(0.0);
  ASSERT_TRUE(Press(0, 0));
  MoveTo(0.5f, 0.5f);
  TRecordingContext context;
  RenderRulerMarks(context, ruler);
  std::vector<TAlphaColor> lines;
  int cubes = 0;
  for (const auto& call : context.Calls) {
    if (call.Kind == TRecordingContext::TCallKind::Triangles) ++cubes;
    else lines.push_back(call.Color);
  }
  EXPECT_EQ(cubes, 2);
  // The three axis lines reuse the dX, dZ and dY row colours, in that order.
  EXPECT_EQ(lines, (std::vector<TAlphaColor>{0xFFFF0000u, 0xFF0000FFu, 0xFF008000u}));
  // This call ends at the first point (0, 0, -1) moved by the X difference alone, to 0.5.
  EXPECT_EQ(context.Calls[2].End, TPoint3D(0.5f, 0, -1));
}

TEST(AreaBandOverlay, TheOutlineIsFlattenedForTheView) {
  // The box spans Y from -900 to 900, and the top view must flatten that to Y = 0.
  const TBoundingBox box({0, -900, 0}, {2, 900, 4});
  TRecordingContext context;
  RenderAreaBand(context, box, TViewType::zeaTopView);
  // The calls are two sets of twelve. The second set carries the band colour, with each start at Y
  // = 0.
  ASSERT_EQ(context.Calls.size(), 24u);
  for (std::size_t i = 12; i < 24; ++i) {
    EXPECT_EQ(context.Calls[i].Color, 0xFF90EE90u);
    EXPECT_EQ(context.Calls[i].Start.Y, 0.0f);
  }
  EXPECT_EQ(context.Calls[0].Color, 0xFF87949Fu);
  EXPECT_FLOAT_EQ(context.Calls[0].Opacity, 0.5f);
}

}  // namespace
}  // namespace lumira
