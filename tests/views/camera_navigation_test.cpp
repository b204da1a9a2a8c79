// Orbit, pan and wheel zoom driven by the mouse, checked on the camera rig.
#include "views/camera_navigation.h"

#include <gtest/gtest.h>

#include <climits>

#include "views/recording_view_host.h"
#include "views/viewport_views.h"

namespace lumira {
namespace {

// The middle button alone, as a TShiftState for the navigation calls.
constexpr TShiftState kMiddle = TShift::ssMiddle;

class Navigation : public ::testing::Test {
protected:
  // The host is set before any move so the controller can report to it; a 900 by 700 viewport puts
  // the centre at (450, 350), which the wheel tests rely on.
  Navigation() {
    views.Controller().SetHost(host);
    nav.SetViewportSize(900, 700);
  }
  TViewController& Views() { return views.Controller(); }
  // One press, then a single move; last keeps the cursor that the move asks for, or nullopt.
  void Drag(TShiftState shift, TPointF from, TPointF to, TLeftMouseMode mode = TLeftMouseMode::lmmDefault) {
    nav.MouseDown(from.X, from.Y);
    last = nav.CameraMouseMove(shift, to.X, to.Y, mode, false);
  }
  // ZoomOut set through the zoom box, as the user would.
  void Zoom(double zoomOut) { Views().SetZoomSpinBoxValue(-zoomOut); }

