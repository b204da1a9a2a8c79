/*
 * Tests TVenueGrid on a venue 300 long, 150 wide and 50 high. They cover the numbers along each
 * axis and where they sit, how far-out zoom thins the numbers to every fifty metres, and how a
 * hidden floor stays pickable. They also check each view's turning of the axis dummies, the
 * zoom-scaled text size, the fixed styling, the axis lines each view renders, and ApplyZoneEdges.
 * The fixture's helpers read the texts back from AxisTexts, either all of them by index or only
 * the shown ones.
 */
#include "views/venue_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/scene3d/dummy.h"
#include "platform/scene3d/render_context.h"
#include "scene/ze_extruded_shape3d.h"

namespace lumira {
namespace {

class VenueGrid : public ::testing::Test {
protected:
  // All labels by index, hidden and empty ones included.
  std::vector<std::string> Labels(TVenueAxis axis) {
    std::vector<std::string> labels;
    for (const TText3D* t : grid.AxisTexts(axis)) labels.push_back(t->Text());
    return labels;
  }
  // Only visible, non-empty labels; as a set, so order does not matter.
  std::set<std::string> ShownLabels(TVenueAxis axis) {
    std::set<std::string> shown;
    for (const TText3D* t : grid.AxisTexts(axis)) {
      if (t->Visible() && !t->Text().empty()) shown.insert(t->Text());
    }
    return shown;
  }

