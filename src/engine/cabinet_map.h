#pragma once
// Pieces of a cabinet's map calculation that callers outside the cell
// loops share: the zone's rotation, the DSP response of one source at the
// band frequencies, and the count of the map runs open at once.

#include <vector>

#include "engine/rotation3.h"

namespace lumira {

class TCabinet;
class TMappingZone;

// M = Y(-ay) x X(ax) x Z(az) from the zone's rotation angles in degrees.
TRotation3 ZoneRotation(const TMappingZone& zone);

// Linear magnitude and phase (radians) of one source's DSP chain at each
// band frequency: the internal preset's transfer function (when there is
// one) and the external process, each read at the grid point just below
// the band frequency, without interpolation.
struct TSourceDsp {
  std::vector<float> Mag;
  std::vector<float> Phase;
};
TSourceDsp SourceDspResponse(const TCabinet& cabinet, int source, const std::vector<int>& freqs);

// Counts a cabinet's map run as open from its start to its end (those
// waiting for a map thread count too). While as many runs are open as the
// thread pool has threads, every processor has a cabinet to compute, and a
// cabinet's columns run one after another on its own thread: spread on the
// pool too, they would only add the pool's hand-offs to the same work.
// Once fewer are open (few cabinets, or the last ones of a render), a
// cabinet spreads the columns it has left on the pool, so no processor
// idles.
class TOpenMapRun {
public:
  TOpenMapRun();
  ~TOpenMapRun();
  TOpenMapRun(const TOpenMapRun&) = delete;
  TOpenMapRun& operator=(const TOpenMapRun&) = delete;
};

}  // namespace lumira
