/*
 * Exercises TGain and TDelay. For the gain it checks the dB limits, NaN rejection, mute, polarity
 * and text form. For the delay, built on a default TDSPSpace, it checks how one sample count is
 * shown as time, distance and text. It also checks rounding when setting by unit, clamping to a
 * maximum, and rejection of negative, NaN and overflowing values. The last case shows that a
 * temperature change only affects the next delay that is set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dsp/delay.h"
#include "dsp/dsp_space.h"
#include "dsp/gain.h"

namespace lumira {
namespace {

TEST(Gain, LimitsAndLinearFactor) {
  TGain gain;
  EXPECT_EQ(gain.dB(), 0.0);
  EXPECT_EQ(gain.Mute, TGainMute::zegmtDisabled);
  EXPECT_EQ(gain.Lineal(), 1.0);
  gain.SetdB(20);
  // 20 dB is above the upper limit and is clamped to 12.
  EXPECT_EQ(gain.dB(), 12.0);
  gain.SetdB(-50);
  // -50 dB is below the lower limit and is clamped to -40.
  EXPECT_EQ(gain.dB(), -40.0);
  gain.SetdB(std::nan(""));
  // NaN is ignored and the previous -40 stays.
  EXPECT_EQ(gain.dB(), -40.0);
  gain.SetdB(-6);
  gain.Mute = TGainMute::zegmtEnabled;  // mute on
  EXPECT_EQ(gain.Lineal(), 0.0);
  gain.Mute = TGainMute::zegmtDisabled;
  gain.Polarity = TGainPolarity::zegmtInverted;
  // -6 dB gives 10^(-6/20) ≈ 0.50119, negated by the inverted polarity.
  EXPECT_NEAR(gain.Lineal(), -0.5011872336, 1e-10);
  EXPECT_EQ(gain.Coef(), gain.Lineal());
  // The text form has one decimal.
  EXPECT_EQ(gain.dBToStr(), "-6.0");
  // Toggles from inverted back to normal.
  gain.InvertPolarity();
  EXPECT_EQ(gain.Polarity, TGainPolarity::zegmtNormal);
}

class DelayTest : public ::testing::Test {
 protected:
  // Declared before delay so it is constructed first; delay keeps a pointer to it.
  TDSPSpace grid;
  TDelay delay{&grid};
};

TEST_F(DelayTest, MillisecondsGiveAllViews) {
  EXPECT_EQ(delay.TempCelsious(), 25.0);
  EXPECT_EQ(delay.MaxSamples(), 10000);
  // At the grid's 48 kHz, 1 ms is 48 samples.
  delay.Setms(1);
  EXPECT_EQ(delay.Samples(), 48);
  EXPECT_NEAR(delay.seg(), 0.001, 1e-15);
  EXPECT_NEAR(delay.ms(), 1.0, 1e-12);
  // The distance is seconds times the sound speed at 25 °C: 0.001 × (0.6·25 + 331.4455955) =
  // 0.3464455955 m.
  EXPECT_NEAR(delay.meters(), 0.3464455955, 1e-12);
  EXPECT_NEAR(delay.cm(), 34.64455955, 1e-10);
  // Inches are centimetres / 2.54: 34.64455955 / 2.54 ≈ 13.63956.
  EXPECT_NEAR(delay.inches(), 13.6395630948, 1e-9);
  EXPECT_NEAR(delay.feet(), 0.3464455955 * 3.2808399, 1e-12);
  EXPECT_EQ(delay.msToString(), "1.00");
  // Two decimals, so 0.3464 reads "0.35".
  EXPECT_EQ(delay.metersToString(), "0.35");
}

TEST_F(DelayTest, UnitSettersRound) {
  delay.Setmeters(1);
  // 1 m / 346.4455955 m/s × 48000 ≈ 138.55, rounded to the nearest sample, 139.
  EXPECT_EQ(delay.Samples(), 139);
  delay.Setseg(0.5);
  EXPECT_EQ(delay.Samples(), 10000);  // 24000 lowered to the maximum
  delay.Setcm(100);
  EXPECT_EQ(delay.Samples(), 139);
  delay.Setfeet(1);
  EXPECT_EQ(delay.Samples(), 42);  // 42.23
  delay.Setinches(10);
  EXPECT_EQ(delay.Samples(), 35);  // 35.19
}

TEST_F(DelayTest, MaximumLowersTheDelay) {
  delay.SetSamples(12000);
  EXPECT_EQ(delay.Samples(), 10000);
  delay.SetSamples(700);
  // Lowering the maximum below the current delay cuts the delay down to the new maximum.
  delay.SetMaxSamples(500);
  EXPECT_EQ(delay.Samples(), 500);
  EXPECT_NEAR(delay.ms(), 500.0 / 48.0, 1e-12);
}

TEST_F(DelayTest, BadValuesAreIgnoredOrClamped) {
  delay.Setms(2);
  delay.Setms(-1);
  delay.SetSamples(-3);
  delay.Setms(std::nan(""));
  // The negative and NaN settings are dropped, so the earlier 2 ms (96 samples) stays.
  EXPECT_EQ(delay.Samples(), 96);
  // Values whose sample count would not fit an integer stop at the maximum.
  delay.Setms(1e300);
  EXPECT_EQ(delay.Samples(), 10000);
  delay.Setseg(std::numeric_limits<double>::infinity());
  EXPECT_EQ(delay.Samples(), 10000);
  delay.SetMaxSamples(std::numeric_limits<int>::max());
  // With the maximum at INT_MAX, 1e12 m would overflow an int and stops at that maximum.
  delay.Setmeters(1e12);
  EXPECT_EQ(delay.Samples(), std::numeric_limits<int>::max());
}

TEST_F(DelayTest, TemperatureAppliesAtTheNextChange) {
  delay.Setms(1);
  delay.SetTempCelsious(35);
  // The sound speed follows 0.6·T + 331.4455955.
  EXPECT_DOUBLE_EQ(delay.SoundSpeed(), 0.6 * 35 + 331.4455955);
  // The stored distance still reflects the old speed until the delay is set again.
  EXPECT_NEAR(delay.meters(), 0.3464455955, 1e-12);
  delay.SetSamples(96);
  EXPECT_NEAR(delay.meters(), 96.0 / 48000 * delay.SoundSpeed(), 1e-12);
  // Reset clears the delay and restores the 25 °C temperature.
  delay.Reset();
  EXPECT_EQ(delay.Samples(), 0);
  EXPECT_EQ(delay.TempCelsious(), 25.0);
}

}  // namespace
}  // namespace lumira