  TDummy root;
  TVenueGrid grid{root, TVenueSize{300, 150, 50}};
};

TEST_F(VenueGrid, NumbersEveryTenMetresAlongEachAxis) {
  // Length: 0, fifteen positive steps up to 150 (half of 300) and fifteen negative ones, 31 in
  // all; width runs 0 to 80, then -10 to -70, 16 in all; height 0 to 50 makes 6.
  ASSERT_EQ(grid.AxisTexts(TVenueAxis::Length).size(), 31u);
  ASSERT_EQ(grid.AxisTexts(TVenueAxis::Width).size(), 16u);
  ASSERT_EQ(grid.AxisTexts(TVenueAxis::Height).size(), 6u);
  const std::vector<std::string> length = Labels(TVenueAxis::Length);
  EXPECT_EQ(length[0], "0");
  EXPECT_EQ(length[1], "10");
  EXPECT_EQ(length[15], "150");
  EXPECT_EQ(length[16], "-10");
  EXPECT_EQ(length[30], "-150");
  // Only the length axis prints its zero; the zero labels of height and width are empty, so the
  // origin carries a single "0".
  EXPECT_EQ(Labels(TVenueAxis::Height), (std::vector<std::string>{"", "10", "20", "30", "40", "50"}));
  const std::vector<std::string> width = Labels(TVenueAxis::Width);
  EXPECT_EQ(width[0], "");
  EXPECT_EQ(width[8], "80");
  EXPECT_EQ(width[9], "-10");
  EXPECT_EQ(width[15], "-70");

  grid.DrawGrid(TViewType::zeaThreeDView, 148.8);
  const auto& lengths = grid.AxisTexts(TVenueAxis::Length);
  // Each text stands at its value in metres along X.
  EXPECT_EQ(lengths[15]->Position().X, 150.0f);
  EXPECT_EQ(lengths[30]->Position().X, -150.0f);
  EXPECT_NEAR(lengths[3]->Position().Y, 0.3f, 1e-6f);
  const auto& widths = grid.AxisTexts(TVenueAxis::Width);
  // A positive width label sits at negative Y: "20" is at -20 and "-20" at +20.
  EXPECT_EQ(widths[2]->Position().Y, -20.0f);
  EXPECT_EQ(widths[10]->Position().Y, 20.0f);
  EXPECT_NEAR(widths[2]->Position().X, -0.3f, 1e-6f);
  EXPECT_EQ(grid.AxisTexts(TVenueAxis::Height)[4]->Position().Y, -40.0f);
  // Near the venue the nudge of e^-zoom shows.
  grid.DrawGrid(TViewType::zeaThreeDView, 0.0);
  // At zoom 0, e^0 = 1, so length texts move down by 1/30 and width texts right by 1/20; at 148.8
  // that nudge is far below the tolerance.
  EXPECT_NEAR(lengths[3]->Position().Y, 0.3f - 1.0f / 30.0f, 1e-6f);
  EXPECT_NEAR(widths[2]->Position().X, 1.0f / 20.0f - 0.3f, 1e-6f);
}

TEST_F(VenueGrid, FarOutOnlyEveryFiftyMetresIsNumbered) {
  // At 200 the numbers thin to every 50 m while the grid lines stay at 10 m.
  grid.UpdateGridFrequency(200.0);
  EXPECT_EQ(grid.TxtGridSpaceMeters(), 50.0);
  EXPECT_EQ(grid.GridSpaceingMeters(), 10.0);
  EXPECT_EQ(grid.Grid3DHoriz().Frequency(), 10.0f);
  EXPECT_EQ(ShownLabels(TVenueAxis::Length),
            (std::set<std::string>{"0", "50", "100", "150", "-50", "-100", "-150"}));
  // Width labels reach only 80 and -70 and its zero is empty, so just 50 and -50 remain; height
  // keeps only 50.
  EXPECT_EQ(ShownLabels(TVenueAxis::Width), (std::set<std::string>{"50", "-50"}));
  EXPECT_EQ(ShownLabels(TVenueAxis::Height), (std::set<std::string>{"50"}));

  grid.UpdateGridFrequency(150.0);
  EXPECT_EQ(grid.TxtGridSpaceMeters(), 10.0);
  EXPECT_EQ(grid.Grid3DVert().Frequency(), 2.0f);
  EXPECT_EQ(ShownLabels(TVenueAxis::Length).size(), 31u);
  // 16 width texts minus the empty zero leave 15.
  EXPECT_EQ(ShownLabels(TVenueAxis::Width).size(), 15u);
}

TEST_F(VenueGrid, HidingTheFloorLeavesItFaintAndPickable) {
  EXPECT_FLOAT_EQ(grid.Grid3DHoriz().Opacity(), 0.2f);
  // Hiding only fades the grids to 0.01 and leaves them visible, so rays can still hit the floor.
  grid.SetShowFloor(false);
  for (TGrid3D* g : {&grid.Grid3DHoriz(), &grid.Grid3DVert()}) EXPECT_FLOAT_EQ(g->Opacity(), 0.01f);
  EXPECT_TRUE(grid.Grid3DHoriz().Visible());
  // A ray from above still lands on the floor.
  TPoint3D hit;
  EXPECT_EQ(PickObject(root, {3, -10, 4}, {0, 1, 0}, &hit), &grid.Grid3DHoriz());
  EXPECT_NEAR(hit.Y, 0.005f, 1e-4f);
  // While the floor is hidden, a new opacity is kept but not shown; it appears when the floor is
  // shown again.
  grid.SetGridOpacity(0.5f);
  EXPECT_FLOAT_EQ(grid.Grid3DVert().Opacity(), 0.01f);
  grid.SetShowFloor(true);
  EXPECT_FLOAT_EQ(grid.Grid3DVert().Opacity(), 0.5f);
}

TEST_F(VenueGrid, EachViewTurnsAndShowsItsNumbers) {
  TDummy& length = grid.AxisDummy(TVenueAxis::Length);
  TDummy& width = grid.AxisDummy(TVenueAxis::Width);
  TDummy& height = grid.AxisDummy(TVenueAxis::Height);
  const auto& widths = grid.AxisTexts(TVenueAxis::Width);
  const auto& heights = grid.AxisTexts(TVenueAxis::Height);

  // The front view hides the length numbers and turns the width and height texts; the empty zero
  // label keeps no rotation.
  grid.ShowAxisNumbersItemClick(TViewType::zeaFrontView);
  EXPECT_FALSE(length.Visible());
  EXPECT_TRUE(width.Visible());
  EXPECT_TRUE(height.Visible());
  EXPECT_EQ(widths[1]->RotationAngle(), TPoint3D(90, 0, 270));
  EXPECT_EQ(heights[1]->RotationAngle(), TPoint3D(0, 270, 0));
  EXPECT_EQ(widths[0]->RotationAngle(), TPoint3D());

  // Back in 3D, the length numbers return and the text rotations reset, with the width dummy
  // turned to 270 instead.
  grid.ShowAxisNumbersItemClick(TViewType::zeaThreeDView);
  EXPECT_TRUE(length.Visible());
  EXPECT_EQ(width.RotationAngle().X, 270.0f);
  EXPECT_EQ(widths[1]->RotationAngle(), TPoint3D());
  EXPECT_EQ(heights[1]->RotationAngle(), TPoint3D());

  // The top view lays the length dummy flat and hides the heights; the side view undoes the turn
  // and hides the widths.
  grid.ShowAxisNumbersItemClick(TViewType::zeaTopView);
  EXPECT_EQ(length.RotationAngle().X, 270.0f);
  EXPECT_FALSE(height.Visible());

  grid.ShowAxisNumbersItemClick(TViewType::zeaSideView);
  EXPECT_EQ(length.RotationAngle().X, 0.0f);
  EXPECT_FALSE(width.Visible());
  EXPECT_TRUE(height.Visible());

  // With numbers off, the side view's own axes hide too.
  grid.SetShowAxisNumbers(false, TViewType::zeaSideView);
  EXPECT_FALSE(length.Visible());
  EXPECT_FALSE(height.Visible());
}

TEST_F(VenueGrid, TextsScaleWithTheZoomButNeverBelowTwo) {
  // The scale is ZoomOut / 10 with a floor of 2: 350 gives 35, 700 gives 70, and 20 or 0 give 2.
  const std::vector<std::pair<double, float>> cases = {{0.0, 2.0f}, {20.0, 2.0f}, {350.0, 35.0f}, {700.0, 70.0f}};
  for (const auto& [zoomOut, scale] : cases) {
    grid.ScaleAxisTexts(zoomOut);
    for (TVenueAxis axis : {TVenueAxis::Length, TVenueAxis::Width, TVenueAxis::Height}) {
      EXPECT_FLOAT_EQ(grid.AxisTexts(axis).back()->Scale().X, scale) << zoomOut;
    }
  }
}

TEST_F(VenueGrid, TextsAndLettersAreStyledAsDesigned) {
  // Index 1, the "10" label, since index 0 is a zero.
  const TText3D& number = *grid.AxisTexts(TVenueAxis::Length)[1];
  EXPECT_EQ(number.Width(), 0.55f);
  EXPECT_EQ(number.Height(), 0.15f);
  EXPECT_FLOAT_EQ(number.Opacity(), 0.95f);
  // Fitted to their layers, so that they read at the size they are drawn.
  EXPECT_EQ(number.Style(), (TTextStyle{"Arial", 50.0f, TAlphaColors::White, true}));
  EXPECT_EQ(number.Resolution(), 800.0f);
  EXPECT_FALSE(number.HitTest());
  EXPECT_EQ(grid.XText().Position(), TPoint3D(1, -0.1f, 0));
  EXPECT_EQ(grid.YText().Style().Color, 0xFF008000u);
  EXPECT_EQ(grid.YText().RotationAngle().X, 270.0f);
  EXPECT_EQ(grid.ZText().RotationAngle().Z, 50.0f);
  EXPECT_EQ(grid.ZText().Height(), 0.13f);
  EXPECT_EQ(grid.Grid3DHoriz().LineColor(), 0xBB737383u);
  EXPECT_EQ(grid.Grid3DHoriz().Marks(), 5.0f);
  EXPECT_EQ(grid.Grid3DHoriz().RotationAngle().X, 270.0f);
  EXPECT_EQ(grid.Grid3DVert().Position(), TPoint3D(0, -25, 0.005f));
}

TEST_F(VenueGrid, AxisLinesLeaveOutTheAxisTheViewLooksAlong) {
  struct TCase {
    TViewType View;
    std::set<TAlphaColor> Colours;
  };
  const std::vector<TCase> cases = {
      {TViewType::zeaThreeDView, {0xFFFF0000u, 0xFF0000FFu, 0xFF00FF00u}},
      {TViewType::zeaFrontView, {0xFF0000FFu, 0xFF00FF00u}},
      {TViewType::zeaTopView, {0xFFFF0000u, 0xFF00FF00u}},
      {TViewType::zeaSideView, {0xFFFF0000u, 0xFF0000FFu}},
  };
  for (const TCase& c : cases) {
    grid.AxisLines().SetView(c.View);
    TRecordingContext context;
    grid.AxisLines().Render(context);
    std::set<TAlphaColor> colours;
    for (const auto& call : context.Calls) {
      colours.insert(call.Color);
      EXPECT_EQ(call.Start, TPoint3D());
      // A positive half-axis is drawn at 0.8 and a negative one at 0.2; for Y, positive means
      // End.Y below zero, matching the width labels.
      const bool positive = call.End.X > 0 || call.End.Y < 0 || call.End.Z > 0;
      EXPECT_FLOAT_EQ(call.Opacity, positive ? 0.8f : 0.2f);
    }
    EXPECT_EQ(colours, c.Colours) << ViewWord(c.View);
    // Two calls per colour, one for each half of the axis.
    EXPECT_EQ(context.Calls.size(), 2 * c.Colours.size());
  }
  TRecordingContext context;
  grid.AxisLines().SetView(TViewType::zeaThreeDView);
  grid.AxisLines().Render(context);
  // The 3D calls come in pairs for X, Y and Z, each pair starting with its positive half.
  EXPECT_EQ(context.Calls[0].End, TPoint3D(500, 0, 0));
  EXPECT_EQ(context.Calls[2].End, TPoint3D(0, -300, 0));
  EXPECT_EQ(context.Calls[4].End, TPoint3D(0, 0, 100));
}

TEST(ZoneEdges, TheSwitchReachesTheZoneShape) {
  TDummy zone;
  auto* holder = zone.AddObject(std::make_unique<TDummy>());
  auto* shape = holder->AddObject(std::make_unique<TZeExtrudedShape3D>());
  // The shape sits one level down, inside a holder dummy, and is still reached; the call returns
  // true when it found a shape.
  EXPECT_TRUE(ApplyZoneEdges(zone, false));
  EXPECT_FALSE(shape->ShowEdges);
  EXPECT_TRUE(ApplyZoneEdges(zone, true));
  EXPECT_TRUE(shape->ShowEdges);
  TDummy empty;
  // With no shape beneath, the switch reports false.
  EXPECT_FALSE(ApplyZoneEdges(empty, false));
}

}  // namespace
}  // namespace lumira
