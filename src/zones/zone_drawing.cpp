#include "zones/zone_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/mapping_zone.h"
#include "scene/axis_colors.h"
#include "scene/cube_drawing.h"
#include "scene/ze_extruded_shape3d.h"
#include "scene/ze_layer.h"
#include "zones/zone_geometry.h"

namespace lumira {
namespace {

constexpr TAlphaColor kTurnXColor = kAcrossColor;
constexpr TAlphaColor kTurnYColor = kVerticalColor;
constexpr TAlphaColor kTurnZColor = kDepthColor;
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

// A line in the frame of `node` (the shape or one of its holders).
void LineIn(TRenderContext& context, const TControl3D& node, const TPoint3D& a, const TPoint3D& b, TAlphaColor color) {
  const TMatrix3D entry = context.CurrentMatrix();
  context.SetMatrix(node.AbsoluteMatrix());
  context.DrawLine(a, b, 1.0f, color);
  context.SetMatrix(entry);
}

// The zone's object carries its turns on three nested nodes, each with the
// pivot at its origin or rotation centre: the outer one the vertical turn
// (its Z is the vertical), the holder the turn about the length (its X),
// the shape the turn about the depth (its Y).
// A trapezium's rise: a vertical line from the listening height over the
// pivot up by the rise, where its tilted length ends (the length's
// projection on the floor away), in the frame of the outer node.
void DrawRise(TRenderContext& context, const TControl3D& outer, const TZeExtrudedShape3D& shape,
              const TMappingZone& zone) {
  if (zone.SurfaceType != TSurfaceType::zeaTrapezium) return;
  const double length = shape.Width();
  const double rise = ClampTrapezHeight(zone.TrapezHeight(), length);
  const auto x = static_cast<float>(std::sqrt(length * length - rise * rise));
  const float level = -zone.ListenLevel();
  LineIn(context, outer, {x, 0, level}, {x, 0, level - static_cast<float>(rise)}, kTurnXColor);
}

void DrawGuide(TRenderContext& context, const TZeExtrudedShape3D& shape, const TMappingZone& zone, TZoneGuide guide) {
  const TControl3D* holder = shape.Parent();
  const TControl3D* outer = holder != nullptr ? holder->Parent() : nullptr;
  const float length = shape.Width(), depth = shape.Height(), thickness = shape.Depth();
  const TPoint3D r = shape.RotationCenter();
  switch (guide) {
    case TZoneGuide::TurnZ:
      LineIn(context, shape, {r.X - 0.01f, depth, r.Z}, {r.X - 0.01f, -depth, r.Z}, kTurnZColor);
      break;
    case TZoneGuide::TurnX:
      if (holder != nullptr) {
        LineIn(context, *holder, {-length / 4, 0, -0.01f}, {5 * length / 4, 0, -0.01f}, kTurnXColor);
      }
      break;
    case TZoneGuide::TurnY:
      if (outer != nullptr) {
        LineIn(context, *outer, {0.005f, 0, -thickness / 2 - 2}, {0.005f, 0, thickness / 2 + 2}, kTurnYColor);
      }
      break;
    case TZoneGuide::TrapezHeight:
      if (outer != nullptr) DrawRise(context, *outer, shape, zone);
      break;
    case TZoneGuide::None: break;
  }
}

}  // namespace

void RenderZone(TRenderContext& context, TZeExtrudedShape3D& shape, const TMappingZone& zone,
                const TZoneDrawing& drawing) {
  const TZeLayer* layer = zone.MyLayer();
  if (layer != nullptr) shape.SetColorSel(layer->Color);
  if (zone.IsObjectSelected()) DrawFilledCube(context, shape.RotationCenter(), kRotationPointSize, kPivotColor, 1.0f);
  if (zone.IsHighLight() && drawing.HighLight != nullptr) {
    if (layer != nullptr) drawing.HighLight->SetDiffuse(layer->Color);
    context.SetDepthLayer(TDepthLayer::Overlay);
    for (const TMeshData* mesh : {&shape.FrontMesh(), &shape.ShaftMesh(), &shape.BackMesh()}) {
      context.DrawTriangles(*mesh, drawing.HighLight, kHighLightOpacity);
    }
    context.SetDepthLayer(TDepthLayer::Scene);
  }
  DrawGuide(context, shape, zone, drawing.Guide);
  if (const std::optional<TPoint3D> vertex = EditedVertex(shape, zone)) {
    const auto size = static_cast<float>(std::max(drawing.CoefMultZoom * 12.0, 0.12));
    DrawFilledCube(context, *vertex, size, kVertexColor, kVertexOpacity);
  }
}

}  // namespace lumira
