#pragma once
// Pieces of a cabinet's map calculation that callers outside the cell
// loops share: the zone's rotation and the DSP response of one source at
// the band frequencies.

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

}  // namespace lumira
