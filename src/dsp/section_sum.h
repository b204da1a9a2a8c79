#pragma once
// Responses of a cascade of biquad sections on one grid, shared by the
// equaliser bank and the crossover.

#include <span>
#include <vector>

#include "dsp/complex.h"

namespace lumira {

class TDSPSpace;
class TSOS;

// Sum over the sections, in order, of 20*log10|H| and of the phase of H at
// every grid point. With `thresholdSum` the running dB sum is written as 0
// whenever its magnitude falls below 0.001 (the bank's response); without
// it each section's own dB value is thresholded before it is added.
// The phase sum is not folded.
void SumSectionResponses(std::span<const TSOS* const> sections, const TDSPSpace& space,
                         bool thresholdSum, std::vector<double>& dB, std::vector<double>& phase);

// Product of the sections' complex responses, starting from 1.
void MultiplySectionResponses(std::span<const TSOS* const> sections, const TDSPSpace& space,
                              std::vector<Complex>& h);

// Magnitude (20*log10, |H| of 0 taken as 1e-11) of one response value.
double SectionDecibels(Complex h);

}  // namespace lumira
