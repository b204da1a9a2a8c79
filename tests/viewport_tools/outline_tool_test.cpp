// The outline of a new zone, point by point.
#include "viewport_tools/outline_tool.h"

#include "document/object_bound.h"
#include "platform/headless_dialogs.h"
#include "viewport_tools/outline_drawing.h"

#include <gtest/gtest.h>

namespace lumira {
namespace {

struct Closed {
  int Count = 0;
  std::vector<TPoint3D> Points;
  TPoint3D Rotation;
};

class Outline : public ::testing::Test {
protected:
  Outline() {
    tool.SetFinish([this](const std::vector<TPoint3D>& points, const TPoint3D& rotation) {
      ++closed.Count;
      closed.Points = points;
      closed.Rotation = rotation;
    });
    tool.Start();
  }
  void PressAt(const TPoint3D& p, const std::string& plane = "InputTop") {
    tool.Move(p, 0.0);
    tool.Press(p, nullptr, plane);
  }
  TOutlineTool tool;
  Closed closed;
};

TEST_F(Outline, PointsAreStoredInThePlanesFrameWithTinyHeightsFlattened) {
  PressAt({2, 0.0004f, 3});
  ASSERT_EQ(tool.SurfacePoints().size(), 1u);
  EXPECT_EQ(tool.SurfacePoints()[0], TPoint3D(2, -3, 0));
  PressAt({2, 0.5f, 3});
  EXPECT_EQ(tool.SurfacePoints()[1], TPoint3D(2, -3, 0.5f));
}

TEST_F(Outline, TwoPointsNeverCloseAndThreeCloseOnTheFirst) {
  PressAt({0, 0, 0});
  PressAt({4, 0, 0});
  tool.Move({0, 0, 0}, 0.0);  // back on the first point
  EXPECT_FALSE(tool.IsEndPointSurface());
  PressAt({4, 0, 4});
  // The first point is compared 0.1 above its height: on the floor it lies
  // 0.1 away, within the smallest closing distance (0.12).
  tool.Move({0, 0, 0}, 0.0);
  EXPECT_TRUE(tool.IsEndPointSurface());
  tool.Move({0.5f, 0, 0}, 0.0);
  EXPECT_FALSE(tool.IsEndPointSurface());
  tool.Move({0.5f, 0, 0}, 0.05);  // within 0.05 x 12
  EXPECT_TRUE(tool.IsEndPointSurface());
  EXPECT_TRUE(tool.Press({0.5f, 0, 0}, nullptr, "InputTop"));
  EXPECT_EQ(closed.Count, 1);
  EXPECT_EQ(closed.Points.size(), 3u);
  EXPECT_FALSE(tool.Active());
  EXPECT_TRUE(tool.SurfacePoints().empty());
}

TEST_F(Outline, TheNewZoneTurnsWithThePlaneOrTheZoneUnderThePointer) {
  EXPECT_EQ(PlaneRotation("InputTop"), TPoint3D(0, 0, 0));
  EXPECT_EQ(PlaneRotation("InputSide"), TPoint3D(90, 0, 0));
  EXPECT_EQ(PlaneRotation("InputFront"), TPoint3D(90, 90, 0));
  PressAt({0, 0, 0}, "InputSide");
  EXPECT_EQ(tool.RotationForNewDrawZone(), TPoint3D(90, 0, 0));
  const TPoint3D zone(10, 20, 30);
  tool.Press({1, 0, 0}, &zone, "");
  EXPECT_EQ(tool.RotationForNewDrawZone(), zone);
}

TEST_F(Outline, EndingMakesAZoneOfThreePointsOrMoreOnly) {
  PressAt({0, 0, 0});
  PressAt({1, 0, 0});
  tool.End();
  EXPECT_EQ(closed.Count, 0);
  EXPECT_FALSE(tool.Active());
  tool.Start();
  PressAt({0, 0, 0});
  PressAt({1, 0, 0});
  PressAt({1, 0, 1});
  tool.End();
  EXPECT_EQ(closed.Count, 1);
}

TEST_F(Outline, DrawsLinesAndCubesUpToThePointerOrClosingOnTheFirstPoint) {
  const auto count = [](const TRecordingContext& c, TRecordingContext::TCallKind kind) {
    int n = 0;
    for (const auto& call : c.Calls) n += call.Kind == kind ? 1 : 0;
    return n;
  };
  PressAt({0, 0, 0});
  PressAt({4, 0, 0});
  PressAt({4, 0, 4});
  tool.Move({2, 0, 2}, 0.0);
  TRecordingContext open;
  RenderSurfacePoints(open, tool, TMatrix3D::Identity(), 0.0);
  EXPECT_EQ(count(open, TRecordingContext::TCallKind::Line), 3);       // two sides and the pointer's
  EXPECT_EQ(count(open, TRecordingContext::TCallKind::Triangles), 5);  // both ends of each side, the pointer
  tool.Move({0, 0, 0}, 0.0);
  TRecordingContext closing;
  RenderSurfacePoints(closing, tool, TMatrix3D::Identity(), 0.0);
  ASSERT_EQ(count(closing, TRecordingContext::TCallKind::Line), 3);
  EXPECT_EQ(closing.Calls.back().Kind, TRecordingContext::TCallKind::Line);
  EXPECT_EQ(closing.Calls.back().End, TPoint3D(0, 0, 0));  // back to the first point
  tool.End();
  TRecordingContext ended;
  RenderSurfacePoints(ended, tool, TMatrix3D::Identity(), 0.0);
  EXPECT_TRUE(ended.Calls.empty());
}

// An outline is drawn up to the points a zone may hold: the point past it
// is refused with the count and the bound, and the outline still closes.
TEST_F(Outline, APointPastWhatAZoneMayHoldIsRefused) {
  THeadlessDialogs dialogs;
  TScopedDialogs scoped(dialogs);
  for (int64_t i = 0; i < kMostOutlinePoints; ++i) PressAt({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
  EXPECT_EQ(dialogs.CallCount(), 0u);
  PressAt({500, 0, 500});
  EXPECT_EQ(tool.SurfacePoints().size(), static_cast<std::size_t>(kMostOutlinePoints));
  ASSERT_EQ(dialogs.CallCount(), 1u);
  EXPECT_EQ(dialogs.Calls()[0].text, "5001 outline points are more than the 5000 a zone may hold");
  tool.End();
  EXPECT_EQ(closed.Points.size(), static_cast<std::size_t>(kMostOutlinePoints));
}

}  // namespace
}  // namespace lumira
