#pragma once
// TViewportInput: the viewport's own mouse handlers (events on empty space
// and those the input planes pass on) and the view cursors. It drives the
// cameras through TCameraNavigation; the placement tools, the selection
// and the pop-up menu are reached through the hooks, which the window binds
// as those parts exist.
//
// The view cursors are the viewport's and the three input planes', always
// set together.

#include <array>
#include <functional>

#include "mainwindow/views/camera_navigation.h"
#include "mainwindow/views/left_mouse_mode.h"

namespace lumira {

class TViewport3D;

struct TViewportInputHooks {
  // A placement tool is active.
  std::function<bool()> Placing;
  // A paste follows the mouse: presses and the wheel do nothing.
  std::function<bool()> Pasting;
  // A right press while placing ends the placement.
  std::function<void()> EndPlacement;
  // A right press otherwise: the global pop-up at the mouse.
  std::function<void()> PopupGlobalMenu;
  // The mouse moved a camera: the zoom and pan controls follow.
  std::function<void()> CameraMoved;
};

class TViewportInput {
public:
  TViewportInput(TViewport3D& viewport, TViewController& views);
  TViewportInput(const TViewportInput&) = delete;
  TViewportInput& operator=(const TViewportInput&) = delete;

  void SetHooks(TViewportInputHooks hooks) { hooks_ = std::move(hooks); }
  void SetInputPlanes(TControl3D* side, TControl3D* top, TControl3D* front) { planes_ = {side, top, front}; }

  TLeftMouseMode LeftMouseMode() const { return leftMouseMode_; }
  void SetLeftMouseMode(TLeftMouseMode mode) { leftMouseMode_ = mode; }
  TCameraNavigation& Navigation() { return navigation_; }

  void ViewportMouseDown(TMouseButton button, TShiftState shift, float x, float y);
  void ViewportMouseMove(TShiftState shift, float x, float y);
  void ViewportMouseUp(TMouseButton button, TShiftState shift, float x, float y);
  void ViewportMouseWheel(TShiftState shift, int wheelDelta);
  // Orbit and pan for a move over anything; every object's move handler
  // calls it too.
  void CameraMouseMove(TShiftState shift, float x, float y);
  void SetViewCursors(TCursor cursor);

private:
  bool Placing() const { return hooks_.Placing && hooks_.Placing(); }
  bool Pasting() const { return hooks_.Pasting && hooks_.Pasting(); }

  TViewport3D& viewport_;
  TViewController& views_;
  TCameraNavigation navigation_;
  TViewportInputHooks hooks_;
  std::array<TControl3D*, 3> planes_{};
  TLeftMouseMode leftMouseMode_ = TLeftMouseMode::lmmDefault;
};

}  // namespace lumira
