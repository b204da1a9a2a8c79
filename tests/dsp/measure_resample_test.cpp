#include "dsp/measure_resample.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "dsp/band_smooth.h"

namespace lumira {
namespace {

TEST(MeasureResample, UnwrapKeepsThePhaseContinuous) {
  EXPECT_EQ(UnwrapDegrees(std::vector<double>{170, -170, -150, 170, 530}),
            (std::vector<double>{170, 190, 210, 170, 170}));
  const std::vector<double> r = UnwrapRadians(std::vector<double>{3.0, -3.0});
  EXPECT_NEAR(r[1], -3.0 + 2 * 3.141592653589793, 1e-15);
  // Non-finite steps are taken as they are instead of looping for ever.
  const std::vector<double> bad = UnwrapDegrees(std::vector<double>{0, INFINITY, 10});
  EXPECT_TRUE(std::isinf(bad[1]));
  EXPECT_TRUE(UnwrapDegrees(std::vector<double>{}).empty());
}

// A jump of any size folds in one step: a huge phase once never changed
// under repeated subtraction of a turn, and large finite ones took millions.
TEST(MeasureResample, UnwrapFoldsJumpsOfAnySizeInOneStep) {
  const std::vector<double> p{0, 360.0 * 1e7 + 10, 1e300, -1e300, 1e17, 20};
  const std::vector<double> u = UnwrapDegrees(p);
  EXPECT_EQ(u[1], 10.0);
  for (std::size_t k = 1; k < u.size(); ++k) {
    ASSERT_TRUE(std::isfinite(u[k])) << k;
    ASSERT_LE(std::fabs(u[k] - u[k - 1]), 180.0) << k;
  }
  const std::vector<double> r = UnwrapRadians(std::vector<double>{0, 1e300, 2e9});
  EXPECT_LE(std::fabs(r[1] - r[0]), 3.141592653589793);
  EXPECT_LE(std::fabs(r[2] - r[1]), 3.141592653589793);
  // Half-turn ties keep their side, as turn by turn: 540 folds to 180.
  EXPECT_EQ(UnwrapDegrees(std::vector<double>{0, 540, 0, -540}),
            (std::vector<double>{0, 180, 0, -180}));
}

TEST(MeasureResample, NearestIndexTakesTheLowerOnATie) {
  const std::vector<double> v{20, 21, 22, 25, 31};
  EXPECT_EQ(NearestIndexSorted(v, 24), 3);
  EXPECT_EQ(NearestIndexSorted(v, 23.5), 2);
  EXPECT_EQ(NearestIndexSorted(v, 28), 3);
  EXPECT_EQ(NearestIndexSorted(v, -5), 0);
  EXPECT_EQ(NearestIndexSorted(v, 99), 4);
  EXPECT_EQ(NearestIndexSorted(std::vector<double>{}, 1), -1);
}

TEST(MeasureResample, BandSmoothingAveragesInsideEachBand) {
  std::vector<double> F, v;
  for (int i = 0; i < 100; ++i) {
    F.push_back(20.0 * std::pow(1000.0, i / 99.0));
    v.push_back(i % 2 == 0 ? 1.0 : 3.0);
  }
  std::vector<double> smoothed = v;
  SmoothOverBands(F, TFreqBands::fbOneOctave, smoothed);
  EXPECT_EQ(smoothed.back(), v.back());  // the last value never changes
  for (std::size_t j = 0; j + 1 < F.size(); ++j) {
    double lo = 0, hi = 0;
    GetFractionalOctaveEdges(F[j], TFreqBands::fbOneOctave, lo, hi);
    lo = std::max(lo, F.front());
    hi = std::min(hi, F[F.size() - 2]);
    double sum = 0;
    int count = 0;
    for (std::size_t k = 0; k + 1 < F.size(); ++k) {
      // Indices from the one nearest lo to the one nearest hi.
      if (k >= static_cast<std::size_t>(NearestIndexSorted(F, lo)) &&
          k <= static_cast<std::size_t>(NearestIndexSorted(F, hi))) {
        sum += v[k];
        ++count;
      }
    }
    ASSERT_NEAR(smoothed[j], sum / count, 1e-12) << j;
    ASSERT_GT(smoothed[j], 1.0);
    ASSERT_LT(smoothed[j], 3.0);
  }
  // Too few points for the band set, or a log grid: nothing happens.
  std::vector<double> few(v.begin(), v.begin() + 20), fewF(F.begin(), F.begin() + 20);
  SmoothOverBands(fewF, TFreqBands::fbOneOctave, few);
  EXPECT_EQ(few, std::vector<double>(v.begin(), v.begin() + 20));
  std::vector<double> same = v;
  SmoothOverBands(F, TFreqBands::fbAlluserPoints, same);
  EXPECT_EQ(same, v);
}

TEST(MeasureResample, WalkStopsAtTheLastUsableIndex) {
  const std::vector<double> F{10, 20, 30, 40};
  ResampleWalk walk;
  walk.Advance(F, 25, 2);
  EXPECT_EQ(walk.j, 1u);
  EXPECT_DOUBLE_EQ(walk.Interpolate(F, std::vector<double>{0, 1, 2, 3}, 25), 1.5);
  walk.Advance(F, 100, 1);
  EXPECT_EQ(walk.j, 1u);
  EXPECT_TRUE(walk.stopped);
  walk.Advance(F, 100, 2);  // a stopped walk stays where it is
  EXPECT_EQ(walk.j, 1u);
}

}  // namespace
}  // namespace lumira
