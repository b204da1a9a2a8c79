#include "scene/ze_draw_path3d.h"

#include "scene/polygon.h"

namespace lumira {

void TZeDrawPath3D::SetShapePolygon(const TPolygon& value) {
  TPolygon outline = value;
  // An empty drawing becomes the single point (0, 0): no faces.
  outline.push_back(value.empty() ? TPointF(0, 0) : value.front());
  const TPointF centre = GetPolygonBounds(outline).CenterPoint();
  for (TPointF& p : outline) p = p - centre;
  SetOutline(std::move(outline));
  RebuildMesh();
}

}  // namespace lumira
