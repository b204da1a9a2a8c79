// Where the acoustic axis of a cabinet or a beam meets the listening zones.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/source_pressure.h"
#include "model/acoustic_project.h"
#include "model/beam_steering.h"
#include "model/cabinet.h"
#include "model/hit_points.h"
#include "model/mapping_zone.h"
#include "model/zone_object.h"
#include "platform/angles.h"
#include "platform/scene3d/intersect.h"
#include "scene/ze_extruded_shape3d.h"

namespace lumira {

namespace {

constexpr double kRayLength = 200;  // metres
constexpr double kMinAhead = 0.001;

// Stores a result into a source's three hit-point fields.
template <typename TSource>
void StoreHit(TSource& source, const THitResult& hit) {
  source.HitPointZoneThrow = hit.Zone;
  source.HitPointLocalThrow = hit.Local;
  source.HitPointAbsThrow = hit.Abs;
}

// The ray along an axis raised by elevationRad from +X in the source's frame.
TVector3D AxisDirection(double elevationRad) {
  return TVector3D(SphericalToCartesian(kRayLength, 0, elevationRad), 0);
}

}  // namespace

std::vector<TZoneTarget> ZoneTargets(const std::vector<std::unique_ptr<TMappingZone>>& zones) {
  std::vector<TZoneTarget> targets;
  targets.reserve(zones.size());
  for (const auto& zone : zones) {
    if (zone->MappingSides() == TMappingSides::zeaNoSPLMap) continue;
    TControl3D* surface = ZoneSurface(*zone);
    if (surface == nullptr) continue;
    TZoneTarget& target = targets.emplace_back();
    target.Zone = zone.get();
    target.Surface = surface;
    target.ToSurface = surface->InvAbsoluteMatrix();
    if (const auto* shape = dynamic_cast<const TZeExtrudedShape3D*>(surface)) target.Box = shape->PickBounds();
  }
  return targets;
}

THitResult CastAxisRay(const TControl3D& source, const TVector3D& localOrigin, const TVector3D& localDirection,
                       std::span<const TZoneTarget> targets) {
  THitResult result;
  const TVector3D origin = source.LocalToAbsoluteVector(localOrigin);
  const TVector3D direction = source.LocalToAbsoluteDirection(localDirection);
  double best = 0;
  for (const TZoneTarget& target : targets) {
    const TPoint3D pos = target.ToSurface.Transform(origin).ToPoint3D();
    const TPoint3D dir = target.ToSurface.Transform(TVector3D(direction.ToPoint3D(), 0.0f)).ToPoint3D();
    TPoint3D hit, farHit;
    if (target.Box && RayCastBoxIntersect(pos, dir, *target.Box, hit, farHit) == 0) continue;
    if (!target.Surface->RayCastIntersect(pos, dir, hit)) continue;
    const TVector3D local = source.AbsoluteToLocalVector(TVector3D(hit, 1));
    // Distance along the axis; only hits ahead of the source, within the ray.
    const double x = local.X;
    if (x > best && x > kMinAhead && x <= kRayLength) {
      best = x;
      result.Zone = target.Zone;
      result.Local = local;
      result.Abs = TVector3D(hit, 1);
    }
  }
  return result;
}

void TCabinet::CalcHitPoint() {
  if (FMyAcousticProject == nullptr || !FMyAcousticProject->CalcHitPointEnabled) return;
  CalcHitPoint(ZoneTargets(FMyAcousticProject->MappingZones));
}

void TCabinet::CalcHitPoint(std::span<const TZoneTarget> targets) {
  if (FMyAcousticProject == nullptr || !FMyAcousticProject->CalcHitPointEnabled) return;
  if (!FModel) {
    StoreHit(*this, {});
    return;
  }
  const TVector3D origin(static_cast<float>(FModel->AcousticCenterXm()), static_cast<float>(-FModel->AcousticCenterYm()),
                         static_cast<float>(FModel->AcousticCenterZm()), 1);
  StoreHit(*this, CastAxisRay(*this, origin, AxisDirection(FModel->AcousticRotationRadZ()), targets));
}

void TSingleBeam::CalcHitPoint() {
  if (!FMyAcousticProject.CalcHitPointEnabled) return;
  CalcHitPoint(ZoneTargets(FMyAcousticProject.MappingZones));
}

void TSingleBeam::CalcHitPoint(std::span<const TZoneTarget> targets) {
  if (!FMyAcousticProject.CalcHitPointEnabled) return;
  if (!FActive) {
    StoreHit(*this, {});
    return;
  }
  const TVector3D origin(EmisionPoint.X, -EmisionPoint.Y, EmisionPoint.Z, 1);
  StoreHit(*this, CastAxisRay(*this, origin, AxisDirection(FAngle * kDegToRad), targets));
}

// --- Automatic splay records ------------------------------------------------------

float TZoneArraySplay::CoverageLength() const { return CoverEndPoint.Distance(CoverBeginPoint); }

void TZoneArraySplay::SetCabsPerZone(int value) {
  if (value == FCabsPerZone) return;
  FCabsPerZone = value;
  PointsToHit.resize(static_cast<size_t>(std::max(value, 0)));
}

void TZoneArraySplay::CalcPointsToHit() {
  if (PointsToHit.empty() || FCabsPerZone <= 0) return;
  SeparationBetweenPoints = TVector3D((CoverBeginPoint - CoverEndPoint) / static_cast<float>(FCabsPerZone), 0);
  PointsToHit[0] = CoverBeginPoint;
  for (size_t i = 1; i < PointsToHit.size(); ++i) {
    PointsToHit[i] = PointsToHit[i - 1] - SeparationBetweenPoints.ToPoint3D();
  }
}

// --- Project ----------------------------------------------------------------------

// After an open the axes of thousands of cabinets are cast through the
// venue: the loop beats the work's pulse so that the window answers.
void TAcousticProject::RecalcHitPoints() {
  if (!CalcHitPointEnabled) return;
  // The zones are gathered once for every source of the pass.
  const std::vector<TZoneTarget> targets = ZoneTargets(MappingZones);
  const int64_t cabinets = TotalCabinets();
  int64_t done = 0;
  const auto calc = [&](TCabinet& cab) {
    cab.CalcHitPoint(targets);
    Pulse().Beat(++done, cabinets);
  };
  for (const auto& cab : Cabinets) calc(*cab);
  for (const auto* list : {&CabArrays, &Clusters, &Beams}) {
    for (const auto& group : *list) {
      for (TCabinet* cab : group->CabinetList) calc(*cab);
      // A column's beams after its cabinets.
      if (const auto* column = dynamic_cast<const TBeamContainer*>(group.get())) {
        for (TSingleBeam* beam : column->SingleBeams) beam->CalcHitPoint(targets);
      }
    }
  }
}

}  // namespace lumira
