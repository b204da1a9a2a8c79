#pragma once
// Steps shared by the measurement conversions: phase unwrapping, band
// smoothing over measured frequencies, and the walks that resample a
// measured series onto a grid.

#include <span>
#include <vector>

#include "dsp/dsp_enums.h"

namespace lumira {

// u[0] = p[0]; each further step is the difference of consecutive values
// folded into [-half, half] by whole turns (turn = 2 * half), in constant
// time whatever its size. Non-finite differences are taken as they are.
std::vector<double> UnwrapPhase(std::span<const double> p, double half);
inline std::vector<double> UnwrapDegrees(std::span<const double> p) { return UnwrapPhase(p, 180.0); }
std::vector<double> UnwrapRadians(std::span<const double> p);

// Largest phase magnitude (in the file's unit) a measurement file may hold.
inline constexpr double kMaxFilePhase = 1e9;
// False when a phase is not finite or beyond kMaxFilePhase: the file is
// refused as damaged.
bool PhasesReadable(std::span<const double> phases);

// Index of the value nearest to x in ascending values (the lower index on
// a tie); -1 for an empty array.
int NearestIndexSorted(std::span<const double> values, double x);

// Averages v over the fractional-octave band around each frequency F[j]
// (ascending), in place; the last value is never changed nor used. Nothing
// happens for a log grid, or when there are too few points for the band set.
void SmoothOverBands(std::span<const double> F, TFreqBands bands, std::span<double> v);

// The forward-only walk over measured frequencies F for grid frequency f:
// advances `j` while the next measured frequency is still at or below f.
// `lastUsable` is the largest index j may take (the walk then stops).
struct ResampleWalk {
  std::size_t j = 0;
  bool stopped = false;
  void Advance(std::span<const double> F, double f, std::size_t lastUsable);
  // Straight line through (F[j], y[j]) and (F[j + 1], y[j + 1]) at f.
  double Interpolate(std::span<const double> F, std::span<const double> y, double f) const;
};

}  // namespace lumira
