/*
 * Holds a light's settings, each setter repainting through Update only on change, and turns the
 * local +Z axis into a scene direction.
 */
#include "scene/light.h"

namespace lumira {

TLight::TLight(TObject* owner, TLightType type) : TControl3D(owner), type_(type) { SetHitTest(false); }

template <typename T>
void TLight::Update(T& field, T value) {
  if (value == field) return;
  field = value;
  Repaint();
}

void TLight::SetLightType(TLightType value) { Update(type_, value); }
void TLight::SetColor(TAlphaColor value) { Update(color_, value); }
void TLight::SetEnabled(bool value) { Update(enabled_, value); }
void TLight::SetSpotCutOff(float degrees) { Update(spotCutOff_, degrees); }
void TLight::SetSpotExponent(float value) { Update(spotExponent_, value); }

TPoint3D TLight::AbsoluteDirection() const {
  // W = 0 makes the transform ignore translation, leaving the rotated axis, which is then made
  // unit length.
  return LocalToAbsoluteDirection(TVector3D(0.0f, 0.0f, 1.0f, 0.0f)).ToPoint3D().Normalize();
}

}  // namespace lumira
