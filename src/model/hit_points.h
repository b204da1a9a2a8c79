#pragma once
// Axis hit points: where the acoustic axis of a cabinet (or a beam) meets
// the listening zones, and the two records the automatic splay of a line
// array works with.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/scene3d/box_tree.h"
#include "platform/scene3d/control3d.h"
#include "platform/scene3d/matrix3d.h"

namespace lumira {

class TAcousticProject;
class TCabinet;
class TMappingZone;

enum class THitType : uint8_t { zeaHitInput = 0, zeaHitOutput = 1, zeaNoHit = 2 };

struct THitResult {
  TMappingZone* Zone = nullptr;
  TVector3D Local{0, 0, 0, 0};  // in the source's frame
  TVector3D Abs{0, 0, 0, 0};    // in the scene
};

// A mapped zone as the rays of hit points meet it: its listening surface,
// the surface's placement undone, and the box, in the surface's axes, of
// all a ray is tried on there (none: the surface is always tried).
struct TZoneTarget {
  TMappingZone* Zone = nullptr;
  TControl3D* Surface = nullptr;
  TMatrix3D ToSurface;
  std::optional<TBoundingBox> Box;
};

// The mapped zones that have a listening surface, in the project's order.
std::vector<TZoneTarget> ZoneTargets(const std::vector<std::unique_ptr<TMappingZone>>& zones);

// The targets of a pass over many sources, gathered once with a hierarchy
// of their boxes in the scene: each ray is tried on the few zones near its
// path only, so that a pass costs in proportion to its sources rather than
// sources times zones.
class TZoneTargets {
public:
  explicit TZoneTargets(std::vector<TZoneTarget> targets);
  // Those of the project's zones (see ZoneTargets).
  explicit TZoneTargets(const std::vector<std::unique_ptr<TMappingZone>>& zones) : TZoneTargets(ZoneTargets(zones)) {}

  std::span<const TZoneTarget> All() const { return targets_; }
  // Indices into All(), ascending, of every target that the ray CastAxisRay
  // casts from `source` could hit and keep: those whose box in the scene
  // its reach meets, and those without a box.
  std::vector<uint32_t> Candidates(const TControl3D& source, const TVector3D& localOrigin,
                                   const TVector3D& localDirection) const;

private:
  std::vector<TZoneTarget> targets_;
  std::vector<uint32_t> boxed_;    // the targets of the tree's boxes, in their order
  std::vector<uint32_t> unboxed_;  // tried by every ray
  TBoxTree tree_;
};

// Casts a 200 m ray given in `source`'s frame (origin W = 1, direction
// W = 0) against the listening surface of every target and keeps the hit
// farthest along the ray (more than 1 mm ahead of the origin; of equal
// ones, the first target's). No hit: zone null, points zero.
THitResult CastAxisRay(const TControl3D& source, const TVector3D& localOrigin, const TVector3D& localDirection,
                       std::span<const TZoneTarget> targets);
// The same, trying only the candidates: the same result.
THitResult CastAxisRay(const TControl3D& source, const TVector3D& localOrigin, const TVector3D& localDirection,
                       const TZoneTargets& targets);

// A source's axis in its own frame, to cast with CastAxisRay.
struct TAxisRay {
  TVector3D Origin;
  TVector3D Direction;
};

// Where one change places many cabinets (a group moved or turned, a line
// array's chain hung again), each would gather the zones for its own hit
// point: sources times zones. While a batch is open on this thread, a
// cabinet of its project that recomputes its hit point notes itself
// instead, and the outermost batch casts the axes of those noted at its
// end, over zones gathered once. Batches inside it add nothing. Nothing
// may free a cabinet while a batch is open.
class THitPointBatch {
public:
  // None: opens nothing.
  explicit THitPointBatch(const TAcousticProject* project);
  ~THitPointBatch();
  THitPointBatch(const THitPointBatch&) = delete;
  THitPointBatch& operator=(const THitPointBatch&) = delete;

  // Notes `cabinet` of `project` in the batch open for that project: false
  // when there is none, and the cabinet casts its own axis.
  static bool Defer(TCabinet& cabinet, const TAcousticProject* project);

private:
  const TAcousticProject* project_ = nullptr;  // null: an inner batch, or none
  std::vector<TCabinet*> noted_;
};

// One aiming result of the automatic splay.
struct THitPointInZone {
  TVector3D HitPoint3D;
  double HitAngleDed = 0;  // degrees
  TMappingZone* theZone = nullptr;
  THitType HitType = THitType::zeaNoHit;
};

// The aiming points of the cabinets an array throws into one zone.
class TZoneArraySplay {
public:
  // Distance from the begin to the end of the covered part.
  float CoverageLength() const;
  void SetCoverageLength(double value) { FCoverageLength = value; }
  int CabsPerZone() const { return FCabsPerZone; }
  // Resizes PointsToHit (new points zero).
  void SetCabsPerZone(int value);
  // Evenly spread points from the begin point, one step short of the end:
  // point k = begin + k * (end - begin) / CabsPerZone.
  void CalcPointsToHit();

  int ZoneID = 0;
  double CoefReparto = 0;
  std::vector<TPoint3D> PointsToHit;
  TPoint3D CoverBeginPoint;
  TPoint3D CoverEndPoint;
  TVector3D SeparationBetweenPoints{0, 0, 0, 0};

private:
  double FCoverageLength = 0;
  int FCabsPerZone = 0;
};

}  // namespace lumira