  // Declared before views and nav, which are built from it and from the controller in that order.
  TDummy root;
  test::TRecordingViewHost host;
  TViewportViews views{root, TVenueSize{}};
  TCameraNavigation nav{views.Controller()};
  std::optional<TCursor> last;
};

TEST_F(Navigation, AMiddleDragOrbitsTheThreeDCamera) {
  Drag(kMiddle, {100, 100}, {110, 90});
  // A move of +10 and -10 pixels gives both orbit dummies 333 degrees.
  EXPECT_NEAR(views.Rig().Cam3DDummyX().RotationAngle().X, 333.0f, 1e-4);
  EXPECT_NEAR(views.Rig().Cam3DDummyY().RotationAngle().Y, 333.0f, 1e-4);
  EXPECT_EQ(last, kCursorRotateView);
  // Each step advances from the last one.
  last = nav.CameraMouseMove(kMiddle, 120, 90, TLeftMouseMode::lmmDefault, false);
  // Another 10 pixels in X adds 3 degrees, so the orbit moves 0.3 degree per pixel.
  EXPECT_NEAR(views.Rig().Cam3DDummyY().RotationAngle().Y, 336.0f, 1e-4);
  // The rotate tool orbits with the left button; the top view never orbits.
  Drag(TShift::ssLeft, {0, 0}, {10, 0}, TLeftMouseMode::lmmCamRotation);
  EXPECT_NEAR(views.Rig().Cam3DDummyY().RotationAngle().Y, 339.0f, 1e-4);
  Views().TopViewActionExecute();
  Drag(TShift::ssLeft, {0, 0}, {10, 0}, TLeftMouseMode::lmmCamRotation);
  // Still 339 after the same left drag in the top view.
  EXPECT_NEAR(views.Rig().Cam3DDummyY().RotationAngle().Y, 339.0f, 1e-4);
}

TEST_F(Navigation, TheMiddleButtonPansTheTwoDViewsAndTheThreeDViewWithShift) {
  Views().TopViewActionExecute();
  Zoom(100.0);
  const double x0 = Views().CamXScrollBar().Value;
  Drag(kMiddle, {100, 100}, {120, 100});
  // At ZoomOut 100 a 20-pixel drag to the right moves the scroll bar by 20 x 0.117 = 2.34, to the
  // left.
  EXPECT_NEAR(Views().CamXScrollBar().Value, x0 - 20 * 0.117, 1e-6);
  EXPECT_EQ(last, kCursorPanView);
  // The current camera's X follows the scroll bar.
  EXPECT_NEAR(Views().CurrentCamera().Position().X, Views().CamXScrollBar().Value, 1e-5);

  Views().ThreeDviewActionExecute();
  Zoom(1.0);  // the factor never drops below 0.002
  const double y0 = Views().CamYScrollBar().Value;
  const float orbit = views.Rig().Cam3DDummyY().RotationAngle().Y;
  Drag(kMiddle | TShift::ssShift, {0, 0}, {0, 10});
  // With the factor held at 0.002, a 10-pixel drag moves the bar by 0.02.
  EXPECT_NEAR(Views().CamYScrollBar().Value, y0 - 10 * 0.002, 1e-6);
  // Shift turns the middle drag into a pan, so the orbit does not change.
  EXPECT_EQ(views.Rig().Cam3DDummyY().RotationAngle().Y, orbit);
}

TEST_F(Navigation, TheToolModesShowTheirCursorsUnlessPlacing) {
  EXPECT_EQ(nav.CameraMouseMove(0, 0, 0, TLeftMouseMode::lmmCamPan, false), kCursorPanView);
  EXPECT_EQ(nav.CameraMouseMove(0, 0, 0, TLeftMouseMode::lmmRuler, false), kCursorRuler);
  // While placing, the ruler's cursor is withheld.
  EXPECT_EQ(nav.CameraMouseMove(0, 0, 0, TLeftMouseMode::lmmRuler, true), std::nullopt);
  EXPECT_EQ(nav.CameraMouseMove(0, 0, 0, TLeftMouseMode::lmmDefault, false), std::nullopt);
}

TEST(WheelZoomStep, FollowsTheZoomWithStrictBounds) {
  // At exactly 400 the smaller step applies; only above 400 does it double.
  EXPECT_EQ(WheelZoomStep(400.0), 20.0);
  EXPECT_EQ(WheelZoomStep(400.0001), 40.0);
  EXPECT_EQ(WheelZoomStep(150.0), 5.0);
  EXPECT_EQ(WheelZoomStep(50.0), 2.0);
  EXPECT_EQ(WheelZoomStep(10.0), 1.0);
}

TEST_F(Navigation, TheWheelZoomsTowardThePointer) {
  Zoom(100.0);
  nav.CameraMouseMove(0, 450, 350, TLeftMouseMode::lmmDefault, false);  // the centre
  const double x0 = Views().CamXScrollBar().Value;
  // With the pointer at the centre, zooming in changes ZoomOut from 100 to 88 and leaves the
  // camera where it is.
  nav.MouseWheel(0, 120);
  EXPECT_EQ(nav.ZoomDeltaJump(), 5.0);
  EXPECT_NEAR(Views().ZoomOut(), 88.0, 1e-9);
  EXPECT_EQ(Views().CamXScrollBar().Value, x0);
  // Off centre, zooming in pans toward the pointer: left of the centre
  // moves the camera to the left.
  Views().TopViewActionExecute();
  Zoom(100.0);
  nav.CameraMouseMove(0, 450 - 375, 350, TLeftMouseMode::lmmDefault, false);
  const double top0 = Views().CamXScrollBar().Value;
  // Alt raises the jump to 25; 375 pixels left of the centre, the camera pans 25 left while
  // ZoomOut drops by 60.
  nav.MouseWheel(TShift::ssAlt, 120);
  EXPECT_EQ(nav.ZoomDeltaJump(), 25.0);
  EXPECT_NEAR(Views().CamXScrollBar().Value, top0 - 25.0, 1e-9);
  EXPECT_NEAR(Views().ZoomOut(), 100.0 - 60.0, 1e-9);
}

TEST_F(Navigation, CtrlAndShiftWheelsPanWithoutZooming) {
  Views().TopViewActionExecute();
  Zoom(100.0);
  const double x0 = Views().CamXScrollBar().Value;
  const double y0 = Views().CamYScrollBar().Value;
  nav.MouseWheel(TShift::ssCtrl | TShift::ssShift, 120);  // Ctrl wins
  // Ctrl pans Y by 12 even when Shift is held too; X stays put.
  EXPECT_NEAR(Views().CamYScrollBar().Value, y0 - 12.0, 1e-9);
  EXPECT_EQ(Views().CamXScrollBar().Value, x0);
  nav.MouseWheel(TShift::ssShift, 120);
  // Shift alone pans X by 12 in the other sign, and neither wheel pan zooms.
  EXPECT_NEAR(Views().CamXScrollBar().Value, x0 + 12.0, 1e-9);
  EXPECT_NEAR(Views().ZoomOut(), 100.0, 1e-9);
}

TEST_F(Navigation, AtTheZoomLimitsAndForHugeStepsTheWheelDoesNothing) {
  Zoom(700.0);  // the box at its minimum: zooming out stops
  nav.CameraMouseMove(0, 0, 0, TLeftMouseMode::lmmDefault, false);
  const double x0 = Views().CamXScrollBar().Value;
  // At ZoomOut 700 a wheel-out neither zooms nor pans.
  nav.MouseWheel(0, -120);
  EXPECT_NEAR(Views().ZoomOut(), 700.0, 1e-9);
  EXPECT_EQ(Views().CamXScrollBar().Value, x0);
  nav.MouseWheel(0, INT_MAX);  // 40 x INT_MAX does not fit 32 bits
  EXPECT_NEAR(Views().ZoomOut(), 700.0, 1e-9);
}

}  // namespace
}  // namespace lumira
