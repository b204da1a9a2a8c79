/*
 * Tests the frequency-response-to-impulse transform and the band smoothing on TDSPSpace grids.
 * Test responses come from RandomResponse, a seeded random walk. The fast transform is checked
 * against its direct sum for the peak and for truncated samples, in serial and parallel modes.
 * Other cases check the all-zero response, the sample-and-noise form and inputs that give zero.
 * The smoothing cases cover copying, band edges, in-place use and parallel agreement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "dsp/band_smooth.h"
#include "dsp/dsp_space.h"
#include "dsp/impulse_transform.h"

namespace lumira {
namespace {

// Linear magnitude and phase, one value per grid point.
struct Response {
  std::vector<double> mag;
  std::vector<double> phase;
};

// A smooth, irregular response on the grid, linear magnitude.
Response RandomResponse(const TDSPSpace& grid, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Response r;
  double m = 1.0;
  double p = 0.0;
  for (int i = 0; i < grid.NRealFreqPoints(); ++i) {
    // A multiplicative random walk of up to ±10% per step, held within [0.05, 4].
    m = std::clamp(m * (1.0 + 0.1 * u(gen)), 0.05, 4.0);
    // The phase wanders by up to ±0.3 rad per step with no bound.
    p += 0.3 * u(gen);
    r.mag.push_back(m);
    r.phase.push_back(p);
  }
  return r;
}

TEST(ImpulseTransform, SilentResponseGivesTheDcConstant) {
  TDSPSpace grid;
  const std::vector<double> zero(static_cast<std::size_t>(grid.NRealFreqPoints()), 0.0);
  for (bool parallel : {false, true}) {
    grid.SetUseParallelFor(parallel);
    // An all-zero response must return exactly 0.5/size, from the fast and direct forms and in
    // both threading modes.
    EXPECT_DOUBLE_EQ(FreqResponseToImpulse(zero, zero, grid, 0.0, 512, 512, 48000), 0.5 / 512);
    EXPECT_DOUBLE_EQ(FreqResponseToImpulseDirect(zero, zero, grid, 0.0, 512, 512, 48000, false),
                     0.5 / 512);
  }
}

TEST(ImpulseTransform, FastMatchesTheDirectSum) {
  TDSPSpace grid;
  // Cases vary size against length, use fractional and negative latencies, and use three sample
  // rates.
  const struct {
    int size, length;
    double latency;
    int rate;
    bool truncate;
  } cases[] = {{256, 256, 0.0, 48000, false}, {200, 150, 12.5, 48000, false},
               {1000, 300, 400.25, 96000, true}, {2000, 200, 37.0, 48000, false},
               {45, 100, -3.0, 44100, true}};
  unsigned seed = 1;
  for (const auto& c : cases) {
    const Response r = RandomResponse(grid, seed++);
    std::vector<double> direct;
    const double peakDirect = FreqResponseToImpulseDirect(r.mag, r.phase, grid, c.latency, c.size,
                                                          c.length, c.rate, c.truncate, &direct);
    std::vector<double> fast, noise;
    double peakFast = 0.0;
    if (c.truncate) {
      peakFast = FreqResponseToImpulse(r.mag, r.phase, grid, c.latency, c.size, c.length, c.rate,
                                       fast, noise);
    } else {
      // Without truncation only the peaks are compared; the sample form is still called, but its
      // output is not checked.
      peakFast = FreqResponseToImpulse(r.mag, r.phase, grid, c.latency, c.size, c.length, c.rate);
      FreqResponseToImpulse(r.mag, r.phase, grid, c.latency, c.size, c.length, c.rate, fast, noise);
    }
    // The direct output holds min(size, length) samples; for example {45, 100} gives 45.
    ASSERT_EQ(direct.size(), static_cast<std::size_t>(std::min(c.size, c.length)));
    // The tolerance is relative to the direct peak.
    EXPECT_NEAR(peakFast, peakDirect, 1e-12 * peakDirect) << c.size;
    if (c.truncate) {
      ASSERT_EQ(fast.size(), direct.size());
      for (std::size_t n = 0; n < fast.size(); ++n)
        ASSERT_NEAR(fast[n], direct[n], 1e-12 * peakDirect) << c.size << " sample " << n;
    }
  }
}

TEST(ImpulseTransform, SecondFormReturnsSamplesAndNoise) {
  const TDSPSpace grid;
  const Response r = RandomResponse(grid, 7);
  std::vector<double> re, im;
  // size 128 and length 64 give 64 samples in each output vector.
  const double peak = FreqResponseToImpulse(r.mag, r.phase, grid, 5.0, 128, 64, 48000, re, im);
  ASSERT_EQ(re.size(), 64u);
  ASSERT_EQ(im.size(), 64u);
  double largest = 0.0;
  for (double v : re) largest = std::max(largest, std::fabs(v));
  // The returned peak is exactly the largest |real sample|.
  EXPECT_EQ(peak, largest);
  // The imaginary output is only numerical noise, below 1e-8.
  for (double v : im) EXPECT_LT(std::fabs(v), 1e-8);
}

TEST(ImpulseTransform, UnusableInputGivesZero) {
  const TDSPSpace grid;
  const Response r = RandomResponse(grid, 3);
  const std::vector<double> shortMag(10, 1.0);
  // A magnitude vector too short for the grid, or a zero size, length or rate, each makes the
  // transform return 0.0.
  EXPECT_EQ(FreqResponseToImpulse(shortMag, r.phase, grid, 0.0, 64, 64, 48000), 0.0);
  EXPECT_EQ(FreqResponseToImpulse(r.mag, r.phase, grid, 0.0, 0, 64, 48000), 0.0);
  EXPECT_EQ(FreqResponseToImpulse(r.mag, r.phase, grid, 0.0, 64, 0, 48000), 0.0);
  EXPECT_EQ(FreqResponseToImpulse(r.mag, r.phase, grid, 0.0, 64, 64, 0), 0.0);
}

TEST(BandSmooth, LogGridCopiesTheInput) {
  const TDSPSpace grid;
  const Response r = RandomResponse(grid, 11);
  std::vector<double> out;
  // On the all-points setting the output equals the input.
  BandSmoothResponse(TFreqBands::fbAlluserPoints, grid, r.mag, out);
  EXPECT_EQ(out, r.mag);
  // Five values on the default grid with octave bands give an empty output.
  BandSmoothResponse(TFreqBands::fbOneOctave, grid, std::vector<double>(5, 1.0), out);
  EXPECT_TRUE(out.empty());
}

TEST(BandSmooth, MeansOverTheBandWithoutTheLastPoint) {
  TDSPSpace grid;
  // A four-point grid, one octave apart, makes each band easy to trace.
  grid.CustomLogspace(std::vector<int>{100, 200, 400, 800});
  std::vector<double> data{1.0, 2.0, 4.0, 1000.0};
  double lo = 0.0;
  double hi = 0.0;
  // A two-octave band around 400 Hz spans one octave each side, 200 to 800.
  GetFractionalOctaveEdges(400, TFreqBands::fbTwoOctave, lo, hi);
  EXPECT_DOUBLE_EQ(lo, 200.0);
  EXPECT_DOUBLE_EQ(hi, 800.0);
  // Two-octave bands: point i averages i-1 .. i+1, never index 3.
  BandSmoothResponse(TFreqBands::fbTwoOctave, grid, data, data);  // in place
  EXPECT_DOUBLE_EQ(data[0], 1.5);
  EXPECT_DOUBLE_EQ(data[1], 7.0 / 3.0);
  EXPECT_DOUBLE_EQ(data[2], 3.0);
  EXPECT_DOUBLE_EQ(data[3], 4.0);
}

TEST(BandSmooth, ABandEdgeHalfwayBetweenTwoPointsTakesTheUpperOne) {
  // On the default grid the 1/3-octave band of 55 Hz ends at 62 Hz, halfway
  // between 61 and 63: the band reaches 63 Hz (index 42).
  const TDSPSpace grid;
  // Index 35 of the default grid is 55 Hz.
  ASSERT_EQ(grid.FreqDraw()[35], 55);
  std::vector<double> data(grid.FreqDraw().size(), 0.0);
  // A single nonzero value at index 42 (63 Hz) shows whether the 55 Hz band reaches it.
  data[42] = 1.0;
  std::vector<double> out;
  BandSmoothResponse(TFreqBands::fbOneThirdOctave, grid, data, out);
  EXPECT_GT(out[35], 0.0);
}

TEST(BandSmooth, ParallelAndSerialAgree) {
  TDSPSpace grid;
  const Response r = RandomResponse(grid, 5);
  std::vector<double> a, b;
  grid.SetUseParallelFor(true);
  BandSmoothResponse(TFreqBands::fbOneThirdOctave, grid, r.mag, a);
  grid.SetUseParallelFor(false);
  BandSmoothResponse(TFreqBands::fbOneThirdOctave, grid, r.mag, b);
  // Exact equality: the parallel path must give bit-identical bands.
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace lumira
