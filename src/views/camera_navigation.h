#pragma once
// TCameraNavigation: the cameras driven by the mouse. Orbiting turns the
// 3D camera's two dummies, panning moves the current camera through the
// pan bars, and the wheel zooms toward the pointer through the zoom box
// (or pans with Ctrl or Shift). Orbit and pan advance from the point of
// the last press (or of the last step), which every press resets.

#include <optional>

#include "views/left_mouse_mode.h"
#include "views/view_controller.h"
#include "platform/cursor_service.h"
#include "platform/scene3d/control3d.h"

namespace lumira {

// View cursors of the program: placing, rotating and panning the view,
// measuring.
inline constexpr TCursor kCursorPlacing = 2;
inline constexpr TCursor kCursorRotateView = 3;
inline constexpr TCursor kCursorPanView = 4;
inline constexpr TCursor kCursorRuler = 5;

// The wheel's step multiplier for a zoom figure: 40 beyond 400, 20 beyond
// 150, 5 beyond 50, 2 beyond 10, else 1.
double WheelZoomStep(double zoomOut);

class TCameraNavigation {
public:
  explicit TCameraNavigation(TViewController& views) : views_(views) {}

  void SetViewportSize(double width, double height) {
    width_ = width;
    height_ = height;
  }
  // A press anywhere in the viewport.
  void MouseDown(float x, float y) { theMouseDown_ = {x, y}; }
  // Orbit and pan for a move (CameraMouseMove); gives the view cursor the
  // move asks for, if any.
  std::optional<TCursor> CameraMouseMove(TShiftState shift, float x, float y, TLeftMouseMode mode, bool placing);
  // Zoom toward the pointer, or pan with Ctrl (vertically) or Shift
  // (horizontally). Nothing at the zoom box's limits, nor for a step that
  // does not fit 32 bits.
  void MouseWheel(TShiftState shift, int wheelDelta);
  // The middle button's cursor: rotating in the 3D view without Shift,
  // else panning.
  TCursor MiddleButtonCursor(TShiftState shift) const;

  const TPointF& TheMouseDown() const { return theMouseDown_; }
  const TPointF& MouseMovePoint() const { return mouseMove_; }
  double ZoomDeltaJump() const { return zoomDeltaJump_; }

private:
  bool ThreeD() const { return views_.ViewType() == TViewType::zeaThreeDView; }
  void Orbit(float x, float y);
  void Pan(float x, float y);

  TViewController& views_;
  TPointF theMouseDown_;
  TPointF mouseMove_;
  double zoomDeltaJump_ = 1.0;
  double width_ = 1.0;
  double height_ = 1.0;
};

}  // namespace lumira
