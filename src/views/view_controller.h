#pragma once
// TViewController: the views and cameras of the viewport, without any
// widget. It drives the camera rig and keeps the state of the controls
// that show it (the zoom box and its carrier track bar, the two pan scroll
// bars, the camera X and Y read-outs, the view buttons, the offset box,
// the rotate button), which the window mirrors. What lies outside the views
// is the host's (IViewHost).
//
// Zoom model: ZoomOut is the figure the zoom box shows negated; the current
// camera sits at Z = -ZoomOut / PerspectiveCoeff with PerspectiveCoeff =
// angle of view / 45. A camera never goes farther than 430 units (3D view)
// or 998 units (the others) from its target; the angle of view widens
// instead, and narrows again, step by step, when zooming back in.

#include <string>

#include "views/camera_rig.h"
#include "views/view_setup.h"
#include "views/zoom_rules.h"

namespace lumira {

class TVenueGrid;

// A value with a range, as a spin box, track bar or scroll bar keeps it.
struct TRangedValue {
  double Value = 0.0;
  double Min = 0.0;
  double Max = 0.0;
  // Spin step (zoom box) or page size (scroll bars).
  double Step = 0.0;
  double Clamp(double v) const { return v < Min ? Min : (v > Max ? Max : v); }
};

// What the views ask of the window that shows them.
class IViewHost {
public:
  virtual ~IViewHost() = default;
  // The project's ViewType follows every view action.
  virtual void ViewTypeChanged(TViewType view) = 0;
  // The viewport shows another camera.
  virtual void CameraChanged(TCamera& camera) = 0;
  // After a view switch: the window enables the draw-surface action,
  // updates the render button and moves a pending mouse insertion to the
  // input plane of the new view.
  virtual void ViewSwitched(TViewType view) = 0;
  // The zoom changed: the ruler thickness follows it.
  virtual void ZoomChanged(double zoomOut) = 0;
  // The mouse-down ray is re-aimed at the selection centre (a paste in
  // progress follows the zoom).
  virtual void AimRayAtSelection() = 0;
  // A paste follows the mouse: the zoom box's changes run nothing.
  virtual bool Pasting() const = 0;
  // A pan bar moved the camera: the ruler read-out is hidden.
  virtual void CameraPanned() = 0;
  // The venue size changed: the physical space takes it.
  virtual void VenueSizeChanged(const TVenueSize& venue) = 0;
  // A new venue length asks for a calculation.
  virtual void RenderRequest() = 0;
  // The viewport and the controls that mirror the views redraw.
  virtual void Repaint() = 0;
  // Lines for the developer memo.
  virtual void DebugText(const std::string& text) = 0;
};

enum class TNudgeKey : uint8_t { Left, Right, Up, Down };

class TViewController {
public:
  // The rig, and the grid and axis texts when there are any (may be null),
  // must outlive the controller. The view starts as the 3D view.
  TViewController(TCameraRig& rig, TVenueGrid* grid, const TVenueSize& venue);
  TViewController(const TViewController&) = delete;
  TViewController& operator=(const TViewController&) = delete;

  // The window that shows the views; set before the first view action.
  void SetHost(IViewHost& host) { host_ = &host; }
  // The three input planes; each view shows one of them (null: none).
  void SetInputPlanes(TControl3D* side, TControl3D* top, TControl3D* front);

  // --- views --------------------------------------------------------------
  void ThreeDviewActionExecute() { SwitchView(TViewType::zeaThreeDView); }
  void TopViewActionExecute() { SwitchView(TViewType::zeaTopView); }
  void SideViewActionExecute() { SwitchView(TViewType::zeaSideView); }
  void FrontViewActionExecute() { SwitchView(TViewType::zeaFrontView); }
  void SwitchView(TViewType view);

  TViewType ViewType() const { return view_; }
  const TViewSetup& Setup() const { return ViewSetup(view_); }
  TRigCamera CurrentCameraId() const { return Setup().Camera; }
  TCamera& CurrentCamera() const { return rig_.Camera(CurrentCameraId()); }
  // Where the current camera stands in the scene.
  TPoint3D CameraAbsolutePosition() const { return CurrentCamera().LocalToAbsolute({0, 0, 0}); }
  TCameraRig& Rig() const { return rig_; }
  // The view button (and menu item) of `view` is pressed (checked).
  bool ViewButtonPressed(TViewType view) const { return view == view_; }
  const TPoint3D& MoveMask() const { return Setup().MoveMask; }
  const TMatrix3D& RotationViewMatrix() const { return Setup().RotationViewMatrix; }
  const TMatrix3D& InputRotMatrix() const { return Setup().InputRotMatrix; }
  TInputPlane VisibleInputPlane() const { return Setup().VisibleInputPlane; }
  TOffsetBox OffsetBoxShown() const { return Setup().OffsetBox; }
  bool CamRotEnabled() const { return Setup().CamRotEnabled; }

