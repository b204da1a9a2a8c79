#pragma once
// The sums behind the FIR designs and responses, each in its plain form
// (the reference) and in a fast form that matches it to rounding: the
// frequency-sampling designs are inverse DFTs and run as FFTs; the
// response of a tap set is a polynomial in z = e^(-jw), run by Horner's
// rule.

#include <span>

#include "dsp/complex.h"

namespace lumira {

// Linear-phase frequency sampling on N bins: for n < N, with
// K = max(Trunc(N/2 - 1), 0) and c = (N - 1)/2,
//   out[n] = (mg[0] + 2 sum_{k=1..K} mg[k] cos(2pi (n - c) k / N + ph[k])) / N,
// 2pi being the module's 6.28318530717959. mg and ph hold at least K + 1
// values; out at least N.
void CustomDesignDirect(std::span<const double> mg, std::span<const double> ph, int n,
                        std::span<double> out, bool parallel);
void CustomDesignFast(std::span<const double> mg, std::span<const double> ph, int n,
                      std::span<double> out);

// Frequency sampling on M fine bins with a fixed latency L: for n < N,
//   out[n] = (mg[0] + sum_{k=0..M-1} mg[k] cos(pi (n - L) k / M + ph[k])) / M.
void LowLatencyDesignDirect(std::span<const double> mg, std::span<const double> ph, int m, int n,
                            int latency, std::span<double> out, bool parallel);
void LowLatencyDesignFast(std::span<const double> mg, std::span<const double> ph, int m, int n,
                          int latency, std::span<double> out);

// H_i = sum_{n < taps.size()} taps[n] e^(-j w_i n) at every point i:
// directly from the angles w, or by Horner's rule from z_i = e^(-j w_i).
void TapResponseDirect(std::span<const double> taps, std::span<const double> w,
                       std::span<Complex> out, bool parallel);
void TapResponseHorner(std::span<const double> taps, std::span<const Complex> z,
                       std::span<Complex> out, bool parallel);

}  // namespace lumira
