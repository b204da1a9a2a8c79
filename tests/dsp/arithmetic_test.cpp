/*
 * Checks the numeric helpers the filter code builds on: complex arithmetic on the Re/Im struct,
 * wrapping of degrees and radians into one turn, and nearest-value lookups in plain and sorted
 * arrays. Each test calls the free functions directly with hand-worked inputs, so every expected
 * value can be traced by hand. The sorted lookup is also compared against a brute-force scan over
 * an uneven grid, so each answer is checked to be at the nearest distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>
#include <algorithm>

#include "dsp/complex.h"
#include "dsp/dsp_space.h"
#include "dsp/nearest_index.h"
#include "dsp/phase_wrap.h"

namespace lumira {
namespace {

TEST(ComplexArithmetic, Operations) {
  const Complex a{1.0, 2.0};
  const Complex b{3.0, -4.0};
  const Complex sum = ComplexAdd(a, b);
  EXPECT_EQ(sum.Re, 4.0);
  EXPECT_EQ(sum.Im, -2.0);
  // (1+2j)(3-4j) = 3 - 4j + 6j - 8j² = 11 + 2j, and dividing it by b must return a within
  // rounding.
  const Complex prod = ComplexMul(a, b);
  EXPECT_EQ(prod.Re, 11.0);
  EXPECT_EQ(prod.Im, 2.0);
  const Complex q = ComplexDiv(prod, b);
  EXPECT_NEAR(q.Re, 1.0, 1e-15);
  EXPECT_NEAR(q.Im, 2.0, 1e-15);
  // |3-4j| is exactly 5, so an exact comparison holds here.
  EXPECT_EQ(ComplexAbs(b), 5.0);
  // e^(jπ) lands on -1 only up to the rounding of π, hence the tolerance.
  const Complex e = ComplexExp(MakeComplex(0.0, 3.141592653589793));
  EXPECT_NEAR(e.Re, -1.0, 1e-15);
  EXPECT_DOUBLE_EQ(Power10(2.0), 100.0);
  // (-1, 0) gives +π, the top end of the range rather than -π.
  EXPECT_DOUBLE_EQ(ComplexPhase(-1.0, 0.0), 3.141592653589793);
}

TEST(ComplexArithmetic, DivisionBranches) {
  // 1/(2j) = -0.5j, a divisor whose real part is zero.
  const Complex q = ComplexDiv(Complex{1.0, 0.0}, Complex{0.0, 2.0});
  EXPECT_EQ(q.Re, 0.0);
  EXPECT_EQ(q.Im, -0.5);
  // |b.Re| == |b.Im| takes the second branch: (1+1j)/(1+1j) = 1.
  const Complex one = ComplexDiv(Complex{1.0, 1.0}, Complex{1.0, 1.0});
  EXPECT_EQ(one.Re, 1.0);
  EXPECT_EQ(one.Im, 0.0);
}

TEST(PhaseWrap, Angle180) {
  // Both +180 and -180 give 180 while 181 gives -179, so the range is (-180, 180]; 720.5 loses two
  // full turns.
  const std::pair<double, double> cases[] = {{180, 180},  {-180, 180}, {540, 180}, {181, -179},
                                             {-181, 179}, {360, 0},    {-360, 0},  {720.5, 0.5},
                                             {190, -170}};
  for (const auto& [in, out] : cases) EXPECT_NEAR(WrapAngle180(in), out, 1e-9) << in;
}

TEST(PhaseWrap, Radians) {
  // π itself comes back unchanged, while 3.2 lies past π and loses exactly one turn of 2π.
  EXPECT_EQ(WrapPhasePi(3.141592653589793), 3.141592653589793);
  EXPECT_EQ(WrapPhasePi(3.2), 3.2 - 6.28318530717959);
  EXPECT_EQ(WrapPhase2Pi(-0.1), -0.1 + 6.28318530717959);
  EXPECT_NEAR(WrapPhase2Pi(-0.1), 6.18318530717959, 1e-15);
  EXPECT_NEAR(WrapPhase2Pi(13.0), 13.0 - 2 * 6.28318530717959, 1e-14);
}

TEST(PhaseWrap, NonFiniteAndHugeValuesTerminate) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double v : {inf, -inf, std::nan("")}) {
    // Infinite inputs must come back as NaN and not keep a loop subtracting turns forever.
    EXPECT_TRUE(std::isnan(WrapPhase2Pi(v)));
    EXPECT_TRUE(std::isnan(WrapPhasePi(v)));
  }
  // At 1e300, subtracting 2π no longer changes a double, yet the result must still end inside [0,
  // 2π) and [-π, π).
  for (double v : {1e300, -1e300, 1e12}) {
    const double w = WrapPhase2Pi(v);
    EXPECT_GE(w, 0.0);
    EXPECT_LT(w, 6.28318530717959);
    const double p = WrapPhasePi(v);
    EXPECT_GE(p, -3.141592653589793);
    EXPECT_LT(p, 3.141592653589793);
  }
}

TEST(NearestIndex, LinearSearch) {
  EXPECT_EQ(NearestIndex({}, 3.0), -1);
  const double v[] = {5.0, 1.0, 3.0, 1.0};
  EXPECT_EQ(NearestIndex(v, 2.0), 1);  // first of equal distances
  EXPECT_EQ(NearestIndex(v, 3.0), 2);
  // 100 is farthest from 1.0 and nearest to 5.0, at index 0.
  EXPECT_EQ(NearestIndex(v, 100.0), 0);
}

TEST(NearestIndex, SortedSearchTakesTheHalvingWalksAnswer) {
  const int v[] = {20, 21, 22, 25, 31};
  EXPECT_EQ(NearestIndexSortedInt({}, 3.0), -1);
  // 23.5 and 28 lie halfway between two values: the walk ends on the upper.
  const std::pair<double, int> cases[] = {{24, 3},  {23.5, 3}, {23.6, 3}, {0, 0},    {20, 0},
                                          {31, 4},  {99, 4},   {28, 3},   {28.1, 4}, {21.4, 1}};
  // 28 is 3 from both 25 and 31 and returns index 3, 28.1 is nearer 31 and returns 4, and 21.4 is
  // nearer 21 at index 1.
  for (const auto& [x, want] : cases) EXPECT_EQ(NearestIndexSortedInt(v, x), want) << x;
}

TEST(NearestIndex, SortedSearchTiesOnTheDefaultGrid) {
  // Smoothing band edges fall halfway between grid points; the walk picks
  // the side (60|64 gives 64, 96|98 gives 98).
  const TDSPSpace grid;
  const std::vector<int>& f = grid.FreqDraw();
  // The ASSERT makes sure 62 stays exactly halfway between the two neighbours, so the tie case is
  // still the one being tested.
  ASSERT_EQ(f[41] + f[42], 124);
  EXPECT_EQ(NearestIndexSortedInt(f, 62.0), 42);
  ASSERT_EQ(f[67] + f[68], 194);
  EXPECT_EQ(NearestIndexSortedInt(f, 97.0), 68);
}

TEST(NearestIndex, SortedSearchNeverEndsFartherThanTheNearestValue) {
  // For 34 the walk stops after one step at 9 and settles on 14, while 52
  // is nearer: the nearest value's index is returned then.
  const int uneven[] = {8, 9, 14, 52};
  // 34 is 20 away from 14 but 18 away from 52, so index 3 is the nearest.
  EXPECT_EQ(NearestIndexSortedInt(uneven, 34.0), 3);
  std::vector<int> grid;
  // The step grows by one each time the running frequency is a multiple of 7, which gives uneven
  // spacing from 20 Hz to just under 20 kHz.
  for (int f = 20, step = 1; f < 20000; f += step, step += (f % 7 == 0)) grid.push_back(f);
  // Probes run past the last grid value with a non-integer stride. Only the distance is compared,
  // so any of several equally near indices passes.
  for (double x = 0; x < 21000; x += 13.37) {
    double best = std::fabs(grid[0] - x);
    for (const int g : grid) best = std::min(best, std::fabs(g - x));
    const int found = NearestIndexSortedInt(grid, x);
    ASSERT_EQ(std::fabs(grid[static_cast<std::size_t>(found)] - x), best) << x;
  }
}

}  // namespace
}  // namespace lumira
