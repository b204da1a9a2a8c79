/*
 * Drives the camera rig of the four views and keeps the state of the controls that mirror it. A
 * view switch picks a TViewSetup, reads the new camera's distance back into ZoomOut and re-ranges
 * the zoom, pan bars and grid. The zoom box feeds the track bar, whose change places the current
 * camera at -ZoomOut / PerspectiveCoeff and then widens or narrows the angle of view. The framing
 * methods compute a pan and a ZoomOut and end in ApplyZoomOut. After the constructor, methods use
 * host_ without a null check, so SetHost must come first; the constructor calls no host method,
 * and every grid call is guarded.
 */
#include "views/view_controller.h"

#include <algorithm>
#include <sstream>

#include "views/venue_grid.h"

namespace lumira {
namespace {

// Angle of view over 45 degrees: 45° gives 1, 90° gives 2, so a camera at Z = -ZoomOut / Coeff
// shows the same ZoomOut figure whatever its angle.
double Coeff(const TCamera& camera) { return camera.AngleOfView() / 45.0; }

constexpr double kNudgeDegrees = 5.0;
constexpr double kNudgePan = 5.0;

}  // namespace

TViewController::TViewController(TCameraRig& rig, TVenueGrid* grid, const TVenueSize& venue)
    : rig_(rig),
      grid_(grid),
      venue_{ClampVenueMetres(venue.Length), ClampVenueMetres(venue.Width), ClampVenueMetres(venue.Height)} {
  // The 2D cameras start framing the venue, the 3D camera close to its
  // target; the view is the 3D view.
  const double fit = venue_.Length * kZoomFitPerMeter;
  // Only the three 2D cameras are placed here, each at -fit / Coeff of its own angle, so a 2D view
  // shown later already frames the venue length.
  for (TRigCamera c : {TRigCamera::CameraTop, TRigCamera::CameraSide, TRigCamera::CameraFront}) {
    TCamera& camera = rig_.Camera(c);
    camera.SetPositionZ(static_cast<float>(-fit / Coeff(camera)));
  }
  // view_ starts as the 3D view, so this is the 3D camera, placed from the initial ZoomOut of 5: Z
  // = -5 at 45°.
  perspectiveCoeff_ = Coeff(CurrentCamera());
  SetCurrentCameraZ(-zoomOut_ / perspectiveCoeff_);
  CheckValidAngleOfView();
  UpdateScrollBarRanges();
  if (grid_ != nullptr) {
    grid_->ShowGridsFor(Setup());
    grid_->DrawGrid(view_, zoomOut_);
    grid_->ShowAxisNumbersItemClick(view_);
  }
}

void TViewController::SetInputPlanes(TControl3D* side, TControl3D* top, TControl3D* front) {
  inputPlanes_[static_cast<int>(TInputPlane::InputSide)] = side;
  inputPlanes_[static_cast<int>(TInputPlane::InputTop)] = top;
  inputPlanes_[static_cast<int>(TInputPlane::InputFront)] = front;
  ShowInputPlanes();
}

void TViewController::ShowInputPlanes() {
  const int shown = static_cast<int>(Setup().VisibleInputPlane);
  // Only the plane whose index matches the view's VisibleInputPlane is made visible, the others
  // hidden; null slots are skipped.
  for (int i = 0; i < 3; ++i) {
    if (inputPlanes_[i] != nullptr) inputPlanes_[i]->SetVisible(i == shown);
  }
}

// --- views ------------------------------------------------------------------

void TViewController::SwitchView(TViewType view) {
  view_ = view;
  host_->ViewTypeChanged(view);
  const TViewSetup& setup = Setup();
  // The new range must not run the zoom chain: the camera keeps its own
  // distance, read back below.
  zoomBox_.Min = trackBar_.Min = setup.ZoomMin;
  zoomBox_.Max = trackBar_.Max = setup.ZoomMax;
  // Clamping straight into Value, not through the setters, changes the figures without moving the
  // camera; a value outside the new range goes to its nearer end.
  zoomBox_.Value = zoomBox_.Clamp(zoomBox_.Value);
  trackBar_.Value = trackBar_.Clamp(trackBar_.Value);
  if (grid_ != nullptr) grid_->ShowGridsFor(setup);
  ShowInputPlanes();

  TCamera& camera = CurrentCamera();
  host_->CameraChanged(camera);
  perspectiveCoeff_ = Coeff(camera);
  // The inverse of Z = -ZoomOut / Coeff: Z = -200 at 90° (Coeff 2) gives ZoomOut 400.
  zoomOut_ = -perspectiveCoeff_ * camera.Position().Z;
  CheckValidAngleOfView();
  UpdateScrollBarRanges();
  if (grid_ != nullptr) grid_->ShowAxisNumbersItemClick(view);
  // setup.Camera is the current camera, so the sync runs: the zoom box takes Z * Coeff, i.e.
  // -ZoomOut, and the chain runs only if that differs from the box value.
  SyncCameraControls(setup.Camera);
  host_->ViewSwitched(view);
  Repaint();
  // Only the 3D camera's own X tilt is cleared, and its grid redrawn for the new zoom.
  if (view == TViewType::zeaThreeDView) {
    camera.SetRotationAngleX(0.0f);
    if (grid_ != nullptr) grid_->DrawGrid(view_, zoomOut_);
  }
}

// --- zoom -------------------------------------------------------------------

void TViewController::SetCurrentCameraZ(double z) { CurrentCamera().SetPositionZ(static_cast<float>(z)); }

void TViewController::CheckValidAngleOfView() {
  TCamera& camera = CurrentCamera();
  const TAngleOfViewLimit limit = AngleOfViewLimit(view_);
  // One step per call, not a loop: an over-wide angle narrows gradually over several zoom-ins.
  if (camera.AngleOfView() > limit.Limit) camera.SetAngleOfView(camera.AngleOfView() - limit.Step);
  perspectiveCoeff_ = Coeff(camera);
  // The camera is re-placed for the coefficient even when the angle is unchanged, so ZoomOut stays
  // the shown figure.
  SetCurrentCameraZ(-zoomOut_ / perspectiveCoeff_);
  CheckMinimumZoom();
}

void TViewController::SetCurrentAngleOfView(double degrees) {
  TCamera& camera = CurrentCamera();
  camera.SetAngleOfView(static_cast<float>(degrees));
  perspectiveCoeff_ = Coeff(camera);
}

void TViewController::CheckMinimumZoom() {
  TCamera& camera = CurrentCamera();
  if (view_ == TViewType::zeaThreeDView && camera.AngleOfView() >= 80.0f) return;
  // The limit is a distance in front of the target, so it becomes a negative Z; the loop runs
  // while the camera stands behind it.
  const double farthest = -MaxCameraDistance(view_);
  // The angle of view has a ceiling: the loop must end there.
  while (camera.Position().Z < farthest && camera.AngleOfView() < TCamera::kMaxAngleOfView) {
    // Each degree adds 1/45 to the coefficient and pulls the camera in: ZoomOut 540 against a
    // limit of 430 needs Coeff ≥ 1.256, so from 45° the loop stops at 57° (Z ≈ -426.3).
    camera.SetAngleOfView(camera.AngleOfView() + 1.0f);
    perspectiveCoeff_ = Coeff(camera);
    SetCurrentCameraZ(-zoomOut_ / perspectiveCoeff_);
  }
}

void TViewController::SetZoomSpinBoxValue(double value) {
  value = zoomBox_.Clamp(value);
  // An unchanged clamped value runs nothing, so writing the figure the box already shows leaves
  // the camera alone.
  if (value == zoomBox_.Value) return;
  zoomBox_.Value = value;
  RunZoomSpinBoxChange();
}

void TViewController::RunZoomSpinBoxChange() {
  // While pasting, the box keeps its new value but neither the step nor the camera follows it.
  if (host_->Pasting()) return;
  zoomBox_.Step = ZoomSpinIncrement(zoomOut_);
  // The track bar takes the same value, so both controls hold -ZoomOut.
  SetCamZTrackBarValue(zoomBox_.Value);
}

void TViewController::SetCamZTrackBarValue(double value) {
  value = trackBar_.Clamp(value);
  if (value == trackBar_.Value) return;
  trackBar_.Value = value;
  CamZTrackBarChange();
}

void TViewController::CamZTrackBarChange() {
  TCamera& camera = CurrentCamera();
  // A box value of -100 gives ZoomOut 100 and, at 45°, a camera at Z = -100.
  zoomOut_ = -trackBar_.Value;
  SetCurrentCameraZ(-zoomOut_ / perspectiveCoeff_);
  std::ostringstream text;
  text << "ZoomOut : " << zoomOut_ << "\nCamera.Position.Z : " << camera.Position().Z
       << "\nCamera.AngleOfView : " << camera.AngleOfView() << "\nTextGridSpaceMeters : "
       << (grid_ != nullptr ? grid_->TxtGridSpaceMeters() : 0.0);
  host_->DebugText(text.str());
  host_->AimRayAtSelection();
  // A smaller ZoomOut than the last run is a zoom in, which may narrow the angle a step and still
  // checks the distance limit; a zoom out only widens the angle as far as that limit needs.
  if (previousZoomOut_ > zoomOut_) {
    CheckValidAngleOfView();
  } else {
    CheckMinimumZoom();
  }
  if (grid_ != nullptr) {
    grid_->UpdateGridFrequency(zoomOut_);
    grid_->ScaleAxisTexts(zoomOut_);
  }
  host_->ZoomChanged(zoomOut_);
  // Stored last, so the next run compares against this zoom.
  previousZoomOut_ = zoomOut_;
}

void TViewController::ApplyZoomOut() {
  SetZoomSpinBoxValue(-zoomOut_);
  // The camera is placed from the box even when the chain did not run, so a framing that lands on
  // the figure already shown still moves it; a ZoomOut beyond the box range puts the camera at the
  // range end.
  SetCurrentCameraZ(zoomBox_.Value / Coeff(CurrentCamera()));
}

// --- pan --------------------------------------------------------------------

void TViewController::SetCamXScrollBarValue(double value) {
  // Clamped to the range set by UpdateScrollBarRanges; an unchanged value neither moves the camera
  // nor repaints.
  value = scrollX_.Clamp(value);
  if (value == scrollX_.Value) return;
  scrollX_.Value = value;
  CurrentCamera().SetPositionX(static_cast<float>(value));
  xNum_ = value;
  host_->CameraPanned();
  Repaint();
}

void TViewController::SetCamYScrollBarValue(double value) {
  value = scrollY_.Clamp(value);
  if (value == scrollY_.Value) return;
  scrollY_.Value = value;
  CurrentCamera().SetPositionY(static_cast<float>(value));
  yNum_ = value;
  host_->CameraPanned();
  Repaint();
}

void TViewController::UpdateScrollBarRanges() {
  // Ranges depend on view, venue and zoom; each bar spans -Max..Max with a page of PageX or PageY.
  const TScrollRanges r = ScrollBarRanges(view_, venue_, zoomOut_);
  scrollX_.Max = r.MaxX;
  scrollX_.Min = -r.MaxX;
  scrollX_.Step = r.PageX;
  scrollY_.Max = r.MaxY;
  scrollY_.Min = -r.MaxY;
  scrollY_.Step = r.PageY;
  BarsFollowCamera();
}

void TViewController::BarsFollowCamera() {
  // The bars show the camera of the view; one outside the new range is
  // brought back in (never moved to the previous view's place).
  TCamera& camera = CurrentCamera();
  const TPoint3D p = camera.Position();
  const double x = scrollX_.Clamp(p.X);
  const double y = scrollY_.Clamp(p.Y);
  scrollX_.Value = x;
  scrollY_.Value = y;
  xNum_ = x;
  yNum_ = y;
  // Written back only when clamping moved it: X = 80 with MaxX = 50 pulls the camera to 50; Z is
  // kept.
  if (x != p.X || y != p.Y) camera.SetPosition({static_cast<float>(x), static_cast<float>(y), p.Z});
}

void TViewController::SyncCameraControls(TRigCamera which) {
  // The controls belong to the camera shown: following another camera
  // would move the shown one.
  if (which != CurrentCameraId()) return;
  BarsFollowCamera();
  const TCamera& camera = rig_.Camera(which);
  // Z * Coeff is this camera's negated ZoomOut (Z = -200 at 45° gives -200), so the zoom chain
  // takes its distance.
  SetZoomSpinBoxValue(camera.Position().Z * Coeff(camera));
  Repaint();
}

void TViewController::SetCameraPan(TRigCamera which, double x, double y) {
  TCamera& camera = rig_.Camera(which);
  camera.SetPosition({static_cast<float>(x), static_cast<float>(y), camera.Position().Z});
  // Every camera takes the position; only the shown one then goes through the bars, which clamp
  // it.
  if (which != CurrentCameraId()) return;
  SetCamXScrollBarValue(x);
  SetCamYScrollBarValue(y);
  xNum_ = camera.Position().X;
  yNum_ = camera.Position().Y;
}

void TViewController::ResetCameraPosition(TRigCamera which) {
  offsetCamX_ = 0.3;
  offsetCamY_ = 0.1;
  const double fit = venue_.Length * kZoomFitPerMeter;
  TCamera& camera = rig_.Camera(which);
  camera.SetPosition({0.0f, 0.0f, camera.Position().Z});
  if (which == CurrentCameraId()) {
    // The shown camera frames the venue length through the zoom box, so ZoomOut, the controls and
    // the angle checks follow.
    zoomOut_ = fit;
    ApplyZoomOut();
  } else {
    // Another view's camera: only its own framing is reset; the controls
    // stay with the camera shown.
    camera.SetPositionZ(static_cast<float>(-fit / Coeff(camera)));
  }
  // The 3D orbit is reset whichever camera is reset.
  rig_.ResetOrbit();
  UpdateScrollBarRanges();
  SyncCameraControls(which);
}

void TViewController::Viewport3D1Resized(double width, double height) {
  canvasOldX_ = width;
  canvasOldY_ = height;
  xNum_ = CurrentCamera().Position().X;
  yNum_ = CurrentCamera().Position().Y;
}

// --- framing ----------------------------------------------------------------

void TViewController::SetOrbit(float angle) {
  // The same angle turns the Y dummy about Y and the X dummy about X; 0 levels the orbit.
  rig_.Cam3DDummyY().SetRotationAngleY(angle);
  rig_.Cam3DDummyX().SetRotationAngleX(angle);
}

void TViewController::ZoomToObjectBClick(const TBoundingBox* selection) {
  if (selection != nullptr) {
    ZoomToSelection(*selection);
  } else {
    ResetCameraPosition(CurrentCameraId());
  }
}

void TViewController::ZoomToSelection(const TBoundingBox& bounds) {
  const TPoint3D c = bounds.CenterPoint();
  // The larger of width and height sets the distance: 1.2 per unit in the 3D view, 4.3 in the side
  // and top views; the front view uses depth instead.
  const double s = std::max(bounds.Width(), bounds.Height());
  const TRigCamera which = CurrentCameraId();
  double z = 0.0;
  switch (view_) {
    case TViewType::zeaThreeDView:
      if (centerOnSelection_) {
        SetCameraPan(which, 0.0, 0.0);
        // Centred, the pan stays at zero and z ignores the centre: s = 10 gives z = -20.
        z = -8.0 - 1.2 * s;
      } else {
        rig_.Cam3DDummyY().SetPosition({});
        SetCameraPan(which, c.X, c.Y);
        // Otherwise the Y orbit dummy goes to the origin and z steps back from c.Z: c.Z = 2, s =
        // 10 gives z = -18.
        z = c.Z - 1.2 * s - 8.0;
      }
      SetOrbit(0.0f);
      break;
    case TViewType::zeaSideView:
      SetCameraPan(which, centerOnSelection_ ? 0.0 : c.X, centerOnSelection_ ? 0.0 : c.Y);
      z = (centerOnSelection_ ? 0.0 : c.Z) - 4.3 * s - 14.0;
      break;
    case TViewType::zeaTopView:
      // The top camera pans X to X and Y to -Z and stands back from c.Y.
      SetCameraPan(which, centerOnSelection_ ? 0.0 : c.X, centerOnSelection_ ? 0.0 : -c.Z);
      z = (centerOnSelection_ ? 0.0 : c.Y) - 4.3 * s - 14.0;
      break;
    case TViewType::zeaFrontView:
      SetCameraPan(which, centerOnSelection_ ? 0.0 : c.Z, centerOnSelection_ ? 0.0 : c.Y);
      // Depth 1 with c.X = 0 gives z = -123.
      z = (centerOnSelection_ ? 0.0 : -c.X) - 45.0 * bounds.Depth() - 78.0;
      break;
  }
  SetCurrentCameraZ(z);
  // z = -20 at 45° gives ZoomOut 20, which ApplyZoomOut writes into the box as -20.
  zoomOut_ = -CurrentCamera().Position().Z * perspectiveCoeff_;
  ApplyZoomOut();
  UpdateScrollBarRanges();
  SyncCameraControls(which);
}

void TViewController::ZoomToArray(const TBoundingBox& bounds) {
  const TPoint3D c = bounds.CenterPoint();
  const double h = bounds.Height();
  const TRigCamera which = CurrentCameraId();
  switch (view_) {
    case TViewType::zeaThreeDView:
      SetCameraPan(which, c.X, c.Y);
      SetOrbit(TCameraRig::kCam3DDummyAngle);
      break;
    case TViewType::zeaSideView: SetCameraPan(which, c.X, c.Y); break;
    case TViewType::zeaTopView: SetCameraPan(which, c.X, -c.Z); break;
    case TViewType::zeaFrontView: SetCameraPan(which, c.Z, c.Y); break;
  }
  // The top view frames the width, the others the height; a 3 m tall array gives ZoomOut 18 *
  // kZoomFitPerMeter.
  const double size = view_ == TViewType::zeaTopView ? bounds.Width() : h;
  zoomOut_ = 6.0 * size * kZoomFitPerMeter;
  ApplyZoomOut();
}

void TViewController::ZoomToObj3D(const TBoundingBox& bounds) {
  const TPoint3D c = bounds.CenterPoint();
  const double w = bounds.Width();
  const double h = bounds.Height();
  const TRigCamera which = CurrentCameraId();
  switch (view_) {
    case TViewType::zeaThreeDView: {
      SetCameraPan(which, c.X, c.Y);
      // w = 4, h = 2 at c.Z = 0 give z = -8, so ZoomOut = 8 * PerspectiveCoeff.
      const double z = c.Z - 1.5 * std::max(w, h) - 2.0;
      SetCurrentCameraZ(z);
      zoomOut_ = -z * perspectiveCoeff_;
      SetOrbit(0.0f);
      break;
    }
    case TViewType::zeaSideView:
      SetCameraPan(which, c.X, c.Y);
      zoomOut_ = 3.0 * (w + h) * kZoomFitPerMeter;
      break;
    case TViewType::zeaTopView:
      SetCameraPan(which, c.X, -c.Z);
      zoomOut_ = 3.0 * (w + bounds.Depth()) * kZoomFitPerMeter;
      break;
    case TViewType::zeaFrontView:
      SetCameraPan(which, c.Z, c.Y);
      zoomOut_ = 3.0 * (w + h) * kZoomFitPerMeter;
      break;
  }
  ApplyZoomOut();
}

void TViewController::CenterCamerasOnSelection(const TPoint3D& selectionCentre) {
  const TPoint3D target = centerOnSelection_ ? selectionCentre : TPoint3D{};
  for (TRigCamera c : {TRigCamera::Camera3D, TRigCamera::CameraFront, TRigCamera::CameraSide,
                       TRigCamera::CameraTop}) {
    rig_.TargetDummy(c).SetPosition(target);
    // Centering pans every camera to (0, 0); for the shown camera this goes through the bars.
    if (centerOnSelection_) SetCameraPan(c, 0.0, 0.0);
  }
  Repaint();
}

void TViewController::NudgeViewByArrowKey(TNudgeKey key) {
  if (view_ == TViewType::zeaThreeDView) {
    TDummy& y = rig_.Cam3DDummyY();
    TDummy& x = rig_.Cam3DDummyX();
    // Orbit angles change by kNudgeDegrees per key; no limit is applied here.
    const auto turn = [](float angle, double by) { return static_cast<float>(angle + by); };
    switch (key) {
      case TNudgeKey::Left: y.SetRotationAngleY(turn(y.RotationAngle().Y, -kNudgeDegrees)); break;
      case TNudgeKey::Right: y.SetRotationAngleY(turn(y.RotationAngle().Y, kNudgeDegrees)); break;
      case TNudgeKey::Up: x.SetRotationAngleX(turn(x.RotationAngle().X, kNudgeDegrees)); break;
      case TNudgeKey::Down: x.SetRotationAngleX(turn(x.RotationAngle().X, -kNudgeDegrees)); break;
    }
    Repaint();
    return;
  }
  switch (key) {
    // Left raises the bar's X by kNudgePan, Right lowers it; at the bar's end the clamp makes the
    // key do nothing.
    case TNudgeKey::Left: SetCamXScrollBarValue(scrollX_.Value + kNudgePan); break;
    case TNudgeKey::Right: SetCamXScrollBarValue(scrollX_.Value - kNudgePan); break;
    case TNudgeKey::Up: SetCamYScrollBarValue(scrollY_.Value + kNudgePan); break;
    case TNudgeKey::Down: SetCamYScrollBarValue(scrollY_.Value - kNudgePan); break;
  }
}

// --- venue ------------------------------------------------------------------

void TViewController::RefreshGrid() {
  if (grid_ == nullptr) return;
  grid_->DrawGrid(view_, zoomOut_);
  grid_->UpdateGridFrequency(zoomOut_);
  grid_->RefreshAxisTexts(view_, zoomOut_);
}

bool TViewController::RecalculateVenueLength(int newLength) {
  newLength = ClampVenueMetres(newLength);
  // Equal after clamping means no change: nothing is told and false is returned.
  if (newLength == venue_.Length) return false;
  venue_.Length = newLength;
  host_->VenueSizeChanged(venue_);
  if (grid_ != nullptr) grid_->SetVenueLength(newLength, zoomOut_);
  host_->RenderRequest();
  // Only the top and side cameras are reset to frame the new length; each call also resets the 3D
  // orbit.
  ResetCameraPosition(TRigCamera::CameraTop);
  ResetCameraPosition(TRigCamera::CameraSide);
  RefreshGrid();
  return true;
}

bool TViewController::RecalculateVenueHeight(int newHeight) {
  newHeight = ClampVenueMetres(newHeight);
  if (newHeight == venue_.Height) return false;
  venue_.Height = newHeight;
  host_->VenueSizeChanged(venue_);
  if (grid_ != nullptr) grid_->SetVenueHeight(newHeight, zoomOut_);
  host_->ZoomChanged(zoomOut_);
  // Height and width move no camera beyond clamping it into the new pan ranges.
  UpdateScrollBarRanges();
  // The controls show the current camera, whatever view the size came from.
  SyncCameraControls(CurrentCameraId());
  RefreshGrid();
  return true;
}

bool TViewController::RecalculateVenueWidth(int newWidth) {
  newWidth = ClampVenueMetres(newWidth);
  if (newWidth == venue_.Width) return false;
  venue_.Width = newWidth;
  host_->VenueSizeChanged(venue_);
  if (grid_ != nullptr) grid_->SetVenueWidth(newWidth, zoomOut_);
  host_->ZoomChanged(zoomOut_);
  UpdateScrollBarRanges();
  SyncCameraControls(CurrentCameraId());
  RefreshGrid();
  return true;
}

void TViewController::Repaint() {
  host_->Repaint();
}

}  // namespace lumira
