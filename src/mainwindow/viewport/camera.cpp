/*
 * A camera node in the 3D scene that ignores ray hits; its angle of view is clamped and repaints
 * only when it changes.
 */
#include "mainwindow/viewport/camera.h"

#include <algorithm>

namespace lumira {

TCamera::TCamera(TObject* owner) : TControl3D(owner) { SetHitTest(false); }

void TCamera::SetAngleOfView(float degrees) {
  const float value = std::clamp(degrees, kMinAngleOfView, kMaxAngleOfView);
  if (value == angleOfView_) return;
  angleOfView_ = value;
  Repaint();
}

}  // namespace lumira
