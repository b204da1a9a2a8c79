/*
 * Turns mouse moves and wheel steps into camera changes. CameraMouseMove records the pointer,
 * picks a cursor, then orbits, pans or does both, depending on the buttons, Shift and the
 * left-button mode. Orbit and Pan measure from theMouseDown_ and then move it to the current
 * point, so each step applies only the motion since the previous one. MouseWheel derives its step
 * from the zoom figure and uses the last move point to shift the view toward the pointer while it
 * changes the zoom box.
 */
#include "views/camera_navigation.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace lumira {
namespace {

constexpr double kOrbitDegreesPerPixel = 0.3;
constexpr double kPanPerPixelAndZoom = 0.00117;
constexpr double kMinPanPerPixel = 0.002;
constexpr double kAltWheelFactor = 5.0;

bool Has(TShiftState shift, TShiftState flag) { return (shift & flag) != 0; }

}  // namespace

double WheelZoomStep(double zoomOut) {
  if (zoomOut > 400.0) return 40.0;
  if (zoomOut > 150.0) return 20.0;
  if (zoomOut > 50.0) return 5.0;
  if (zoomOut > 10.0) return 2.0;
  return 1.0;
}

TCursor TCameraNavigation::MiddleButtonCursor(TShiftState shift) const {
  return ThreeD() && !Has(shift, TShift::ssShift) ? kCursorRotateView : kCursorPanView;
}

std::optional<TCursor> TCameraNavigation::CameraMouseMove(TShiftState shift, float x, float y, TLeftMouseMode mode,
                                                          bool placing) {
  mouseMove_ = {x, y};
  std::optional<TCursor> cursor;
  const bool middle = Has(shift, TShift::ssMiddle);
  const bool left = Has(shift, TShift::ssLeft);
  if (middle) cursor = MiddleButtonCursor(shift);
  // The mode's cursor is assigned after the middle button's, so it overrides it. While placing,
  // neither the mode nor its cursor is set here.
  if (!placing) {
    if (mode == TLeftMouseMode::lmmCamRotation) cursor = kCursorRotateView;
    if (mode == TLeftMouseMode::lmmCamPan) cursor = kCursorPanView;
    if (mode == TLeftMouseMode::lmmRuler) cursor = kCursorRuler;
  }
  const bool shifted = Has(shift, TShift::ssShift);
  // In the 3D view a middle drag with Shift pans rather than orbits. A middle drag combined with a
  // left drag in pan mode both orbits and pans.
  if (ThreeD() && ((middle && !shifted) || (mode == TLeftMouseMode::lmmCamRotation && left))) Orbit(x, y);
  if ((middle && (shifted || !ThreeD())) || (mode == TLeftMouseMode::lmmCamPan && left)) Pan(x, y);
  return cursor;
}

void TCameraNavigation::Orbit(float x, float y) {
  TDummy& dummyX = views_.Rig().Cam3DDummyX();
  TDummy& dummyY = views_.Rig().Cam3DDummyY();
  // Dragging 10 px down lowers dummyX's X turn by 3 degrees; dragging 10 px right raises dummyY's
  // Y turn by 3 degrees.
  dummyX.SetRotationAngleX(
      static_cast<float>(dummyX.RotationAngle().X - (y - theMouseDown_.Y) * kOrbitDegreesPerPixel));
  dummyY.SetRotationAngleY(
      static_cast<float>(dummyY.RotationAngle().Y + (x - theMouseDown_.X) * kOrbitDegreesPerPixel));
  theMouseDown_ = {x, y};
}

void TCameraNavigation::Pan(float x, float y) {
  // At ZoomOut 10 a pixel moves the bar by 0.0117. Below a ZoomOut of about 1.71 the floor of
  // 0.002 per pixel applies.
  const double f = std::max(views_.ZoomOut() * kPanPerPixelAndZoom, kMinPanPerPixel);
  views_.SetCamXScrollBarValue(views_.CamXScrollBar().Value - (x - theMouseDown_.X) * f);
  views_.SetCamYScrollBarValue(views_.CamYScrollBar().Value - (y - theMouseDown_.Y) * f);
  theMouseDown_ = {x, y};
}

void TCameraNavigation::MouseWheel(TShiftState shift, int wheelDelta) {
  const double zoomOut = views_.ZoomOut();
  zoomDeltaJump_ = WheelZoomStep(zoomOut) * (Has(shift, TShift::ssAlt) ? kAltWheelFactor : 1.0);
  // For example, a delta of 120 with a step of 2 gives 240.
  const double product = std::trunc(wheelDelta * zoomDeltaJump_);
  // A step that does not fit 32 bits is refused, never wrapped.
  if (product > std::numeric_limits<int32_t>::max() || product < std::numeric_limits<int32_t>::min()) return;
  const auto steps = static_cast<int32_t>(product);
  // delta = steps × height / 35000; with a viewport 700 high, 240 steps give 4.8.
  const double delta = steps / (35000.0 / height_);
  if (Has(shift, TShift::ssCtrl)) {
    views_.SetCamYScrollBarValue(views_.CamYScrollBar().Value - delta);
    return;
  }
  if (Has(shift, TShift::ssShift)) {
    views_.SetCamXScrollBarValue(views_.CamXScrollBar().Value + delta);
    return;
  }
  // The pointer's offset from the viewport centre, scaled by the step: at the centre there is no
  // shift. With width 800, x 200 and step 2, gx = 200 / 187.5 ≈ 1.07.
  const double gx = (width_ / 2.0 - mouseMove_.X) / (375.0 / zoomDeltaJump_);
  const double gy = (height_ / 2.0 - mouseMove_.Y) / (400.0 / zoomDeltaJump_);
  const TRangedValue& box = views_.ZoomSpinBox();
  // The box shows -ZoomOut: nothing within 0.1 of its limits.
  if (steps > 0 ? box.Max <= -(zoomOut - 0.1) : box.Min >= -(zoomOut + 0.1)) return;
  const double sign = steps > 0 ? -1.0 : 1.0;
  views_.SetCamXScrollBarValue(views_.CamXScrollBar().Value + sign * gx);
  views_.SetCamYScrollBarValue(views_.CamYScrollBar().Value + sign * gy);
  views_.SetZoomSpinBoxValue(box.Value + delta);
}

}  // namespace lumira
