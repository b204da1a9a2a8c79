#pragma once
// Constant band-centre tables of the fractional-octave grids and the band
// width of every band set.

#include <array>
#include <span>

#include "dsp/dsp_enums.h"

namespace lumira {

// The nominal 1/6-octave list (with 1125 and 11250 Hz), also used by the
// engine's band frequencies.
extern const std::array<int, 61> kSixthOctaveFrequencies;

// Centres in Hz of a tabulated band set (ordinals 1 to 8); empty for the
// log grid and the computed sets.
std::span<const int> BandCentreTable(TFreqBands bands);

// Band width in octaves of a band set: 0 for fbAlluserPoints (its width
// depends on the grid) and for bytes outside the enumeration.
double BandWidthOctaves(TFreqBands bands);

bool IsValidFreqBands(TFreqBands bands);

}  // namespace lumira
