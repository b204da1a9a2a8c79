#include "dsp/fir_transform.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <vector>

#include <kissfft/kissfft.hh>

#include "dsp/dsp_constants.h"
#include "platform/parallel.h"

namespace lumira {

namespace {
using Fft = kissfft<double>;
using Cpx = std::complex<double>;

// Below this size the plain sums are as quick as planning a transform.
constexpr int kMinFftSize = 16;
// Grid points evaluated together, so the Horner steps vectorise.
constexpr std::size_t kHornerBlock = 32;

// Plans are kept per thread: a plan's transform uses a scratch buffer of
// its own, so one plan must not run on two threads at once.
const Fft& InversePlan(std::size_t size) {
  thread_local std::map<std::size_t, std::unique_ptr<Fft>> plans;
  auto& plan = plans[size];
  if (!plan) plan = std::make_unique<Fft>(size, true);
  return *plan;
}

int CustomBins(int n) { return std::max(static_cast<int>(std::trunc(n / 2.0 - 1.0)), 0); }
}  // namespace

void CustomDesignDirect(std::span<const double> mg, std::span<const double> ph, int n,
                        std::span<double> out, bool parallel) {
  const int K = CustomBins(n);
  const double c = (n - 1) / 2.0;
  ParallelFor(0, n - 1, [&](int t) {
    double s = 0.0;
    for (int k = 1; k <= K; ++k)
      s += mg[static_cast<std::size_t>(k)] * std::cos(kDspTwoPi * (t - c) * k / n + ph[static_cast<std::size_t>(k)]);
    out[static_cast<std::size_t>(t)] = (mg[0] + 2.0 * s) / n;
  }, parallel);
}

void CustomDesignFast(std::span<const double> mg, std::span<const double> ph, int n,
                      std::span<double> out) {
  if (n < kMinFftSize) {
    CustomDesignDirect(mg, ph, n, out, false);
    return;
  }
  const int K = CustomBins(n);
  const double c = (n - 1) / 2.0;
  const auto size = static_cast<std::size_t>(n);
  // The centring delay c goes into each bin's phase; what is left is an
  // N-point inverse transform. The module's turn is slightly larger than
  // 2 pi: the angle 2pi (1 + d) t k / N differs from the transform's by
  // e = beta t k with beta = (turn - 2 pi) / N, and cos(a + e) = cos a -
  // e sin a to far below rounding, so a second transform of k X[k]
  // supplies the correction.
  std::vector<Cpx> in(size), weighted(size), res(size), resWeighted(size);
  for (int k = 1; k <= K; ++k) {
    const auto i = static_cast<std::size_t>(k);
    in[i] = std::polar(mg[i], ph[i] - kDspTwoPi * c * k / n);
    weighted[i] = in[i] * static_cast<double>(k);
  }
  const Fft& plan = InversePlan(size);
  plan.transform(in.data(), res.data());
  plan.transform(weighted.data(), resWeighted.data());
  const double beta = (kDspTwoPi - 2.0 * std::acos(-1.0)) / n;
  for (std::size_t t = 0; t < size; ++t) {
    const double s = res[t].real() - beta * static_cast<double>(t) * resWeighted[t].imag();
    out[t] = (mg[0] + 2.0 * s) / n;
  }
}

void LowLatencyDesignDirect(std::span<const double> mg, std::span<const double> ph, int m, int n,
                            int latency, std::span<double> out, bool parallel) {
  ParallelFor(0, n - 1, [&](int t) {
    double s = 0.0;
    for (int k = 0; k < m; ++k)
      s += mg[static_cast<std::size_t>(k)] *
           std::cos(kDspPi * (t - latency) * k / m + ph[static_cast<std::size_t>(k)]);
    out[static_cast<std::size_t>(t)] = (mg[0] + s) / m;
  }, parallel);
}

void LowLatencyDesignFast(std::span<const double> mg, std::span<const double> ph, int m, int n,
                          int latency, std::span<double> out) {
  if (m < kMinFftSize) {
    LowLatencyDesignDirect(mg, ph, m, n, latency, out, false);
    return;
  }
  // pi k (t - L) / M is the angle of a 2M-point transform at index t - L,
  // taken modulo 2M.
  const auto size = 2 * static_cast<std::size_t>(m);
  std::vector<Cpx> in(size), res(size);
  for (std::size_t k = 0; k < static_cast<std::size_t>(m); ++k) in[k] = std::polar(mg[k], ph[k]);
  InversePlan(size).transform(in.data(), res.data());
  const auto period = static_cast<long long>(size);
  for (int t = 0; t < n; ++t) {
    const long long index = ((static_cast<long long>(t) - latency) % period + period) % period;
    out[static_cast<std::size_t>(t)] = (mg[0] + res[static_cast<std::size_t>(index)].real()) / m;
  }
}

void TapResponseDirect(std::span<const double> taps, std::span<const double> w,
                       std::span<Complex> out, bool parallel) {
  const auto points = static_cast<int>(std::min(w.size(), out.size()));
  ParallelFor(0, points - 1, [&](int i) {
    const double wi = w[static_cast<std::size_t>(i)];
    double re = 0.0, im = 0.0;
    for (std::size_t t = 0; t < taps.size(); ++t) {
      re += taps[t] * std::cos(wi * static_cast<double>(t));
      im += taps[t] * std::sin(wi * static_cast<double>(t));
    }
    out[static_cast<std::size_t>(i)] = MakeComplex(re, -im);
  }, parallel);
}

void TapResponseHorner(std::span<const double> taps, std::span<const Complex> z,
                       std::span<Complex> out, bool parallel) {
  const std::size_t points = std::min(z.size(), out.size());
  const auto blocks = static_cast<int>((points + kHornerBlock - 1) / kHornerBlock);
  ParallelFor(0, blocks - 1, [&](int b) {
    const std::size_t first = static_cast<std::size_t>(b) * kHornerBlock;
    const std::size_t count = std::min(kHornerBlock, points - first);
    double zr[kHornerBlock] = {}, zi[kHornerBlock] = {};
    double hr[kHornerBlock] = {}, hi[kHornerBlock] = {};
    for (std::size_t j = 0; j < count; ++j) {
      zr[j] = z[first + j].Re;
      zi[j] = z[first + j].Im;
    }
    for (std::size_t t = taps.size(); t-- > 0;) {
      const double c = taps[t];
      for (std::size_t j = 0; j < kHornerBlock; ++j) {
        const double r = hr[j] * zr[j] - hi[j] * zi[j] + c;
        hi[j] = hr[j] * zi[j] + hi[j] * zr[j];
        hr[j] = r;
      }
    }
    for (std::size_t j = 0; j < count; ++j) out[first + j] = MakeComplex(hr[j], hi[j]);
  }, parallel);
}

}  // namespace lumira
