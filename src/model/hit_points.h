#pragma once
// Axis hit points: where the acoustic axis of a cabinet (or a beam) meets
// the listening zones, and the two records the automatic splay of a line
// array works with.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/scene3d/control3d.h"
#include "platform/scene3d/matrix3d.h"

namespace lumira {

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
// Gathered once for a pass over many sources, so that each ray passes
// over the zones it misses by their boxes alone, from one compact list.
struct TZoneTarget {
  TMappingZone* Zone = nullptr;
  TControl3D* Surface = nullptr;
  TMatrix3D ToSurface;
  std::optional<TBoundingBox> Box;
};

// The mapped zones that have a listening surface, in the project's order.
std::vector<TZoneTarget> ZoneTargets(const std::vector<std::unique_ptr<TMappingZone>>& zones);

// Casts a 200 m ray given in `source`'s frame against the listening surface
// of every target and keeps the hit farthest along the ray (more than 1 mm
// ahead of the origin). No hit: zone null, points zero.
THitResult CastAxisRay(const TControl3D& source, const TVector3D& localOrigin, const TVector3D& localDirection,
                       std::span<const TZoneTarget> targets);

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