  // --- zoom ---------------------------------------------------------------
  double ZoomOut() const { return zoomOut_; }
  // The zoom's size factor for what keeps its size on screen (markers,
  // ruler lines, the outline's points): ZoomOut / 700.
  double CoefMultZoom() const { return zoomOut_ / 700.0; }
  double PreviousZoomOut() const { return previousZoomOut_; }
  double PerspectiveCoeff() const { return perspectiveCoeff_; }
  double OffsetCamX() const { return offsetCamX_; }
  double OffsetCamY() const { return offsetCamY_; }
  const TRangedValue& ZoomSpinBox() const { return zoomBox_; }
  const TRangedValue& CamZTrackBar() const { return trackBar_; }

  // The zoom box took a value (typed, spun or written by code); clamped to
  // its range; runs the zoom chain when the value changed.
  void SetZoomSpinBoxValue(double value);
  // The track bar took a value; clamped; runs CamZTrackBarChange when it
  // changed.
  void SetCamZTrackBarValue(double value);
  void CheckValidAngleOfView();
  void CheckMinimumZoom();
  // The current camera's angle of view (developer tuning); the
  // perspective coefficient follows. The camera keeps its place until the
  // zoom chain runs again (RunCamZTrackBarChange).
  void SetCurrentAngleOfView(double degrees);
  void RunCamZTrackBarChange() { CamZTrackBarChange(); }

  // --- pan ----------------------------------------------------------------
  const TRangedValue& CamXScrollBar() const { return scrollX_; }
  const TRangedValue& CamYScrollBar() const { return scrollY_; }
  // Camera X and Y read-outs.
  double XNumBox() const { return xNum_; }
  double YNumBox() const { return yNum_; }
  // Clamped to the bar's range; moves the current camera when it changed.
  void SetCamXScrollBarValue(double value);
  void SetCamYScrollBarValue(double value);
  void UpdateScrollBarRanges();
  // The pan bars, the read-outs and the zoom box take the camera's place
  // and distance; only for the camera shown (others have no controls).
  void SyncCameraControls(TRigCamera camera);
  // Places a camera's X and Y; the controls follow when it is the camera
  // shown.
  void SetCameraPan(TRigCamera camera, double x, double y);
  void ResetCameraPosition(TRigCamera camera);

  // The viewport took a new size: remembered (Canvas3DOldX, Canvas3DOldY)
  // and the camera read-outs refreshed. The window keeps its screenshot
  // button in the corner.
  void Viewport3D1Resized(double width, double height);
  double Canvas3DOldX() const { return canvasOldX_; }
  double Canvas3DOldY() const { return canvasOldY_; }

  // --- framing --------------------------------------------------------------
  // Frames the selection when there is one (its bounds), otherwise resets the
  // current camera.
  void ZoomToObjectBClick(const TBoundingBox* selection);
  void ZoomToSelection(const TBoundingBox& bounds);
  void ZoomToArray(const TBoundingBox& bounds);
  void ZoomToObj3D(const TBoundingBox& bounds);
  // The camera target: the origin ("Axis 0,0,0", the start) or the centre
  // of the selection.
  bool CenterOnSelection() const { return centerOnSelection_; }
  void SetCenterOnSelection(bool value) { centerOnSelection_ = value; }
  // Every camera dummy to the origin, or to `selectionCentre` with each
  // camera panned to (0, 0), as the camera target says.
  void CenterCamerasOnSelection(const TPoint3D& selectionCentre);
  // Arrow keys: orbit in the 3D view, pan in the others.
  void NudgeViewByArrowKey(TNudgeKey key);

  // --- venue ----------------------------------------------------------------
  const TVenueSize& Venue() const { return venue_; }
  // Integers in metres, clamped to 2..2000; nothing happens when the value
  // is unchanged (False).
  bool RecalculateVenueLength(int newLength);
  bool RecalculateVenueHeight(int newHeight);
  bool RecalculateVenueWidth(int newWidth);

private:
  void RunZoomSpinBoxChange();
  void CamZTrackBarChange();
  // Ends every framing: the zoom box takes -ZoomOut (running the chain), then
  // the camera sits at the box's distance.
  void ApplyZoomOut();
  void SetCurrentCameraZ(double z);
  void SetOrbit(float angle);
  void ShowInputPlanes();
  void BarsFollowCamera();
  void RefreshGrid();
  void Repaint();

  TCameraRig& rig_;
  TVenueGrid* grid_;
  TVenueSize venue_;
  IViewHost* host_ = nullptr;
  TControl3D* inputPlanes_[3] = {nullptr, nullptr, nullptr};

  TViewType view_ = TViewType::zeaThreeDView;
  double zoomOut_ = 5.0;
  double previousZoomOut_ = 5.0;
  double perspectiveCoeff_ = 1.0;
  double offsetCamX_ = 0.0;
  double offsetCamY_ = 0.0;
  bool centerOnSelection_ = false;
  TRangedValue zoomBox_{-5.0, -700.0, 700.0, 1.0};
  TRangedValue trackBar_{-5.0, -700.0, 700.0, 0.0};
  TRangedValue scrollX_;
  TRangedValue scrollY_;
  double xNum_ = 0.0;
  double yNum_ = 0.0;
  double canvasOldX_ = 0.0;
  double canvasOldY_ = 0.0;
};

}  // namespace lumira
