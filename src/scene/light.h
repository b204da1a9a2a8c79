#pragma once
// TLight: a light of the scene, usually a child of a camera so that it
// follows the view. A directional light shines along its local +Z axis; a
// point light shines from its origin in every direction; a spot light
// shines from its origin along +Z within its cut-off angle, fading towards
// the edge by its exponent. Lights draw nothing and are never picked;
// hidden or disabled lights give no light.

#include <cstdint>

#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/control3d.h"

namespace lumira {

enum class TLightType : uint8_t { Directional = 0, Point = 1, Spot = 2 };

class TLight : public TControl3D {
public:
  explicit TLight(TObject* owner = nullptr, TLightType type = TLightType::Directional);
  std::string_view ClassName() const override { return "TLight"; }

  TLightType LightType() const { return type_; }
  void SetLightType(TLightType value);
  TAlphaColor Color() const { return color_; }
  void SetColor(TAlphaColor value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Half the opening of a spot light's cone, in degrees (180: no cone).
  float SpotCutOff() const { return spotCutOff_; }
  void SetSpotCutOff(float degrees);
  float SpotExponent() const { return spotExponent_; }
  void SetSpotExponent(float value);

  // In scene coordinates.
  TPoint3D AbsoluteDirection() const;

protected:
  bool DoRayCastIntersect(const TPoint3D&, const TPoint3D&, TPoint3D&) override { return false; }

private:
  // Sets a property and repaints when it changed.
  template <typename T>
  void Update(T& field, T value);

  TLightType type_;
  TAlphaColor color_ = TAlphaColors::White;
  bool enabled_ = true;
  float spotCutOff_ = 180.0f;
  float spotExponent_ = 100.0f;
};

}  // namespace lumira
