// The ruler on the "Demo Hall" floor in the top view, driven by the mouse
// at the pixels where the floor shows: it reads the floor's length and
// width edge to edge, every part of it as far as the pointer went on the
// floor, and no height difference on the flat zone.

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>

#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_measure_tools.h"
#include "mainwindow/window/main_project.h"
#include "model/mapping_zone.h"
#include "model/zone_object.h"
#include "projectio/project_commands.h"
#include "scene/ze_extruded_shape3d.h"
#include "support_qt/demo_window_fixture.h"
#include "support_qt/widget_input.h"
#include "viewport/viewport3d.h"
#include "viewport_tools/ruler_tool.h"

namespace lumira {
namespace {

using test::DemoWindowTest;

class RulerWindowTest : public DemoWindowTest {
protected:
  void SetUp() override {
    DemoWindowTest::SetUp();
    ASSERT_TRUE(form->ProjectFiles().Commands().OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
    // The size a first start gives the window, the floor about 420 pixels
    // wide as a user sees it there.
    form->resize(1000, 700);
    // The shortcut list closed, so the floor shows whole.
    form->Actions().Find("ShortCutsItem")->trigger();
    form->Actions().Find("TopViewAction")->trigger();
    form->findChild<QDoubleSpinBox*>("ZoomSpinBox")->setValue(-35);
    QApplication::processEvents();
    TZeExtrudedShape3D* shape = ZoneShape(*form->AcousticProject().MappingZones[0]);
    ASSERT_NE(shape, nullptr);
    // The drawn floor: its front face, from one corner to the other.
    const TBoundingBox face = shape->FrontMesh().BoundingBox();
    floor_ = TBoundingBox().Include(shape->LocalToAbsolute(face.Min)).Include(shape->LocalToAbsolute(face.Max));
    const TPoint3D a = Viewport().WorldToScreen(floor_.Min);
    const TPoint3D b = Viewport().WorldToScreen(floor_.Max);
    left_ = std::min(a.X, b.X), right_ = std::max(a.X, b.X);
    top_ = std::min(a.Y, b.Y), bottom_ = std::max(a.Y, b.Y);
    ASSERT_GT(left_, 0);
    ASSERT_LT(right_, Viewport().width());
    ASSERT_GT(top_, 0);
    ASSERT_LT(bottom_, Viewport().height());
    form->findChild<QToolButton*>("RulerB")->click();
  }

  TViewport3D& Viewport() { return form->Viewport3D1(); }
  // The first and the last pixel on the floor, as a mouse gives them.
  static double First(double from) { return std::ceil(from); }
  static double Last(double to) { return std::floor(to); }
  // Pressed at `from`, moved to `to`: the ruler's first point and the one
  // under the pointer.
  std::pair<TPoint3D, TPoint3D> Measure(QPointF from, QPointF to) {
    test::LeftClick(Viewport(), from);
    test::SendMouse(Viewport(), QEvent::MouseMove, to, Qt::NoButton, Qt::NoButton);
    const TRulerTool& ruler = form->MeasureTools().Ruler();
    EXPECT_TRUE(ruler.LabelsShown());
    return {ruler.RulerPoint1_3D(), ruler.RulerPointMove_3D()};
  }

  static constexpr double kLength = 26, kWidth = 24;  // the floor, metres
  TBoundingBox floor_;  // in the scene
  double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

TEST_F(RulerWindowTest, AcrossTheFloorItReadsItsLengthAndWidthAndNoHeight) {
  ASSERT_NEAR(floor_.Width(), kLength, 1e-4);
  ASSERT_NEAR(floor_.Depth(), kWidth, 1e-4);
  const double metresPerPixel = kLength / (right_ - left_);
  const double middleY = (top_ + bottom_) / 2, middleX = (left_ + right_) / 2;
  // Edge to edge along the length (the scene's X), east to west so that
  // the read-out stands inside the view: each end within a pixel of its
  // edge, on the floor's plane.
  const auto [east, west] = Measure({Last(right_), middleY}, {First(left_), middleY});
  EXPECT_NEAR(west.X, floor_.Min.X, metresPerPixel);
  EXPECT_NEAR(east.X, floor_.Max.X, metresPerPixel);
  EXPECT_NEAR(std::abs(east.X - west.X), kLength, 2 * metresPerPixel);
  EXPECT_NEAR(east.Z - west.Z, 0, 1e-4);  // the user's dY
  for (const TPoint3D& p : {west, east}) EXPECT_NEAR(p.Y, floor_.Min.Y, 1e-4);  // dZ 0: the zone is flat
  test::Screenshot(*form, "ruler_across_the_floor.png");
  // Edge to edge along the width (the scene's Z).
  const auto [north, south] = Measure({middleX, First(top_)}, {middleX, Last(bottom_)});
  const double depthPerPixel = kWidth / (bottom_ - top_);
  EXPECT_NEAR(std::max(north.Z, south.Z), floor_.Max.Z, depthPerPixel);
  EXPECT_NEAR(std::min(north.Z, south.Z), floor_.Min.Z, depthPerPixel);
  EXPECT_NEAR(south.Y - north.Y, 0, 1e-4);

  // Any part reads as far as the pointer went on the floor: the top view
  // looks straight down, so pixels and metres on the floor are in
  // proportion.
  for (const double part : {0.2, 0.4, 0.75}) {
    SCOPED_TRACE(part);
    const QPointF from(First(left_) + 10, middleY), to(from.x() + std::round(part * (right_ - left_)), middleY);
    const auto [first, moved] = Measure(from, to);
    EXPECT_NEAR(moved.X - first.X, (to.x() - from.x()) * metresPerPixel, 1e-3 * kLength);
    EXPECT_NEAR(moved.Y - first.Y, 0, 1e-4);
  }
}

}  // namespace
}  // namespace lumira
