// Polygon zones: a drawn outline made into a zone in its own plane, and a
// zone brought in line after one of its vertices was typed.

#include <cmath>

#include "document/commit.h"
#include "document/host_services.h"
#include "document/object_bound.h"
#include "model/acoustic_project.h"
#include "model/zone_object.h"
#include "platform/dialogs.h"
#include "zones/zone_frame_presenter.h"
#include "zones/zone_geometry.h"
#include "zones/zone_host.h"
#include "zones/zones.h"

namespace lumira {

namespace {

constexpr double kDrawnZoneThickness = 0.1;
// Below this the outline's bounds have no area: no zone.
constexpr float kMinDrawnSide = 1e-3f;

}  // namespace

TMappingZone* TZones::FinishDrawnSurface(const std::vector<TPoint3D>& points, const TPoint3D& rotation) {
  if (points.size() <= 2) return nullptr;
  const auto added = static_cast<int64_t>(points.size());
  if (!RoomForOutlinePoints(added) || !RoomFor(context_.Document, {.Objects = 1, .OutlinePoints = added})) {
    return nullptr;
  }
  // The outline is the caller's; the zone takes a copy of its own.
  std::vector<TPoint3D> outline = points;
  TMappingZone* zone = nullptr;
  bool tooLarge = false;
  GeometryEdit([&] {
    const TPolygonPos place = GetPolygonPos(outline, rotation, true);
    if (place.Rect.Width() < kMinDrawnSide || place.Rect.Height() < kMinDrawnSide) return;
    tooLarge = OutgrowsZones(place.Rect);
    if (tooLarge) return;
    TNewZone spec;
    spec.Position = place.Position;
    spec.Rotation = rotation;
    spec.Width = place.Rect.Width();
    spec.Depth = place.Rect.Height();
    spec.Height = kDrawnZoneThickness;
    spec.Type = TSurfaceType::zeaPolygon;
    spec.IsActive = host_.WindowActive();
    spec.Points = std::move(outline);
    zone = CreateMappingZone(spec);
    SelectOnly(*zone);
  });
  if (tooLarge) ShowInformation(ZoneTooLargeMessage(kMaxZoneExtent));
  context_.Host.ShowMemoryInfo();
  return zone;
}

void TZones::ChangePolygonPoints(TMappingZone& zone, int pointID, double x, double y, double z) {
  if (zone.SurfaceType != TSurfaceType::zeaPolygon || zone.PolygonPoints.size() < 2) return;
  const bool known = pointID >= 1 && pointID <= zone.NPolygonPoints();
  const TPoint3D typed{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  std::vector<TPoint3D> plane;
  plane.reserve(zone.PolygonPoints.size());
  for (std::size_t i = 0; i < zone.PolygonPoints.size(); ++i) {
    const TPoint3D& v = known && i == static_cast<std::size_t>(pointID - 1) ? typed : zone.PolygonPoints[i];
    plane.push_back({v.X, v.Y, -v.Z});
  }
  const TPolygonPos place = GetPolygonPos(plane, zone.RotationAngle(), false);
  TZoneFramePresenter* frame = Frame(zone);
  // The vertices of a moved zone lie anywhere: one typed far from them
  // could make a zone whose maps cannot be sized. The rows show the zone as
  // it stays.
  if (OutgrowsZones(place.Rect)) {
    ShowInformation(ZoneTooLargeMessage(kMaxZoneExtent));
    if (frame != nullptr) frame->UpdateZoneValues();
    return;
  }
  std::vector<TPoint3D>& vertices = zone.PolygonPoints;
  if (known) vertices[static_cast<std::size_t>(pointID - 1)] = typed;
  const float offset = zone.MappingSides() == TMappingSides::zeaNoSPLMap ? 0.0f : zone.ListenLevel();
  // The rows follow the turned order before the change shows.
  if (frame != nullptr && place.Reversed) frame->RenumberRowsReversed();
  GeometryEdit([&] {
    Commit(context_.Document, &zone, FieldBit::Position | FieldBit::Size, [&] {
      zone.SetXYZBegin({place.Position.X, place.Position.Y + offset, place.Position.Z});
      // The size setters fit a polygon's outline to the size they are
      // given: here the new outline's own bounds, whose width in singles
      // may differ from the vertices' extent by a rounding, which would
      // move the vertices between by a step. The outline is set after
      // them, as it was typed.
      zone.SetWidth(place.Rect.Width());
      zone.SetDepth(std::abs(place.Rect.Height()));
      vertices = plane;
    });
  });
}

}  // namespace lumira
