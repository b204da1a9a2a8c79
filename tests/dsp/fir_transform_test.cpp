/*
 * Checks the FFT-based FIR design routines and the Horner tap response against their direct-sum
 * versions, element by element, within 1e-12 of the largest direct value. Targets come from a
 * seeded generator, so every run compares the same data. The tap counts cover even, odd, prime and
 * single-tap cases. A last case runs the fast design on four threads at once and requires each
 * result to equal a single-threaded one exactly.
 */
#include "dsp/fir_transform.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace lumira {
namespace {

// Returns the largest absolute value, or 0.0 for an empty vector.
double LargestAbs(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

// A smooth random target: magnitudes around 1, phases within a turn.
void RandomTarget(std::size_t size, unsigned seed, std::vector<double>& mg, std::vector<double>& ph) {
  // A fixed seed makes each target the same on every run, so a failure can be reproduced.
  std::mt19937 gen(seed);
  // Magnitudes are drawn from [0.2, 2.0] and phases from [-3, 3] radians.
  std::uniform_real_distribution<double> m(0.2, 2.0), p(-3.0, 3.0);
  mg.resize(size);
  ph.resize(size);
  for (std::size_t i = 0; i < size; ++i) {
    mg[i] = m(gen);
    ph[i] = p(gen);
  }
}

void ExpectClose(const std::vector<double>& fast, const std::vector<double>& direct) {
  // The tolerance scales with the size of the direct result; if that result is all zeros the
  // tolerance is zero and only exact equality passes.
  const double tolerance = 1e-12 * LargestAbs(direct);
  ASSERT_EQ(fast.size(), direct.size());
  for (std::size_t i = 0; i < fast.size(); ++i) ASSERT_NEAR(fast[i], direct[i], tolerance) << i;
}

TEST(FirTransform, CustomDesignFftMatchesDirectSum) {
  // Even, odd, prime and small tap counts.
  for (int n : {1, 2, 7, 255, 256, 1021, 1200}) {
    std::vector<double> mg, ph;
    // Seeding with the tap count gives each size its own target.
    RandomTarget(static_cast<std::size_t>(n), static_cast<unsigned>(n), mg, ph);
    std::vector<double> direct(static_cast<std::size_t>(n)), fast(static_cast<std::size_t>(n));
    CustomDesignDirect(mg, ph, n, direct, false);
    CustomDesignFast(mg, ph, n, fast);
    // Adds the tap count to any failure message from the comparison below.
    SCOPED_TRACE(n);
    ExpectClose(fast, direct);
  }
}

TEST(FirTransform, LowLatencyDesignFftMatchesDirectSum) {
  // Each tuple is (target length m, tap count n, latency). The output is sized n, and a latency of
  // 0 is included.
  for (const auto& [m, n, latency] : {std::tuple{24000, 1200, 120}, std::tuple{24000, 255, 26},
                                      std::tuple{10, 5, 1}, std::tuple{1000, 64, 0}}) {
    std::vector<double> mg, ph;
    // Seeding with m + n keeps the targets of the four cases apart.
    RandomTarget(static_cast<std::size_t>(m), static_cast<unsigned>(m + n), mg, ph);
    std::vector<double> direct(static_cast<std::size_t>(n)), fast(static_cast<std::size_t>(n));
    LowLatencyDesignDirect(mg, ph, m, n, latency, direct, true);
    LowLatencyDesignFast(mg, ph, m, n, latency, fast);
    SCOPED_TRACE(n);
    ExpectClose(fast, direct);
  }
}

// Compares the response of 1024 random taps computed two ways at 377 frequencies.
TEST(FirTransform, HornerResponseMatchesDirectSum) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> tap(-1.0, 1.0);
  std::vector<double> taps(1024);
  for (double& t : taps) t = tap(gen);
  std::vector<double> w;
  std::vector<Complex> z;
  for (int i = 0; i < 377; ++i) {  // not a multiple of the block size
    // Angular frequency in radians per sample at 48 kHz, starting at 20 Hz in 52 Hz steps. For
    // example, i = 0 gives 2π·20/48000 ≈ 0.00262 and i = 376 gives 19572 Hz.
    w.push_back(6.28318530717959 * (20.0 + 52.0 * i) / 48000.0);
    // The Horner form takes e^{-jw} already computed, so z must describe the same frequencies as
    // w.
    z.push_back(Complex{std::cos(w.back()), -std::sin(w.back())});
  }
  std::vector<Complex> direct(w.size()), fast(w.size());
  TapResponseDirect(taps, w, direct, false);
  TapResponseHorner(taps, z, fast, true);
  double largest = 0.0;
  // The largest direct magnitude sets one absolute tolerance for both the real and imaginary
  // parts.
  for (const Complex& h : direct) largest = std::max(largest, std::hypot(h.Re, h.Im));
  for (std::size_t i = 0; i < w.size(); ++i) {
    ASSERT_NEAR(fast[i].Re, direct[i].Re, 1e-12 * largest) << i;
    ASSERT_NEAR(fast[i].Im, direct[i].Im, 1e-12 * largest) << i;
  }
}

// Four threads each repeat the 255-tap design 20 times into their own vector while sharing the
// read-only targets.
TEST(FirTransform, DesignsOnSeveralThreadsAtOnce) {
  // 255 = 3 * 5 * 17 needs the general butterfly and its scratch space.
  std::vector<double> mg, ph;
  RandomTarget(255, 3, mg, ph);
  std::vector<double> expected(255);
  CustomDesignFast(mg, ph, 255, expected);
  std::vector<std::vector<double>> results(4, std::vector<double>(255));
  std::vector<std::thread> threads;
  for (auto& r : results)
    threads.emplace_back([&] {
      for (int i = 0; i < 20; ++i) CustomDesignFast(mg, ph, 255, r);
    });
  for (auto& t : threads) t.join();
  // Exact equality: running on threads must not change a single bit of the design.
  for (const auto& r : results) EXPECT_EQ(r, expected);
}

}  // namespace
}  // namespace lumira
