#pragma once
// Fixed frequency lists of the engine. The nominal 1/6-octave list
// (kSixthOctaveFrequencies) is the DSP module's own table, shared here.

#include <array>

#include "dsp/band_tables.h"

namespace lumira {

// Frequencies a full-band map is averaged over.
inline constexpr std::array<int, 14> kFullBandFrequencies = {
    40, 63, 100, 160, 250, 400, 630, 1000, 1600, 2500, 4000, 6300, 10000, 16000};

}  // namespace lumira
