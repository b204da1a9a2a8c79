#pragma once
// IZoneSumListener: told on the sum thread as soon as a zone's summed map
// is ready, before the other zones are summed and before the render is
// announced. A zone may be told again in the same render (summed or
// compensated again); the newest call holds.
//
// The sum thread hands over what a listener needs (the zone's levels, grid
// and maximum) and has decided already that the zone has a summed map to
// show, from what it read itself: a listener reads nothing of the project
// or the zone on that thread, whose other fields the interface thread may
// change between the sum thread's pauses.

#include <cstdint>
#include <optional>
#include <span>

namespace lumira {

class TAcousticProject;
class TMappingZone;

struct TZoneSum {
  const TMappingZone* Zone = nullptr;  // which zone: its identity, not to be read
  std::uint64_t Render = 0;            // the project's AllMapsState number
  std::span<const float> Levels;       // plane 0 of the summed map, cell (x, y) at x * Depth + y
  int Width = 0;
  int Depth = 0;
  double MaxdBSPL = 0;  // the zone's maximum level
};

class IZoneSumListener {
public:
  virtual ~IZoneSumListener() = default;
  // On the sum thread: the zone's sum of the render numbered `sum.Render`.
  // The levels are valid during the call only.
  virtual void ZoneSummed(const TZoneSum& sum) = 0;
};

// The zone's summed map as the sum thread reports it: a mapped, active
// zone summed on its grid, in a project with cabinets; none otherwise. On
// the sum thread, or with the calculation paused.
std::optional<TZoneSum> ZoneSumOf(const TAcousticProject& project, const TMappingZone& zone, std::uint64_t render);

}  // namespace lumira
