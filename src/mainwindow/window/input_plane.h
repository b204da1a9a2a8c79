#pragma once
// TAxis3D: an invisible plane of the viewport. It draws nothing but still
// takes part in hit tests and ray casts, so a press on empty space lands
// on the plane of the current view.

#include "scene/grid3d.h"

namespace lumira {

class TAxis3D final : public TGrid3D {
public:
  using TGrid3D::TGrid3D;
  std::string_view ClassName() const override { return "TAxis3D"; }

protected:
  void DoRender(TRenderContext&) override {}
};

}  // namespace lumira
