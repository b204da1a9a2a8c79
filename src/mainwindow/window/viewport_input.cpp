#include "mainwindow/window/viewport_input.h"

#include "mainwindow/viewport/viewport3d.h"

namespace lumira {

TViewportInput::TViewportInput(TViewport3D& viewport, TViewController& views)
    : viewport_(viewport), views_(views), navigation_(views) {
  TMouseDispatch& mouse = viewport_.Mouse();
  mouse.OnMouseDown = [this](TMouseButton b, TShiftState s, float x, float y) { ViewportMouseDown(b, s, x, y); };
  mouse.OnMouseMove = [this](TShiftState s, float x, float y) { ViewportMouseMove(s, x, y); };
  mouse.OnMouseUp = [this](TMouseButton b, TShiftState s, float x, float y) { ViewportMouseUp(b, s, x, y); };
  mouse.OnMouseWheel = [this](TShiftState s, int delta) { ViewportMouseWheel(s, delta); };
}

void TViewportInput::SetViewCursors(TCursor cursor) {
  for (TControl3D* plane : planes_)
    if (plane != nullptr) plane->SetCursor(cursor);
  viewport_.SetViewCursor(cursor);
}

void TViewportInput::ViewportMouseDown(TMouseButton button, TShiftState shift, float x, float y) {
  navigation_.MouseDown(x, y);
  if (Pasting()) return;
  if (button == TMouseButton::mbMiddle) SetViewCursors(navigation_.MiddleButtonCursor(shift));
  if (button == TMouseButton::mbRight) {
    if (Placing()) {
      if (hooks_.EndPlacement) hooks_.EndPlacement();
    } else if (hooks_.PopupGlobalMenu) {
      hooks_.PopupGlobalMenu();
    }
  }
  viewport_.update();
}

void TViewportInput::ViewportMouseMove(TShiftState shift, float x, float y) {
  if (Placing()) SetViewCursors(kCursorPlacing);
  CameraMouseMove(shift, x, y);
  if (leftMouseMode_ == TLeftMouseMode::lmmDefault && (shift & TShift::ssMiddle) == 0) SetViewCursors(crDefault);
}

void TViewportInput::CameraMouseMove(TShiftState shift, float x, float y) {
  navigation_.SetViewportSize(viewport_.width(), viewport_.height());
  if (const std::optional<TCursor> cursor = navigation_.CameraMouseMove(shift, x, y, leftMouseMode_, Placing()))
    SetViewCursors(*cursor);
  if (hooks_.CameraMoved) hooks_.CameraMoved();
}

void TViewportInput::ViewportMouseUp(TMouseButton, TShiftState, float, float) {
  SetViewCursors(Placing() ? kCursorPlacing : crDefault);
  viewport_.update();
}

void TViewportInput::ViewportMouseWheel(TShiftState shift, int wheelDelta) {
  if (Pasting()) return;
  navigation_.SetViewportSize(viewport_.width(), viewport_.height());
  navigation_.MouseWheel(shift, wheelDelta);
  if (hooks_.CameraMoved) hooks_.CameraMoved();
}

}  // namespace lumira
