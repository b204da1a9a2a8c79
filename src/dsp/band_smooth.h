#pragma once
// Smoothing of a response over fractional-octave bands.

#include <span>
#include <vector>

#include "dsp/dsp_enums.h"

namespace lumira {

class TDSPSpace;

// Lo := f / sqrt(q), Hi := Lo * q, q = 2^w of the band set (1 for the log
// grid, 4 for two octaves).
void GetFractionalOctaveEdges(double f, TFreqBands bands, double& lo, double& hi);

// Output[i] := mean of input over the grid points inside the band around
// grid point i (the last grid point never enters a mean); a copy for
// fbAlluserPoints. Output is resized to the grid and may be the same
// vector as the input. Input shorter than the grid leaves Output empty.
void BandSmoothResponse(TFreqBands bands, const TDSPSpace& space, std::span<const double> input,
                        std::vector<double>& output);

}  // namespace lumira
