/*
 * Checks TPiston's table of ideal-piston magnitudes, one row per frequency band and one column per
 * angle index, against an independent 2 J1(x)/x reference. Piston computes that reference for a
 * band's frequency and an angle index, and BandOf turns a frequency into the table row that holds
 * it. The tests cover the default table shape, the plain Bessel lobes inside half the cover angle,
 * the linear taper beyond it, clamping of the cover angle, and replacement of values the series
 * cannot produce.
 */
#include "engine/ideal_piston.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physical_space.h"

namespace lumira {
namespace {

constexpr double kHalfPi = 1.5707963705062866;  // the single constant

// Independent reference: 2 J1(x) / x from the library's Bessel function.
double Piston(const TPhysicalSpace& space, int freq, double inches, int t, int h) {
  const double k = 6.2831854820251465 * freq / space.SpeedOfSound();
  const double x = k * inches * 0.0254 / 2 * std::sin(t * kHalfPi / h);
  return 2 * std::cyl_bessel_j(1.0, x) / x;
}

// Position of an exact frequency in FreqsNormalized. It returns the list's size when the frequency
// is absent, so callers pass only listed frequencies.
size_t BandOf(const TPhysicalSpace& space, int freq) {
  const auto& f = space.FreqsNormalized;
  return static_cast<size_t>(std::find(f.begin(), f.end(), freq) - f.begin());
}

TEST(IdealPiston, CreateGivesAnEmptyTable) {
  TPhysicalSpace space;
  space.SetFreq(1000);
  TPiston piston(space);
  // The default table is 31 bands by 180 zeros. NPoints_Pi is always twice NPoints_HalfPi, and
  // resizing the half-pi count reshapes every row.
  EXPECT_EQ(piston.NPoints_HalfPi(), 90);
  EXPECT_EQ(piston.NPoints_Pi(), 180);
  EXPECT_EQ(piston.NFreqBands(), 31);
  EXPECT_EQ(piston.PistonCoverAngle(), 90);
  EXPECT_EQ(piston.InchesSize(), 3.0);
  EXPECT_EQ(piston.Freq(), 1000);
  ASSERT_EQ(piston.IdealSpkPolarMag().size(), 31u);
  for (const auto& row : piston.IdealSpkPolarMag()) {
    ASSERT_EQ(row.size(), 180u);
    for (float v : row) EXPECT_EQ(v, 0.0f);
  }
  piston.SetNPoints_HalfPi(45);
  EXPECT_EQ(piston.NPoints_Pi(), 90);
  EXPECT_EQ(piston.IdealSpkPolarMag()[30].size(), 90u);
}

// A 3-inch piston keeps the series well conditioned up to 20 kHz (ka < 14).
TEST(IdealPiston, SideLobesFollowTheBesselFunctionInsideTheCover) {
  TPhysicalSpace space;
  space.SetFreq(440);
  TPiston piston(space);
  piston.CreateIdealPolar();  // cover 90 degrees: half cover at index 45
  const auto& table = piston.IdealSpkPolarMag();
  // One row per selectable frequency (61, more than the 31 of Create).
  ASSERT_EQ(table.size(), space.FreqsNormalized.size());
  EXPECT_EQ(space.Freq(), 440);  // restored
  for (size_t b = 0; b < table.size(); ++b) {
    // On the axis every band is exactly 1.
    EXPECT_EQ(table[b][0], 1.0f);
    // Below index 45 (half of the 90-degree cover) no taper applies.
    for (int t = 1; t < 45; ++t) {
      EXPECT_NEAR(table[b][t], Piston(space, space.FreqsNormalized[b], 3, t, 90), 1e-5)
          << "band " << b << " angle " << t;
    }
  }
  // Low frequency, small angle: practically omnidirectional.
  EXPECT_NEAR(table[0][1], 1.0f, 1e-6);
}

TEST(IdealPiston, TaperFallsLinearlyFromHalfCoverTowardsTheRearLevel) {
  TPhysicalSpace space;
  TPiston piston(space);
  piston.CreateIdealPolar();
  const auto& table = piston.IdealSpkPolarMag();
  const struct {
    int freq;
    double v;  // rear factor
  } cases[] = {{1000, 0.01}, {250, 0.4}, {500, 0.2 * 0.5}, {100, 1.0}, {20, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.freq);
    const auto& row = table[BandOf(space, c.freq)];
    // The taper falls linearly from 1 at index 45 to v squared at index 180. At 1000 Hz, v = 0.01
    // gives slope = 0.9999/135 ≈ 0.0074, so the factor at index 179 is 1 − 134 × 0.0074 ≈ 0.0075.
    const double slope = (1 - c.v * c.v) / (180 - 45);
    for (int t : {45, 60, 89}) {
      const double untapered = Piston(space, c.freq, 3, t, 90);
      EXPECT_NEAR(row[t], untapered * (1 - (t - 45) * slope), 1e-5);
    }
    // From index 90 on, the magnitude at index 89 is held and only the taper keeps changing.
    const double side = Piston(space, c.freq, 3, 89, 90);
    for (int t : {90, 120, 179}) {
      EXPECT_NEAR(row[t], side * (1 - (t - 45) * slope), 1e-5);
    }
  }
}

TEST(IdealPiston, FullCoverLeavesTheQuarterUntapered) {
  TPhysicalSpace space;
  TPiston piston(space);
  // Half the cover is now index 90, so the whole first quarter stays untapered. The taper starts
  // from row[89] and runs over 90 steps.
  piston.SetPistonCoverAngle(180);  // half cover at index 90
  const auto& row = piston.IdealSpkPolarMag()[BandOf(space, 1000)];
  for (int t : {10, 50, 89}) EXPECT_NEAR(row[t], Piston(space, 1000, 3, t, 90), 1e-5);
  const double slope = (1 - 0.01 * 0.01) / 90;
  for (int t : {90, 135, 179}) {
    EXPECT_NEAR(row[t], row[89] * (1 - (t - 90) * slope), 1e-6);
  }
  // Beyond a full half turn the cover is clamped.
  piston.SetPistonCoverAngle(400);
  EXPECT_EQ(piston.PistonCoverAngle(), 180);
}

TEST(IdealPiston, UndefinedSeriesIsReplacedBySmallValue) {
  TPhysicalSpace space;
  TPiston piston(space);
  // A 400-inch diameter at the last (highest) band drives the series where it has no finite value.
  // Those cells must hold 1e-5 rather than NaN.
  piston.SetInchesSize(400);  // the series overflows at high frequency
  piston.SetPistonCoverAngle(180);
  const auto& row = piston.IdealSpkPolarMag().back();
  for (int t = 0; t < 180; ++t) EXPECT_FALSE(std::isnan(row[t]));
  EXPECT_EQ(row[60], 1e-5f);
}

}  // namespace
}  // namespace lumira
