#pragma once
// TCube: a solid box of Width x Height x Depth about its origin, in one
// colour (the ruler's bar).

#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/control3d.h"

namespace lumira {

class TCube : public TControl3D {
public:
  explicit TCube(TAlphaColor color, TObject* owner = nullptr) : TControl3D(owner), color_(color) {}
  std::string_view ClassName() const override { return "TCube"; }
  TAlphaColor Color() const { return color_; }

protected:
  void DoRender(TRenderContext& context) override;

private:
  TAlphaColor color_;
};

}  // namespace lumira
