// Where the acoustic axis of a cabinet or a beam meets the listening zones.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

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
// The boxes in the scene are widened by far more than the rounding of a
// hit (single precision, through two frames) can move it off them.
constexpr double kBoxMargin = 0.001;
constexpr double kRelativeMargin = 1e-5;  // of the largest coordinate at stake
// A ray is followed a metre beyond its length in X, for the rounding of a
// hit's X in the source's frame.
constexpr double kReachMargin = 1;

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

double LargestCoordinate(const TPoint3D& p) { return std::max({std::fabs(p.X), std::fabs(p.Y), std::fabs(p.Z)}); }

double Length(const TMatrix3D& m, int row) { return std::hypot(m(row, 0), m(row, 1), m(row, 2)); }

// Whether a frame turns, moves and scales without squashing its axes
// together, so that a point taken into it and back lands where it was, to
// rounding: the volume of its axes is no small share of what their lengths
// would span square.
bool WellShaped(const TMatrix3D& m) {
  const double span = Length(m, 0) * Length(m, 1) * Length(m, 2);
  const double volume = std::fabs(m.Determinant());
  return std::isfinite(span) && volume > 1e-3 * span;
}

// Whether a frame keeps lengths near as they are: its X then measures the
// distance along a ray.
bool NearRigid(const TMatrix3D& m) {
  for (int row = 0; row < 3; ++row) {
    if (const double length = Length(m, row); !(length > 0.5 && length < 2)) return false;
  }
  return WellShaped(m);
}

// How far along a ray (in lengths of its direction) a hit may lie and be
// kept: its X in the source's frame at most kRayLength. Unbounded where
// the ray runs across or against X, or the frame scales its lengths.
double RayReach(const TControl3D& source, const TVector3D& localOrigin, const TVector3D& localDirection) {
  if (!(localDirection.X > 0) || !NearRigid(source.AbsoluteMatrix())) return std::numeric_limits<double>::infinity();
  return std::max(0.0, (kRayLength + kReachMargin - localOrigin.X) / localDirection.X);
}

// A target's box in the scene, widened for rounding.
TBoundingBox SceneBox(const TZoneTarget& target) {
  const TBoundingBox box = target.Surface->AbsoluteMatrix().TransformBox(*target.Box);
  const auto margin = static_cast<float>(
      kBoxMargin + kRelativeMargin * std::max(LargestCoordinate(box.Min), LargestCoordinate(box.Max)));
  const TPoint3D widen(margin, margin, margin);
  return {box.Min - widen, box.Max + widen};
}

// One ray tried on targets one after another, keeping the hit farthest
// along it; of equal ones the first.
class TAxisCast {
public:
  TAxisCast(const TControl3D& source, const TVector3D& localOrigin, const TVector3D& localDirection)
      : source_(source),
        origin_(source.LocalToAbsoluteVector(localOrigin)),
        direction_(source.LocalToAbsoluteDirection(localDirection)) {}

  void Try(const TZoneTarget& target) {
    const TPoint3D pos = target.ToSurface.Transform(origin_).ToPoint3D();
    const TPoint3D dir = target.ToSurface.Transform(TVector3D(direction_.ToPoint3D(), 0.0f)).ToPoint3D();
    TPoint3D hit, farHit;
    if (target.Box && RayCastBoxIntersect(pos, dir, *target.Box, hit, farHit) == 0) return;
    if (!target.Surface->RayCastIntersect(pos, dir, hit)) return;
    const TVector3D local = source_.AbsoluteToLocalVector(TVector3D(hit, 1));
    // Distance along the axis; only hits ahead of the source, within the ray.
    const double x = local.X;
    if (x > best_ && x > kMinAhead && x <= kRayLength) {
      best_ = x;
      result_ = {target.Zone, local, TVector3D(hit, 1)};
    }
  }
  const THitResult& Result() const { return result_; }

private:
  const TControl3D& source_;
  const TVector3D origin_;
  const TVector3D direction_;
  double best_ = 0;
  THitResult result_;
};

// The batch open on this thread, if any.
thread_local THitPointBatch* openBatch = nullptr;

