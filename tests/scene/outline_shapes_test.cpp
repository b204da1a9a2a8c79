/*
 * Checks how the rectangle, trapezium and drawn-path zone shapes turn their settings into a closed
 * 2D outline and face meshes. Each test builds a shape, changes its size, corners, radii or points
 * through setters, then compares Outline() with an exact polygon and inspects Data(), FrontMesh()
 * or recorded render calls. A default rectangle already has an outline but no meshes, so the order
 * of setter calls decides what the checks can see.
 */
#include <gtest/gtest.h>

#include "scene/triangulate.h"
#include "scene/ze_draw_path3d.h"
#include "scene/ze_rectangle3d.h"
#include "scene/ze_trapezium3d.h"

namespace lumira {
namespace {

// A 10 x 4 rectangle zone.
std::unique_ptr<TZeRectangle3D> Rectangle10x4() {
  auto r = std::make_unique<TZeRectangle3D>();
  // The first and third values give the 10 x 4 outline, so it spans x from -5 to 5 and y from -2
  // to 2; the middle value is the slab depth.
  r->SetDimensions({10, 0.2f, 4});
  return r;
}

TEST(RectangleShapeTest, DefaultsAndPlainOutline) {
  TZeRectangle3D r;
  // A fresh rectangle cuts no corner, yet each corner already carries radius 2 in x and y and the
  // Bevel type.
  EXPECT_TRUE(r.Corners().IsEmpty());
  for (const TCorner c : {TCorner::TopLeft, TCorner::TopRight, TCorner::BottomLeft, TCorner::BottomRight}) {
    EXPECT_EQ(r.XRadius(c), 2.0f);
    EXPECT_EQ(r.YRadius(c), 2.0f);
    EXPECT_EQ(r.CornerType(c), TCornerType::Bevel);
  }
  // Built for the default 1 x 1 box; the meshes wait for a size change.
  EXPECT_EQ(r.Outline(), (TPolygon{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}}));
  EXPECT_TRUE(r.Data().IsEmpty());
}

TEST(RectangleShapeTest, BevelledTopLeftCornerStartsOnTheLeftEdge) {
  auto r = Rectangle10x4();
  r->SetCorners({TCorner::TopLeft});
  // The corner at (-5, -2) is replaced by a bevel from (-5, -2 + 2) to (-5 + 2, -2), so the
  // outline starts on the left edge and returns there to close.
  const TPolygon expected{{-5, 0}, {-3, -2}, {5, -2}, {5, 2}, {-5, 2}, {-5, 0}};
  EXPECT_EQ(r->Outline(), expected);
  EXPECT_EQ(r->Data().VertexCount(), 10u);  // five corners, both faces
}

TEST(RectangleShapeTest, CornerTypesCutOrRoundTheCorner) {
  // Bevel cuts a 2 x 2 triangle; Round keeps more area, InnerRound less.
  const float full = 40.0f, bevel = 38.0f;
  struct Case { TCornerType type; float minArea, maxArea; };
  // The full box is 10 x 4 = 40, and a 2 x 2 bevel removes 2 x 2 / 2 = 2, leaving exactly 38;
  // Round must lie strictly between 38 and 40, and InnerRound between 36, the box without the
  // whole 2 x 2 square, and 38.
  const Case cases[] = {{TCornerType::Bevel, bevel, bevel},
                        {TCornerType::Round, bevel + 0.1f, full - 0.1f},
                        {TCornerType::InnerRound, full - 4.0f, bevel - 0.1f}};
  for (const Case& c : cases) {
    auto r = Rectangle10x4();
    // The lowest flatness the shape accepts, so the curved corners follow their arcs closely
    // enough for the area bounds to hold.
    r->SetFlatness(0.05f);
    r->SetCorners({TCorner::TopRight});
    r->SetTopRightCornerType(c.type);
    const float area = TTriangulate::Area(r->Outline());
    // The 1e-4 slack absorbs rounding in the area sum; the streamed type number names the failing
    // case.
    EXPECT_GE(area, c.minArea - 1e-4f) << static_cast<int>(c.type);
    EXPECT_LE(area, c.maxArea + 1e-4f) << static_cast<int>(c.type);
    EXPECT_EQ(r->Outline().front(), r->Outline().back());
  }
}

TEST(RectangleShapeTest, RadiusWritersCapAtTheSideAndShrinkThePartner) {
  auto r = Rectangle10x4();
  r->SetCorners({TCorner::TopLeft, TCorner::TopRight});
  r->SetTopRightXRadius(3);
  // The top edge is 10 wide, so an X radius of 8 on the left leaves 10 - 8 = 2 for the top-right
  // corner, which drops from 3 to 2.
  r->SetTopLeftXRadius(8);
  EXPECT_EQ(r->TopLeftXRadius(), 8.0f);
  EXPECT_EQ(r->TopRightXRadius(), 2.0f);
  // 12 is capped at the side length 10, and the partner shrinks to 10 - 10 = 0.
  r->SetTopLeftXRadius(12);
  EXPECT_EQ(r->TopLeftXRadius(), 10.0f);
  EXPECT_EQ(r->TopRightXRadius(), 0.0f);
  // Y radii are capped by the height; the partner is below, and the
  // bottom-left corner is not cut, so it keeps its radius.
  r->SetTopLeftYRadius(5);
  EXPECT_EQ(r->TopLeftYRadius(), 4.0f);
  EXPECT_EQ(r->BotLeftYRadius(), 2.0f);
  // A negative value is stored as given on this uncut corner; no lower cap applies here.
  r->SetBotRightYRadius(-1);
  EXPECT_EQ(r->BotRightYRadius(), -1.0f);
}

TEST(RectangleShapeTest, ShrinkingTheBoxCapsTheRadiiFirst) {
  auto r = Rectangle10x4();
  r->SetCorners({TCorner::TopLeft});
  // Width 1 caps every X radius at 1, cut or not, while the Y radii keep 2 because the height is
  // still 4.
  r->SetWidth(1);
  for (const TCorner c : {TCorner::TopLeft, TCorner::TopRight, TCorner::BottomLeft, TCorner::BottomRight}) {
    EXPECT_EQ(r->XRadius(c), 1.0f);
    EXPECT_EQ(r->YRadius(c), 2.0f);
  }
  EXPECT_EQ(r->Outline().front(), TPointF(-0.5f, 0));
  // With the X radius equal to the full width, the bevel runs from the left edge straight to the
  // right edge at x = 0.5.
  EXPECT_EQ(r->Outline()[1], TPointF(0.5f, -2));
  // A height of 1.5 caps the top-left Y radius from 2 down to 1.5.
  r->SetDimensions({1, 0.2f, 1.5f});
  EXPECT_EQ(r->TopLeftYRadius(), 1.5f);
}

TEST(RectangleShapeTest, ZeroSizeKeepsTheBreakMarker) {
  auto r = Rectangle10x4();
  r->SetWidth(0);
  ASSERT_FALSE(r->Outline().empty());
  EXPECT_TRUE(IsPolygonBreak(r->Outline().back()));
  EXPECT_TRUE(r->FrontMesh().IsEmpty());  // a line has no face
  // Edges stop at the marker instead of running out to it.
  TRecordingContext rc;
  r->Render(rc);
  ASSERT_FALSE(rc.Calls.empty());
  for (const auto& call : rc.Calls) {
    EXPECT_EQ(call.Kind, TRecordingContext::TCallKind::Line);
    // Each recorded line must end well inside these bounds, so none is drawn to the break marker's
    // far-off coordinates.
    EXPECT_LT(call.End.X, 1.0f);
    EXPECT_LT(call.End.Y, 3.0f);
  }
}

TEST(TrapeziumShapeTest, ParallelSidesSetTheHeightAndTheOutline) {
  TZeTrapezium3D t;
  EXPECT_EQ(t.Width1(), 2.0f);
  EXPECT_EQ(t.Width2(), 4.0f);
  EXPECT_EQ(t.Height1(), 0.0f);
  // With Height1 at 0 the default trapezium has no outline until a dimension changes.
  EXPECT_TRUE(t.Outline().empty());
  t.SetWidth(6);
  t.SetWidth2(5);
  // Going from 5 back to 4 is still a change, so the outline is rebuilt with Width2 = 4.
  t.SetWidth2(4);
  EXPECT_EQ(t.Height(), 4.0f);
  // The left side spans Width1 = 2 (y from -1 to 1) at x = -3, and the right side spans Width2 = 4
  // (y from -2 to 2) at x = 3, giving a 6-wide box.
  const TPolygon expected{{-3, -1}, {3, -2}, {3, 2}, {-3, 1}, {-3, -1}};
  EXPECT_EQ(t.Outline(), expected);
  // Four corners give two triangles, so 6 indices.
  EXPECT_EQ(t.FrontMesh().IndexCount(), 6u);
  // Equal sides draw a rectangle through the second branch.
  t.SetWidth1(4);
  // The rectangle branch starts at (3, -2) rather than at the left side, so the expected order
  // differs from the trapezium's.
  EXPECT_EQ(t.Outline(), (TPolygon{{3, -2}, {3, 2}, {-3, 2}, {-3, -2}, {3, -2}}));
  t.SetHeight1(1.5f);
  EXPECT_EQ(t.Height1(), 1.5f);
  // Height1 is stored on its own and leaves Height at 4.
  EXPECT_EQ(t.Height(), 4.0f);
}

TEST(DrawPathShapeTest, PolygonIsClosedAndCentred) {
  TZeDrawPath3D d;
  const TPolygon drawing{{0, 0}, {4, 0}, {4, 2}};
  d.SetShapePolygon(drawing);
  // The drawing's bounds are 0..4 by 0..2 with centre (2, 1), which is subtracted from each point
  // before the first point is repeated to close it.
  EXPECT_EQ(d.Outline(), (TPolygon{{-2, -1}, {2, -1}, {2, 1}, {-2, -1}}));
  EXPECT_EQ(drawing.front(), TPointF(0, 0));  // the caller's array is untouched
  // Three points form one triangle, so 3 indices.
  EXPECT_EQ(d.FrontMesh().IndexCount(), 3u);
  d.SetShapePolygon({});
  // An empty drawing gives a single point at the origin rather than an empty outline.
  EXPECT_EQ(d.Outline(), (TPolygon{{0, 0}}));
}

}  // namespace
}  // namespace lumira
