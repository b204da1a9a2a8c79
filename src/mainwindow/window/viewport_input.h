#pragma once
// TViewportInput: the viewport's own mouse handlers (events on empty space
// and those the input planes pass on), the input planes' handlers, the
// placement tools and the view cursors. It drives the cameras through
// TCameraNavigation; the selection, the paste and the pop-up menu are
// reached through the hooks, which the window binds as those parts exist.
//
// An input plane under the pointer looks behind itself for the nearest
// visible zone surface or single cabinet mesh along the ray, so that a
// placed object lands on it; the press then counts as one on empty space.
//
// The view cursors are the viewport's and the three input planes', always
// set together.

#include <functional>
#include <vector>

#include "views/camera_navigation.h"
#include "views/left_mouse_mode.h"
#include "platform/scene3d/mouse_dispatch.h"
#include "viewport_tools/hit_test_switches.h"
#include "viewport_tools/placement_tools.h"

namespace lumira {

class TViewport3D;

struct TViewportInputHooks {
  // A paste follows the mouse: presses and the wheel do nothing.
  std::function<bool()> Pasting;
  // The nodes an input plane looks behind, in order: every zone's surface,
  // then every single cabinet's mesh.
  std::function<std::vector<TControl3D*>()> PickCandidates;
  // A right press outside a placement: the global pop-up at the mouse.
  std::function<void()> PopupGlobalMenu;
  // The mouse moved a camera: the zoom and pan controls follow.
  std::function<void()> CameraMoved;
  // The zones and single cabinets take the mouse again.
  std::function<void()> ObjectsTakeMouse;
  // The left button's tool changed: the tool buttons follow.
  std::function<void(TLeftMouseMode)> ModeChanged;
  // Every press: the highlight goes.
  std::function<void()> HighLightOFF;
  // A press on empty space outside a paste: the press state is cleared and
  // a plain left press (no tool, no Shift or Ctrl) empties the selection.
  std::function<void(bool unselectAll)> PressedEmptySpace;
  // Every move over an input plane: a paste's copies follow the ray.
  std::function<void(const TSceneRay&)> TrackPastePosition;
  // Every release: the selection's refresh.
  std::function<void(TShiftState)> Released;
};

// The rubber band and the ruler, bound by the window's measuring tools.
struct TAreaRulerHooks {
  // A press on empty space: starts a band (true: the press ends there).
  std::function<bool(TShiftState, float x, float y)> IfSelectingArea;
  std::function<void(TShiftState, float x, float y)> SelectAreaOnMouseMove;
  // The release in ruler mode.
  std::function<void()> RulerMouseUp;
  std::function<void()> EndSelectingArea;
};

class TViewportInput {
public:
  TViewportInput(TViewport3D& viewport, TViewController& views);
  TViewportInput(const TViewportInput&) = delete;
  TViewportInput& operator=(const TViewportInput&) = delete;

  void SetHooks(TViewportInputHooks hooks) { hooks_ = std::move(hooks); }
  void SetAreaRulerHooks(TAreaRulerHooks hooks) { areaRuler_ = std::move(hooks); }
  // Binds the planes' handlers.
  void SetInputPlanes(const TInputPlanes& planes);
  const TInputPlanes& InputPlanes() const { return planes_; }
  TPlacementTools& Placement() { return placement_; }

  TLeftMouseMode LeftMouseMode() const { return leftMouseMode_; }
  void SetLeftMouseMode(TLeftMouseMode mode);
  // The left button's tools: selecting, rotating or panning the view. Each
  // ends a placement and lets the zones and cabinets take the mouse.
  void DefaultMouseActionExecute() { ChooseTool(TLeftMouseMode::lmmDefault); }
  void CamRotBClick() { ChooseTool(TLeftMouseMode::lmmCamRotation); }
  void CamPanBClick() { ChooseTool(TLeftMouseMode::lmmCamPan); }
  // The ruler: as the others, and no input plane takes the mouse.
  void RulerBClick();
  TCameraNavigation& Navigation() { return navigation_; }

  void ViewportMouseDown(TMouseButton button, TShiftState shift, float x, float y);
  void ViewportMouseMove(TShiftState shift, float x, float y);
  void ViewportMouseUp(TMouseButton button, TShiftState shift, float x, float y);
  void ViewportMouseWheel(TShiftState shift, int wheelDelta);
  // Orbit and pan for a move over anything; every object's move handler
  // calls it too.
  void CameraMouseMove(TShiftState shift, float x, float y);
  void SetViewCursors(TCursor cursor);
  // The cursor over an object that is moved over (SetCursorForShift).
  void SetCursorForShift(TControl3D& control, TShiftState shift);
  // The ray through a window point at the camera's distance from the
  // scene's origin, masked for the view.
  TPoint3D GetPosition3DFromMouse(float x, float y);

  // The input planes' handlers.
  void InputMouseDown(TControl3D& plane, TMouseButton button, TShiftState shift, float x, float y,
                      const TVector3D& rayPos, const TVector3D& rayDir);
  void InputMouseMove(TControl3D& plane, TShiftState shift, float x, float y, const TVector3D& rayPos,
                      const TVector3D& rayDir);

private:
  bool Placing() const { return placement_.IsInsertigInViewPort3D(); }
  // The node the placement routines work on: the nearest zone or cabinet
  // behind the plane, else the plane; with the ray in its coordinates.
  TControl3D& BehindPlane(TControl3D& plane, TVector3D& rayPos, TVector3D& rayDir) const;
  bool Pasting() const { return hooks_.Pasting && hooks_.Pasting(); }
  void ChooseTool(TLeftMouseMode mode);

  TViewport3D& viewport_;
  TViewController& views_;
  TCameraNavigation navigation_;
  TViewportInputHooks hooks_;
  TAreaRulerHooks areaRuler_;
  TInputPlanes planes_;
  TPlacementTools placement_;
  TLeftMouseMode leftMouseMode_ = TLeftMouseMode::lmmDefault;
};

}  // namespace lumira