// A source's axis cast on the targets; none without an axis.
template <typename TTargets>
THitResult Throw(const TControl3D& source, const std::optional<TAxisRay>& axis, const TTargets& targets) {
  return axis ? CastAxisRay(source, axis->Origin, axis->Direction, targets) : THitResult{};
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

// A surface whose frame squashes its axes has no trusted box in the scene:
// it is tried by every ray, as one without a box.
TZoneTargets::TZoneTargets(std::vector<TZoneTarget> targets) : targets_(std::move(targets)) {
  std::vector<TBoundingBox> boxes;
  for (uint32_t i = 0; i < targets_.size(); ++i) {
    const TZoneTarget& target = targets_[i];
    if (!target.Box || !WellShaped(target.Surface->AbsoluteMatrix())) {
      unboxed_.push_back(i);
      continue;
    }
    boxes.push_back(SceneBox(target));
    boxed_.push_back(i);
  }
  tree_ = TBoxTree(boxes);
}

std::vector<uint32_t> TZoneTargets::Candidates(const TControl3D& source, const TVector3D& localOrigin,
                                               const TVector3D& localDirection) const {
  const TPoint3D origin = source.LocalToAbsoluteVector(localOrigin).ToPoint3D();
  const TPoint3D direction = source.LocalToAbsoluteDirection(localDirection).ToPoint3D();
  std::vector<uint32_t> found;
  tree_.Meeting(origin, direction, RayReach(source, localOrigin, localDirection),
                kRelativeMargin * LargestCoordinate(origin), found);
  for (uint32_t& i : found) i = boxed_[i];
  found.insert(found.end(), unboxed_.begin(), unboxed_.end());
  // Project order, for the tie rule.
  std::sort(found.begin(), found.end());
  return found;
}

THitResult CastAxisRay(const TControl3D& source, const TVector3D& localOrigin, const TVector3D& localDirection,
                       std::span<const TZoneTarget> targets) {
  TAxisCast cast(source, localOrigin, localDirection);
  for (const TZoneTarget& target : targets) cast.Try(target);
  return cast.Result();
}

THitResult CastAxisRay(const TControl3D& source, const TVector3D& localOrigin, const TVector3D& localDirection,
                       const TZoneTargets& targets) {
  TAxisCast cast(source, localOrigin, localDirection);
  for (const uint32_t i : targets.Candidates(source, localOrigin, localDirection)) cast.Try(targets.All()[i]);
  return cast.Result();
}

// One source alone tries every zone: building the hierarchy would cost
// more than it saves.
void TCabinet::CalcHitPoint() {
  if (FMyAcousticProject == nullptr || !FMyAcousticProject->CalcHitPointEnabled) return;
  if (THitPointBatch::Defer(*this, FMyAcousticProject)) return;
  StoreHit(*this, Throw(*this, AcousticAxis(), ZoneTargets(FMyAcousticProject->MappingZones)));
}

void TCabinet::CalcHitPoint(const TZoneTargets& targets) {
  if (FMyAcousticProject == nullptr || !FMyAcousticProject->CalcHitPointEnabled) return;
  StoreHit(*this, Throw(*this, AcousticAxis(), targets));
}

std::optional<TAxisRay> TCabinet::AcousticAxis() const {
  if (!FModel) return std::nullopt;
  const TVector3D origin(static_cast<float>(FModel->AcousticCenterXm()), static_cast<float>(-FModel->AcousticCenterYm()),
                         static_cast<float>(FModel->AcousticCenterZm()), 1);
  return TAxisRay{origin, AxisDirection(FModel->AcousticRotationRadZ())};
}

void TSingleBeam::CalcHitPoint() {
  if (!FMyAcousticProject.CalcHitPointEnabled) return;
  StoreHit(*this, Throw(*this, SteeredAxis(), ZoneTargets(FMyAcousticProject.MappingZones)));
}

void TSingleBeam::CalcHitPoint(const TZoneTargets& targets) {
  if (!FMyAcousticProject.CalcHitPointEnabled) return;
  StoreHit(*this, Throw(*this, SteeredAxis(), targets));
}

std::optional<TAxisRay> TSingleBeam::SteeredAxis() const {
  if (!FActive) return std::nullopt;
  return TAxisRay{TVector3D(EmisionPoint.X, -EmisionPoint.Y, EmisionPoint.Z, 1), AxisDirection(FAngle * kDegToRad)};
}

// --- Batches -----------------------------------------------------------------------

THitPointBatch::THitPointBatch(const TAcousticProject* project) {
  if (openBatch != nullptr || project == nullptr) return;
  project_ = project;
  openBatch = this;
}

THitPointBatch::~THitPointBatch() {
  if (project_ == nullptr) return;
  openBatch = nullptr;
  // A cabinet placed several times is cast once.
  std::sort(noted_.begin(), noted_.end());
  noted_.erase(std::unique(noted_.begin(), noted_.end()), noted_.end());
  if (noted_.empty()) return;
  const TZoneTargets targets(project_->MappingZones);
  for (TCabinet* cabinet : noted_) cabinet->CalcHitPoint(targets);
}

bool THitPointBatch::Defer(TCabinet& cabinet, const TAcousticProject* project) {
  if (openBatch == nullptr || openBatch->project_ != project) return false;
  openBatch->noted_.push_back(&cabinet);
  return true;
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
  const TZoneTargets targets(MappingZones);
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
