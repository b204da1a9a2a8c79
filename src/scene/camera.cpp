/*
 * Clamps the angle of view, repainting only on a real change, and turns the view frame half round
 * about Y once the camera's local Z is positive.
 */
#include "scene/camera.h"

#include <algorithm>
#include <numbers>

namespace lumira {

TCamera::TCamera(TObject* owner) : TControl3D(owner) { SetHitTest(false); }

void TCamera::SetAngleOfView(float degrees) {
  const float value = std::clamp(degrees, kMinAngleOfView, kMaxAngleOfView);
  if (value == angleOfView_) return;
  angleOfView_ = value;
  Repaint();
}

TMatrix3D TCamera::ViewFrame() const {
  if (Position().Z <= 0.0f) return AbsoluteMatrix();
  return TMatrix3D::CreateRotationY(std::numbers::pi_v<float>) * AbsoluteMatrix();
}

}  // namespace lumira
