#pragma once
// TZeDrawPath3D: a zone with a free polygon drawn by the user. The outline
// is not rescaled by Width and Height; callers set both to the polygon's
// extent, to which the side walls are fitted.

#include "scene/ze_extruded_shape3d.h"

namespace lumira {

class TZeDrawPath3D : public TZeExtrudedShape3D {
public:
  explicit TZeDrawPath3D(TObject* owner = nullptr) : TZeExtrudedShape3D(owner) {}
  std::string_view ClassName() const override { return "TZeDrawPath3D"; }

  // Stores a closed copy of `value` (its first point appended) moved so
  // that its bounds are centred on the origin, then rebuilds the meshes.
  void SetShapePolygon(const TPolygon& value);
};

}  // namespace lumira
