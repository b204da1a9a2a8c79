/*
 * Routes the mouse events from the viewport and from the input planes to the camera navigation,
 * the placement tools, the rubber band and ruler, and the host. The constructor binds the
 * viewport's mouse dispatch to the Viewport* handlers. SetInputPlanes binds each plane to the
 * Input* handlers, which first find the node behind the plane and then run the same Viewport*
 * handlers. host_ is used without a null check, so SetHost must come before any event. areaRuler_
 * may be null and is checked at every use.
 */
#include "mainwindow/window/viewport_input.h"

#include "viewport/viewport3d.h"
#include "viewport_tools/mouse_ray.h"
#include "viewport_tools/nearest_pick.h"
#include "viewport_tools/outline_drawing.h"

namespace lumira {

// The lambdas capture this, so the dispatch must not fire after this object is destroyed.
TViewportInput::TViewportInput(TViewport3D& viewport, TViewController& views)
    : viewport_(viewport), views_(views), navigation_(views) {
  TMouseDispatch& mouse = viewport_.Mouse();
  mouse.OnMouseDown = [this](TMouseButton b, TShiftState s, float x, float y) { ViewportMouseDown(b, s, x, y); };
  mouse.OnMouseMove = [this](TShiftState s, float x, float y) { ViewportMouseMove(s, x, y); };
  mouse.OnMouseUp = [this](TMouseButton b, TShiftState s, float x, float y) { ViewportMouseUp(b, s, x, y); };
  mouse.OnMouseWheel = [this](TShiftState s, int delta) { ViewportMouseWheel(s, delta); };
}

void TViewportInput::SetLeftMouseMode(TLeftMouseMode mode) {
  leftMouseMode_ = mode;
  host_->ModeChanged(mode);
}

// The mode is set first, so the tool buttons show it. Any placement then ends, and the zones and
// cabinets take the mouse again.
void TViewportInput::ChooseTool(TLeftMouseMode mode) {
  SetLeftMouseMode(mode);
  placement_.EndInsertionInViewPort3D();
  host_->ObjectsTakeMouse();
}

void TViewportInput::RulerBClick() {
  ChooseTool(TLeftMouseMode::lmmRuler);
  // This must follow ChooseTool, which has just turned the objects' hit test back on.
  SetInputAxesHitTest(planes_, false);
}

TPoint3D TViewportInput::GetPosition3DFromMouse(float x, float y) {
  TPoint3D pos, dir;
  // ScreenToRay fills pos and dir. The position goes on with a fourth component of 1 and the
  // direction with 0.
  viewport_.ScreenToRay({x, y}, pos, dir);
  return PositionFromMouseRay(TVector3D(pos, 1), TVector3D(dir, 0), viewport_.Camera().AbsolutePosition(),
                              views_.MoveMask());
}

void TViewportInput::SetViewCursors(TCursor cursor) {
  // Planes that are null are skipped; the viewport's own cursor is always set.
  for (TControl3D* plane : {planes_.Side, planes_.Top, planes_.Front})
    if (plane != nullptr) plane->SetCursor(cursor);
  viewport_.SetViewCursor(cursor);
}

void TViewportInput::SetInputPlanes(const TInputPlanes& planes) {
  planes_ = planes;
  for (TControl3D* plane : {planes_.Side, planes_.Top, planes_.Front}) {
    if (plane == nullptr) continue;
    plane->OnMouseDown = [this](TControl3D& sender, TMouseButton b, TShiftState s, float x, float y,
                                const TVector3D& pos, const TVector3D& dir) { InputMouseDown(sender, b, s, x, y, pos, dir); };
    plane->OnMouseMove = [this](TControl3D& sender, TShiftState s, float x, float y, const TVector3D& pos,
                                const TVector3D& dir) { InputMouseMove(sender, s, x, y, pos, dir); };
    // A release on a plane ignores the plane and its ray and is handled as a release on empty
    // space.
    plane->OnMouseUp = [this](TControl3D&, TMouseButton b, TShiftState s, float x, float y, const TVector3D&,
                              const TVector3D&) { ViewportMouseUp(b, s, x, y); };
    plane->OnRender = [this](TControl3D&, TRenderContext& context) {
      // Each frame draws the placement outline with the view's rotation and zoom factor.
      RenderSurfacePoints(context, placement_.Outline(), views_.InputRotMatrix(), views_.CoefMultZoom());
    };
  }
}

// When nothing lies behind the plane, the ray is left unchanged and the plane itself is returned.
// Otherwise the ray is replaced by the hit's ray.
TControl3D& TViewportInput::BehindPlane(TControl3D& plane, TVector3D& rayPos, TVector3D& rayDir) const {
  const std::vector<TControl3D*> candidates = host_->PickCandidates();
  const TNearestHit hit = NearestAlongRay(candidates, SceneRayOf(plane, rayPos, rayDir));
  if (hit.Node == nullptr) return plane;
  rayPos = hit.Ray.Pos;
  rayDir = hit.Ray.Dir;
  return *hit.Node;
}

void TViewportInput::InputMouseDown(TControl3D& plane, TMouseButton button, TShiftState shift, float x, float y,
                                    const TVector3D& rayPos, const TVector3D& rayDir) {
  // Copies, because BehindPlane rewrites them.
  TVector3D pos = rayPos, dir = rayDir;
  TControl3D& sender = BehindPlane(plane, pos, dir);
  // Each placement routine gets the same node and ray.
  placement_.InsertingMicOnMouseDown(sender, button, pos, dir);
  placement_.InsertingCabinetOnMouseDown(sender, button, pos, dir);
  placement_.InsertingOrnamentOnMouseDown(sender, button, pos, dir);
  // On the plane itself the outline point comes after the viewport's own
  // press, behind it before.
  if (&sender != &plane) placement_.InsertingSurfacePointOnMouseDown(sender, button, pos, dir);
  ViewportMouseDown(button, shift, x, y);
  if (&sender == &plane) placement_.InsertingSurfacePointOnMouseDown(sender, button, pos, dir);
}

void TViewportInput::InputMouseMove(TControl3D& plane, TShiftState shift, float x, float y, const TVector3D& rayPos,
                                    const TVector3D& rayDir) {
  TVector3D pos = rayPos, dir = rayDir;
  TControl3D& sender = BehindPlane(plane, pos, dir);
  placement_.InsertingCabinetOnMouseMove(sender, pos, dir);
  placement_.InsertingOrnamentOnMouseMove(sender, pos, dir);
  placement_.InsertingMicOnMouseMove(sender, pos, dir);
  placement_.InsertingSurfacePointOnMouseMove(sender, pos, dir);
  // The paste follows the plane's own ray, not the one behind it.
  host_->TrackPastePosition(SceneRayOf(plane, rayPos, rayDir));
  ViewportMouseMove(shift, x, y);
}

void TViewportInput::SetCursorForShift(TControl3D& control, TShiftState shift) {
  const auto both = [&](TCursor cursor) {
    control.SetCursor(cursor);
    SetViewCursors(cursor);
  };
  // Ctrl takes precedence over Shift, and Shift over Alt. For example, Ctrl+Shift gives
  // crMultiDrag, not crSizeAll.
  if ((shift & TShift::ssCtrl) != 0) both(crMultiDrag);
  else if ((shift & TShift::ssShift) != 0) both(crSizeAll);
  else if ((shift & TShift::ssAlt) != 0) both(crMultiDrag);
  else {
    // With no modifier, the view cursors reset and the object takes the viewport's cursor.
    SetViewCursors(Placing() ? kCursorPlacing : crDefault);
    control.SetCursor(viewport_.ViewCursor());
  }
  if ((shift & TShift::ssMiddle) == 0) return;
  const bool threeD = views_.ViewType() == TViewType::zeaThreeDView;
  // A held middle button overrides the object's cursor. Example: in the top view, or with Shift
  // held, it shows pan; in the 3D view without Shift it shows rotate.
  control.SetCursor((shift & TShift::ssShift) != 0 || !threeD ? kCursorPanView : kCursorRotateView);
}

void TViewportInput::ViewportMouseDown(TMouseButton button, TShiftState shift, float x, float y) {
  // Navigation records the press and the highlight goes even while pasting.
  navigation_.MouseDown(x, y);
  host_->HighLightOFF();
  if (host_->Pasting()) return;
  // True only in the rotate and pan modes.
  const bool tool = leftMouseMode_ == TLeftMouseMode::lmmCamRotation || leftMouseMode_ == TLeftMouseMode::lmmCamPan;
  const bool plain = (shift & (TShift::ssShift | TShift::ssCtrl)) == 0;
  // Example: a Shift+left press gives false, so only the clicked item is cleared and the selection
  // stays.
  host_->PressedEmptySpace(button == TMouseButton::mbLeft && plain && !tool && !Placing());
  if (button == TMouseButton::mbMiddle) SetViewCursors(navigation_.MiddleButtonCursor(shift));
  // A band that starts takes the press: the right-button handling and the repaint are skipped.
  if (areaRuler_ != nullptr && areaRuler_->IfSelectingArea(shift)) return;
  if (button == TMouseButton::mbRight) {
    if (Placing()) {
      placement_.EndInsertionInViewPort3D();
    } else {
      host_->PopupGlobalMenu();
    }
  }
  viewport_.Repaint();
}

void TViewportInput::ViewportMouseMove(TShiftState shift, float x, float y) {
  if (areaRuler_ != nullptr) areaRuler_->SelectAreaOnMouseMove(shift, x, y);
  if (Placing()) SetViewCursors(kCursorPlacing);
  CameraMouseMove(shift, x, y);
  // In the default mode without the middle button, any cursor the navigation set is replaced by
  // the default.
  if (leftMouseMode_ == TLeftMouseMode::lmmDefault && (shift & TShift::ssMiddle) == 0) SetViewCursors(crDefault);
}

void TViewportInput::CameraMouseMove(TShiftState shift, float x, float y) {
  // The size is refreshed before each move, so a resized viewport is taken into account.
  navigation_.SetViewportSize(viewport_.width(), viewport_.height());
  // The cursor changes only when the navigation returns one.
  if (const std::optional<TCursor> cursor = navigation_.CameraMouseMove(shift, x, y, leftMouseMode_, Placing()))
    SetViewCursors(*cursor);
  host_->CameraMoved();
}

void TViewportInput::ViewportMouseUp(TMouseButton, TShiftState, float, float) {
  if (areaRuler_ != nullptr) {
    // The ruler's release runs only in ruler mode, but any band ends in every mode.
    if (leftMouseMode_ == TLeftMouseMode::lmmRuler) areaRuler_->RulerMouseUp();
    areaRuler_->EndSelectingArea();
  }
  SetViewCursors(Placing() ? kCursorPlacing : crDefault);
  host_->Released();
  viewport_.Repaint();
}

void TViewportInput::ViewportMouseWheel(TShiftState shift, int wheelDelta) {
  // While pasting, the wheel neither zooms nor syncs the controls.
  if (host_->Pasting()) return;
  navigation_.SetViewportSize(viewport_.width(), viewport_.height());
  navigation_.MouseWheel(shift, wheelDelta);
  host_->CameraMoved();
}

}  // namespace lumira
