#pragma once
// Impulse response of a frequency response given on a grid: the largest
// absolute sample of the 2N-point inverse transform, the latency folded
// into the phase.

#include <span>
#include <vector>

namespace lumira {

class TDSPSpace;

// Magnitude (linear) and phase (radians) on the grid's points; the N bins
// of width sampleRate/(2N) are interpolated from the grid (bin frequency
// rounded to whole Hz). Sample n is (0.5 + sum over k=1..N-1 of
// Mag[k] cos(2pi (n - latency) k / 2N + Ph[k])) / N for n < min(N,
// outLength); returns the largest |sample| (0 when there is none, or when
// the inputs are shorter than the grid or impulseSize < 1).
double FreqResponseToImpulse(std::span<const double> magnitude, std::span<const double> phase,
                             const TDSPSpace& space, double outLatency, int impulseSize,
                             int outLength, int sampleRate);

// The same with the bin frequency truncated to whole Hz; the samples are
// returned in impulseRe, and impulseIm gets normally distributed values of
// mean 1e-28 and deviation 1e-10 (a fixed seed, so results repeat).
double FreqResponseToImpulse(std::span<const double> magnitude, std::span<const double> phase,
                             const TDSPSpace& space, double outLatency, int outImpulseSize,
                             int outLength, int sampleRate, std::vector<double>& impulseRe,
                             std::vector<double>& impulseIm);

// The transform computed as the plain cosine sum, sample by sample (the
// reference the fast form is checked against). Same arguments and result;
// `truncateBins` selects the bin rounding of the second form.
double FreqResponseToImpulseDirect(std::span<const double> magnitude,
                                   std::span<const double> phase, const TDSPSpace& space,
                                   double outLatency, int impulseSize, int outLength,
                                   int sampleRate, bool truncateBins,
                                   std::vector<double>* samples = nullptr);

}  // namespace lumira
