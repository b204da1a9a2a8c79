#pragma once
// IZoneSumListener: told on the sum thread as soon as a zone's summed map
// is ready, before the other zones are summed and before the render is
// announced. A zone may be told again in the same render (summed or
// compensated again); the newest call holds.

#include <cstdint>

namespace lumira {

class TMappingZone;

class IZoneSumListener {
public:
  virtual ~IZoneSumListener() = default;
  // On the sum thread: the zone's MapSum (and MaxdBSPL) now hold the sum
  // of the render numbered `render` (the project's AllMapsState numbers).
  // The call may read the zone's map; it must not keep it.
  virtual void ZoneSummed(const TMappingZone& zone, std::uint64_t render) = 0;
};

}  // namespace lumira
