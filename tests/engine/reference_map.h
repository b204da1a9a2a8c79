#pragma once
// Plain scalar reference of a cabinet's map, written exactly as the
// per-cell formula reads: every cell repeats the zone's inverse rotation,
// and every cell and band frequency recomputes the frequency constants
// (air absorption included); the phase is wrapped in double precision before
// it is kept in single precision. The production calculation must match it.

#include <cstddef>
#include <vector>

namespace lumira {

class TCabinet;
class TAcousticProject;

struct TReferenceMap {
  int W = 0, D = 0, NFreqs = 0;
  std::vector<float> Re, Im;  // [frequency][x][y]
  size_t Index(int k, int x, int y) const {
    return (static_cast<size_t>(k) * static_cast<size_t>(W) + static_cast<size_t>(x)) * static_cast<size_t>(D) +
           static_cast<size_t>(y);
  }
};

// The map of every active source of `cabinet` on zone `zoneIndex`.
TReferenceMap ReferenceGetMap3D(const TAcousticProject& project, const TCabinet& cabinet, int zoneIndex);

// Number of source x cell x frequency evaluations of one cabinet on all
// mapped zones.
long long EvaluationCount(const TAcousticProject& project, const TCabinet& cabinet);

}  // namespace lumira
