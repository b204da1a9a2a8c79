#include "zones/zone_drawing.h"

#include <algorithm>
#include <optional>

#include "model/mapping_zone.h"
#include "scene/cube_drawing.h"
#include "scene/ze_extruded_shape3d.h"
#include "scene/ze_layer.h"

namespace lumira {
namespace {

constexpr TAlphaColor kPivotColor = 0xFFFFFFFFu;
constexpr TAlphaColor kVertexColor = 0xFFFF0000u;
constexpr float kVertexOpacity = 0.9f;
// Half seen through, as the other objects' highlight, so that the map
// under it still shows.
constexpr float kHighLightOpacity = 0.5f;

// The vertex a row is editing, where the shape draws it (its outline is
// the vertices' X and Y, in their order); none when no row edits one.
std::optional<TPoint3D> EditedVertex(const TZeExtrudedShape3D& shape, const TMappingZone& zone) {
  const int id = zone.EditingPointID;
  const TPolygon& outline = shape.Outline();
  if (id < 0 || id >= zone.NPolygonPoints() || static_cast<std::size_t>(id) >= outline.size()) return std::nullopt;
  const TPointF& p = outline[static_cast<std::size_t>(id)];
  return TPoint3D(p.X, p.Y, 0);
}

}  // namespace

void RenderZone(TRenderContext& context, TZeExtrudedShape3D& shape, const TMappingZone& zone,
                TLightMaterialSource& highLight, double coefMultZoom) {
  const TZeLayer* layer = zone.MyLayer();
  if (layer != nullptr) shape.SetColorSel(layer->Color);
  if (zone.IsObjectSelected()) DrawFilledCube(context, shape.RotationCenter(), kRotationPointSize, kPivotColor, 1.0f);
  if (zone.IsHighLight()) {
    if (layer != nullptr) highLight.SetDiffuse(layer->Color);
    for (const TMeshData* mesh : {&shape.FrontMesh(), &shape.ShaftMesh(), &shape.BackMesh()}) {
      context.DrawTriangles(*mesh, &highLight, kHighLightOpacity);
    }
  }
  if (const std::optional<TPoint3D> vertex = EditedVertex(shape, zone)) {
    const auto size = static_cast<float>(std::max(coefMultZoom * 12.0, 0.12));
    DrawFilledCube(context, *vertex, size, kVertexColor, kVertexOpacity);
  }
}

}  // namespace lumira
