/*
 * Shared numeric steps for turning measured series into grid data. Phase is unwrapped by folding
 * successive differences, and a nearest-index lookup works on an ascending frequency list.
 * Fractional-octave averaging uses that lookup to find its band edges. ResampleWalk's Advance and
 * Interpolate are called in turn for each rising grid frequency.
 */
#include "dsp/measure_resample.h"

#include <algorithm>
#include <cmath>

#include "dsp/band_smooth.h"
#include "dsp/dsp_constants.h"

namespace lumira {

namespace {
// Jumps of up to this many turns are folded turn by turn (exact for the
// small jumps of real measurements); larger ones lose their whole turns in
// one step first, so every sample takes constant time.
constexpr double kStepwiseTurns = 16.0;

// Example with half 180: d = 350 becomes -10. d = 10000 is beyond 16 turns, so remainder first
// gives -80. A difference of exactly half is kept, because the loops compare strictly.
double FoldStep(double d, double half) {
  if (!std::isfinite(d)) return d;
  const double turn = 2.0 * half;
  if (std::fabs(d) > kStepwiseTurns * turn) d = std::remainder(d, turn);
  while (d > half) d -= turn;
  while (d < -half) d += turn;
  return d;
}
}  // namespace

std::vector<double> UnwrapPhase(std::span<const double> p, double half) {
  std::vector<double> u(p.size());
  if (p.empty()) return u;
  u[0] = p[0];
  // Each output adds the folded step to the previous unwrapped value, so p = {170, -170} gives
  // {170, 190}.
  for (std::size_t k = 1; k < p.size(); ++k) u[k] = u[k - 1] + FoldStep(p[k] - p[k - 1], half);
  return u;
}

bool PhasesReadable(std::span<const double> phases) {
  // A NaN fails the comparison, so NaN and infinities are both refused.
  return std::all_of(phases.begin(), phases.end(),
                     [](double p) { return std::fabs(p) <= kMaxFilePhase; });
}

std::vector<double> UnwrapRadians(std::span<const double> p) { return UnwrapPhase(p, kDspPi); }

int NearestIndexSorted(std::span<const double> values, double x) {
  if (values.empty()) return -1;
  const auto it = std::lower_bound(values.begin(), values.end(), x);
  // A value below the first gives 0 and one above the last gives the last index. With values {100,
  // 200}, x = 150 ties and returns 0, while x = 160 returns 1.
  if (it == values.begin()) return 0;
  if (it == values.end()) return static_cast<int>(values.size()) - 1;
  const auto hi = static_cast<int>(it - values.begin());
  // The lower neighbour wins a tie.
  return std::fabs(x - values[hi - 1]) <= std::fabs(values[hi] - x) ? hi - 1 : hi;
}

namespace {
int BandCount(TFreqBands bands) {
  switch (bands) {
    case TFreqBands::fbOneOctave: return 10;
    case TFreqBands::fbTwoThirdOctave: return 15;
    case TFreqBands::fbMediumOctave: return 20;
    case TFreqBands::fbOneThirdOctave: return 30;
    case TFreqBands::fbOneSixOctave: return 60;
    case TFreqBands::fbOneTwelveOctave: return 120;
    case TFreqBands::fbOneTwentyFourOctave: return 240;
    case TFreqBands::fbTwoOctave: return 5;
    case TFreqBands::fbOneThirtySixOctave: return 360;
    case TFreqBands::fbOneFortyEigthOctave: return 480;
    // Any other band setting gives 0, and SmoothOverBands then returns without change.
    default: return 0;
  }
}
}  // namespace

void SmoothOverBands(std::span<const double> F, TFreqBands bands, std::span<double> v) {
  const std::size_t n = std::min(F.size(), v.size());
  const int c = BandCount(bands);
  // At least two bands' worth of points is needed: with 30 bands, n must be at least 61.
  if (c == 0 || n < 2 || n - 1 < 2 * static_cast<std::size_t>(c)) return;
  // Every average reads the original v, not smoothed, so earlier results never feed into later
  // ones.
  std::vector<double> smoothed(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n - 1));
  const auto freqs = F.first(n);
  for (std::size_t j = 0; j + 1 < n; ++j) {
    double lo = 0.0, hi = 0.0;
    GetFractionalOctaveEdges(F[j], bands, lo, hi);
    // The edges are clamped to the usable range before lookup, and the indices again to [0, n -
    // 2]. An empty index range keeps the original value.
    lo = std::max(lo, F[0]);
    hi = std::min(hi, F[n - 2]);
    const int a = std::max(NearestIndexSorted(freqs, lo), 0);
    const int e = std::min(NearestIndexSorted(freqs, hi), static_cast<int>(n) - 2);
    double sum = 0.0;
    int count = 0;
    for (int k = a; k <= e; ++k) {
      sum += v[static_cast<std::size_t>(k)];
      ++count;
    }
    if (count > 0) smoothed[j] = sum / count;
  }
  std::copy(smoothed.begin(), smoothed.end(), v.begin());
}

void ResampleWalk::Advance(std::span<const double> F, double f, std::size_t lastUsable) {
  // Example: F = {100, 200, 300} with f = 250 moves j from 0 to 1 and halts because 300 > 250.
  // Once stopped is set it stays set, so later grid frequencies keep the same j.
  while (!stopped && j + 1 < F.size() && F[j] < f && F[j + 1] <= f) {
    if (j >= lastUsable) {
      stopped = true;
      break;
    }
    ++j;
  }
}

double ResampleWalk::Interpolate(std::span<const double> F, std::span<const double> y, double f) const {
  // Needs j + 1 < F.size(). With y = {0, 10} over 200 and 300 Hz, f = 250 gives 5.
  return y[j] + (y[j + 1] - y[j]) / (F[j + 1] - F[j]) * (f - F[j]);
}

}  // namespace lumira
