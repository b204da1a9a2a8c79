/*
 * Turns a magnitude and phase given on the grid's points into impulse samples. The response is
 * first interpolated onto N linear bins, then summed either by one inverse FFT of length 2N or by
 * a direct cosine sum, both with the latency folded into the phase. The entry points differ only
 * in bin rounding, in whether the samples are handed back, and in the added imaginary noise.
 */
#include "dsp/impulse_transform.h"

#include <kissfft/kissfft.hh>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <random>

#include "dsp/dsp_constants.h"
#include "dsp/dsp_space.h"
#include "platform/parallel.h"

namespace lumira {

namespace {

// Magnitude and phase interpolated onto the N linear bins k * rate / 2N.
struct LinearBins {
  std::vector<double> mag;
  std::vector<double> phase;
};

bool InputsUsable(std::span<const double> magnitude, std::span<const double> phase,
                  const TDSPSpace& space, int impulseSize, int sampleRate) {
  // Interpolation reads points j-1 and j, so the grid needs two points and both inputs must cover
  // all of it.
  const auto points = static_cast<std::size_t>(space.NRealFreqPoints());
  return impulseSize >= 1 && sampleRate > 0 && points >= 2 && magnitude.size() >= points &&
         phase.size() >= points;
}

LinearBins ResampleToBins(std::span<const double> magnitude, std::span<const double> phase,
                          const TDSPSpace& space, int n, int sampleRate, bool truncateBins) {
  LinearBins bins{std::vector<double>(static_cast<std::size_t>(n)),
                  std::vector<double>(static_cast<std::size_t>(n))};
  // Example: 48000 Hz and N = 1024 give bins of 23.4375 Hz; bin 2 lies at 46.875 Hz, rounded to 47
  // or truncated to 46.
  const double df = sampleRate / (2.0 * n);
  for (int k = 0; k < n; ++k) {
    const double raw = k * df;
    const int f = static_cast<int>(truncateBins ? std::trunc(raw) : std::nearbyint(raw));
    int j = space.FreqToPoint(f);
    // Point 0 has no lower neighbour, so it is read from the segment between points 0 and 1.
    if (j == 0) j = 1;
    const double p = space.FreqToNearPercent(f);
    const auto hi = static_cast<std::size_t>(j);
    const auto k2 = static_cast<std::size_t>(k);
    bins.mag[k2] = magnitude[hi - 1] * (1.0 - p) + magnitude[hi] * p;
    bins.phase[k2] = phase[hi - 1] * (1.0 - p) + phase[hi] * p;
  }
  return bins;
}

// Starts at 0, so an empty series returns 0.
double LargestAbs(const std::vector<double>& samples) {
  double largest = 0.0;
  for (const double s : samples) largest = std::max(largest, std::fabs(s));
  return largest;
}

// The twiddle table costs about as much as the transform itself, so each
// thread keeps the plan of the last length it used.
const kissfft<double>& InversePlan(std::size_t size) {
  // The returned reference stays valid only until this thread asks for another length.
  thread_local std::unique_ptr<kissfft<double>> plan;
  thread_local std::size_t planSize = 0;
  if (!plan || planSize != size) {
    plan = std::make_unique<kissfft<double>>(size, true);
    planSize = size;
  }
  return *plan;
}

// All min(N, outLength) samples by one inverse transform of length 2N: the
// bins 1..N-1 carry Mag * e^(j(Ph - 2pi * latency * k / 2N)), the others 0.
std::vector<double> FastSamples(const LinearBins& bins, int n, int count, double latency) {
  const auto size = static_cast<std::size_t>(2 * n);
  std::vector<std::complex<double>> spectrum(size), signal(size);
  // Bin 0 and bins N..2N-1 stay zero; the inverse transform is unnormalised with a positive
  // exponent, so each real part equals the cosine sum of DirectSamples.
  for (int k = 1; k < n; ++k) {
    const auto k2 = static_cast<std::size_t>(k);
    const double angle = bins.phase[k2] - kDspTwoPi * latency * k / (2.0 * n);
    spectrum[k2] = std::polar(bins.mag[k2], angle);
  }
  InversePlan(size).transform(spectrum.data(), signal.data());
  std::vector<double> samples(static_cast<std::size_t>(count));
  // The same 0.5 offset and 1/N scale as the direct sum, so both forms agree to rounding.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (signal[i].real() + 0.5) / n;
  return samples;
}

std::vector<double> DirectSamples(const LinearBins& bins, int n, int count, double latency,
                                  bool parallel) {
  std::vector<double> samples(static_cast<std::size_t>(count));
  // Each sample i in 0..count-1 depends only on the bins, so the samples may be computed across
  // threads.
  ParallelFor(
      0, count - 1,
      [&](int i) {
        double s = 0.0;
        for (int k = 1; k < n; ++k) {
          const auto k2 = static_cast<std::size_t>(k);
          // Bin 0 is skipped here as in the FFT form.
          s += bins.mag[k2] * std::cos(kDspTwoPi * (i - latency) * k / (2.0 * n) + bins.phase[k2]);
        }
        samples[static_cast<std::size_t>(i)] = (s + 0.5) / n;
      },
      parallel);
  return samples;
}

}  // namespace

double FreqResponseToImpulse(std::span<const double> magnitude, std::span<const double> phase,
                             const TDSPSpace& space, double outLatency, int impulseSize,
                             int outLength, int sampleRate) {
  // Unusable inputs and an empty output both give 0 without any transform.
  if (!InputsUsable(magnitude, phase, space, impulseSize, sampleRate)) return 0.0;
  const int count = std::min(impulseSize, outLength);
  if (count <= 0) return 0.0;
  // Rounded bin frequencies; the other overload truncates them.
  const auto bins = ResampleToBins(magnitude, phase, space, impulseSize, sampleRate, false);
  return LargestAbs(FastSamples(bins, impulseSize, count, outLatency));
}

double FreqResponseToImpulse(std::span<const double> magnitude, std::span<const double> phase,
                             const TDSPSpace& space, double outLatency, int outImpulseSize,
                             int outLength, int sampleRate, std::vector<double>& impulseRe,
                             std::vector<double>& impulseIm) {
  impulseRe.clear();
  impulseIm.clear();
  // The outputs are cleared first, so any early return leaves both empty.
  if (!InputsUsable(magnitude, phase, space, outImpulseSize, sampleRate)) return 0.0;
  const int count = std::min(outImpulseSize, outLength);
  if (count <= 0) return 0.0;
  const auto bins = ResampleToBins(magnitude, phase, space, outImpulseSize, sampleRate, true);
  impulseRe = FastSamples(bins, outImpulseSize, count, outLatency);
  // A faint noise floor in the imaginary part, as the importer expects.
  std::mt19937_64 engine(0x5eed);
  std::normal_distribution<double> noise(1e-28, 1e-10);
  impulseIm.resize(impulseRe.size());
  for (double& v : impulseIm) v = noise(engine);
  return LargestAbs(impulseRe);
}

double FreqResponseToImpulseDirect(std::span<const double> magnitude,
                                   std::span<const double> phase, const TDSPSpace& space,
                                   double outLatency, int impulseSize, int outLength,
                                   int sampleRate, bool truncateBins, std::vector<double>* samples) {
  if (samples != nullptr) samples->clear();
  if (!InputsUsable(magnitude, phase, space, impulseSize, sampleRate)) return 0.0;
  const int count = std::min(impulseSize, outLength);
  if (count <= 0) return 0.0;
  const auto bins = ResampleToBins(magnitude, phase, space, impulseSize, sampleRate, truncateBins);
  auto h = DirectSamples(bins, impulseSize, count, outLatency, space.UseParallelFor());
  const double largest = LargestAbs(h);
  // The samples are moved out only after their peak has been taken.
  if (samples != nullptr) *samples = std::move(h);
  return largest;
}

}  // namespace lumira
