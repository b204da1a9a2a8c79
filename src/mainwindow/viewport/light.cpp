/*
 * A light node in the 3D scene that ignores ray hits; each setter repaints only when the value
 * actually changes.
 */
#include "mainwindow/viewport/light.h"

namespace lumira {

TLight::TLight(TObject* owner, TLightType type) : TControl3D(owner), type_(type) { SetHitTest(false); }

void TLight::SetLightType(TLightType value) {
  if (value == type_) return;
  type_ = value;
  Repaint();
}

void TLight::SetColor(TAlphaColor value) {
  if (value == color_) return;
  color_ = value;
  Repaint();
}

void TLight::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Repaint();
}

TPoint3D TLight::AbsoluteDirection() const {
  // The light points along its local +Z axis; w = 0 keeps translation out, and the result is
  // normalized.
  return LocalToAbsoluteDirection(TVector3D(0.0f, 0.0f, 1.0f, 0.0f)).ToPoint3D().Normalize();
}

}  // namespace lumira
