/*
 * Builds and updates the three nested scene nodes that show a listening zone. BuildZoneObject
 * creates the outer dummy, the holder and the shape for the surface type, links the shape to the
 * zone and project, hands the tree to the parent and places it. PlaceZoneObject finds the shape
 * again by child index, then writes position, turns and pivot, and sets the sizes and outline
 * inside one mesh rebuild.
 */
#include "model/zone_object.h"

#include <memory>

#include "model/acoustic_project.h"
#include "model/mapping_zone.h"
#include "platform/scene3d/dummy.h"
#include "scene/ze_draw_path3d.h"
#include "scene/ze_rectangle3d.h"
#include "scene/ze_trapezium3d.h"

namespace lumira {

namespace {

// Turns the shape's frame into the venue's: the outline's Y (the zone's
// depth) along -Z of the scene and the front face's -Z up (-Y).
constexpr float kLayFlat = -90.0f;

// Rectangle and picture zones, and any value not listed, get a rectangle.
std::unique_ptr<TZeExtrudedShape3D> MakeShape(TSurfaceType type) {
  switch (type) {
    case TSurfaceType::zeaTrapezium:
      return std::make_unique<TZeTrapezium3D>();
    case TSurfaceType::zeaPolygon:
      return std::make_unique<TZeDrawPath3D>();
    case TSurfaceType::zeaRectangle:
    case TSurfaceType::zeaPicture:
      break;
  }
  return std::make_unique<TZeRectangle3D>();
}

void ApplyCorner(TZeRectangle3D& shape, TCorner corner, double xRadius, double yRadius, TCornerType type) {
  shape.SetXRadius(corner, static_cast<float>(xRadius));
  shape.SetYRadius(corner, static_cast<float>(yRadius));
  shape.SetCornerType(corner, type);
}

void ApplyRectangle(const TMappingZone& zone, TZeRectangle3D& shape) {
  TCorners corners;
  // Corners start empty and each flag adds one; radii and types are written for all four corners
  // regardless.
  if (zone.CornerTopLeft) corners = corners.With(TCorner::TopLeft);
  if (zone.CornerTopRight) corners = corners.With(TCorner::TopRight);
  if (zone.CornerBotLeft) corners = corners.With(TCorner::BottomLeft);
  if (zone.CornerBotRight) corners = corners.With(TCorner::BottomRight);
  shape.SetCorners(corners);
  ApplyCorner(shape, TCorner::TopLeft, zone.TLXRadius, zone.TLYRadius, zone.TLCornerType);
  ApplyCorner(shape, TCorner::TopRight, zone.TRXRadius, zone.TRYRadius, zone.TRCornerType);
  ApplyCorner(shape, TCorner::BottomLeft, zone.BLXRadius, zone.BLYRadius, zone.BLCornerType);
  ApplyCorner(shape, TCorner::BottomRight, zone.BRXRadius, zone.BRYRadius, zone.BRCornerType);
}

// The outline of the zone's surface type, from the zone's own data.
void ApplyOutline(const TMappingZone& zone, TZeExtrudedShape3D& shape) {
  if (auto* rect = dynamic_cast<TZeRectangle3D*>(&shape)) {
    ApplyRectangle(zone, *rect);
  } else if (auto* trapezium = dynamic_cast<TZeTrapezium3D*>(&shape)) {
    trapezium->SetWidth1(static_cast<float>(zone.TrapezWidth1()));
    trapezium->SetWidth2(static_cast<float>(zone.TrapezWidth2()));
  } else if (auto* path = dynamic_cast<TZeDrawPath3D*>(&shape)) {
    TPolygon outline;
    outline.reserve(zone.PolygonPoints.size());
    // Only X and Y of each point go into the outline; Z is dropped.
    for (const TPoint3D& p : zone.PolygonPoints) outline.push_back({p.X, p.Y});
    path->SetShapePolygon(outline);
  }
}

}  // namespace

TDummy* BuildZoneObject(TAcousticProject& project, TMappingZone& zone, TControl3D& parent) {
  auto outer = std::make_unique<TDummy>(&parent);
  outer->SetTagObject(&zone);
  // The holder is the outer node's first child and the shape the holder's first child, the indices
  // ZoneSurface reads.
  TDummy* holder = outer->AddObject(std::make_unique<TDummy>(outer.get()));
  TZeExtrudedShape3D* shape = holder->AddObject(MakeShape(zone.SurfaceType));
  shape->SetTagObject(&zone);
  shape->SetHitTest(true);
  shape->SetAutoCapture(true);
  // Captures the zone by reference; the map counts as summed only when it is summed and some side
  // is mapped.
  shape->IsMapSummed = [&zone] {
    return zone.MapState() == TCalcState::zeaIsSumed && zone.MappingSides() != TMappingSides::zeaNoSPLMap;
  };
  shape->IsThicknessParriba = [&project] { return project.ZonasCrecenParriba; };
  shape->SetMaterialSource(&zone.MapMaterial);
  shape->SetMaterialFloorSource(&zone.TopFloorMaterial);
  // Attached before placing, since PlaceZoneObject reaches the shape through GraphicalObject, set
  // next.
  TDummy* built = parent.AddObject(std::move(outer));
  zone.GraphicalObject = built;
  PlaceZoneObject(zone);
  return built;
}

TControl3D* ZoneSurface(const TMappingZone& zone) {
  if (zone.GraphicalObject == nullptr) return nullptr;
  TControl3D* holder = zone.GraphicalObject->Child(0);
  return holder != nullptr ? holder->Child(0) : nullptr;
}

TZeExtrudedShape3D* ZoneShape(const TMappingZone& zone) { return dynamic_cast<TZeExtrudedShape3D*>(ZoneSurface(zone)); }

void PlaceZoneObject(TMappingZone& zone) {
  TZeExtrudedShape3D* shape = ZoneShape(zone);
  if (shape == nullptr) return;
  TControl3D& outer = *zone.GraphicalObject;
  TControl3D& holder = *outer.Child(0);
  const TPoint3D angles = zone.RotationAngle();
  const TPoint3D pivot = zone.RotationCenter();

  // YBegin enters negated, e.g. 2 becomes -2 in scene Y.
  outer.SetPosition({static_cast<float>(zone.XBegin()), static_cast<float>(-zone.YBegin()),
                     static_cast<float>(zone.ZBegin())});
  // The negated Y angle matches the engine's Y(-ay) term.
  outer.SetRotationAngle({kLayFlat, -angles.Y, 0});
  holder.SetRotationAngle({angles.X, 0, 0});
  // The shape turns about its rotation centre, which it brings to the
  // holder's origin (the pivot).
  shape->SetRotationCenter(pivot);
  // Shifting by minus the pivot while turning about it puts the pivot at the holder's origin, so
  // all three turns share one centre.
  shape->SetPosition(-pivot);
  shape->SetRotationAngle({0, angles.Z, 0});

  // Without an SPL map the offset is 0; otherwise the height grows by it, e.g. height 1 with level
  // 1.2 gives 2.2.
  const float offset = zone.MappingSides() == TMappingSides::zeaNoSPLMap ? 0.0f : zone.ListenLevel();
  // The size and the outline each built the mesh: an outline of thousands
  // of points was cut into triangles three times.
  shape->RebuildMeshAfter(
      [&] {
        shape->SetListeningOffset(offset);
        shape->SetDimensions({zone.Width(), zone.Height() + offset, zone.Depth()});
        ApplyOutline(zone, *shape);
      },
      zone.MyAcousticProject().Pulse());
}

}  // namespace lumira
