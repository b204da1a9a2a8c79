#pragma once
// TViewportInput: the viewport's own mouse handlers (events on empty space
// and those the input planes pass on), the input planes' handlers, the
// placement tools and the view cursors. It drives the cameras through
// TCameraNavigation; the selection, the paste and the pop-up menu are the
// host's (IViewportInputHost), the rubber band and the ruler the measuring
// tools' (IAreaRulerTools).
//
// An input plane under the pointer looks behind itself for the nearest
// visible zone surface or single cabinet mesh along the ray, so that a
// placed object lands on it; the press then counts as one on empty space.
//
// The view cursors are the viewport's and the three input planes', always
// set together.

#include <vector>

#include "views/camera_navigation.h"
#include "views/left_mouse_mode.h"
#include "platform/scene3d/mouse_dispatch.h"
#include "viewport_tools/hit_test_switches.h"
#include "viewport_tools/placement_tools.h"

namespace lumira {

class TViewport3D;

class IViewportInputHost {
public:
  virtual ~IViewportInputHost() = default;
  // A paste follows the mouse: presses and the wheel do nothing.
  virtual bool Pasting() const = 0;
  // The nodes an input plane looks behind, in order: every zone's surface,
  // then every single cabinet's mesh.
  virtual std::vector<TControl3D*> PickCandidates() const = 0;
  // A right press outside a placement: the global pop-up at the mouse.
  virtual void PopupGlobalMenu() = 0;
  // The mouse moved a camera: the zoom and pan controls follow.
  virtual void CameraMoved() = 0;
  // The zones and single cabinets take the mouse again.
  virtual void ObjectsTakeMouse() = 0;
  // The left button's tool changed: the tool buttons follow.
  virtual void ModeChanged(TLeftMouseMode mode) = 0;
  // Every press: the highlight goes.
  virtual void HighLightOFF() = 0;
  // A press on empty space outside a paste: no object is the one clicked,
  // and a plain left press (no tool, no Shift or Ctrl) empties the
  // selection.
  virtual void PressedEmptySpace(bool unselectAll) = 0;
  // Every move over an input plane: a paste's copies follow the ray.
  virtual void TrackPastePosition(const TSceneRay& ray) = 0;
  // Every release: a carried move ends.
  virtual void Released() = 0;
};

// The rubber band and the ruler, as the measuring tools run them.
class IAreaRulerTools {
public:
  virtual ~IAreaRulerTools() = default;
  // A press on empty space: starts a band (true: the press ends there).
  virtual bool IfSelectingArea(TShiftState shift) = 0;
  virtual void SelectAreaOnMouseMove(TShiftState shift, float x, float y) = 0;
  // The release in ruler mode.
  virtual void RulerMouseUp() = 0;
  virtual void EndSelectingArea() = 0;
};

class TViewportInput {
public:
  TViewportInput(TViewport3D& viewport, TViewController& views);
  TViewportInput(const TViewportInput&) = delete;
  TViewportInput& operator=(const TViewportInput&) = delete;

  // The window; set before the first mouse event.
  void SetHost(IViewportInputHost& host) { host_ = &host; }
  // The measuring tools, from their start to their end (null).
  void SetAreaRulerTools(IAreaRulerTools* tools) { areaRuler_ = tools; }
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
  void ChooseTool(TLeftMouseMode mode);

  TViewport3D& viewport_;
  TViewController& views_;
  TCameraNavigation navigation_;
  IViewportInputHost* host_ = nullptr;
  IAreaRulerTools* areaRuler_ = nullptr;
  TInputPlanes planes_;
  TPlacementTools placement_;
  TLeftMouseMode leftMouseMode_ = TLeftMouseMode::lmmDefault;
};

}  // namespace lumira
