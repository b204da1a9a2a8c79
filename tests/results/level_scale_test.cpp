/*
 * Tests for the level-scale helpers. Typed and stored ranges are snapped or clamped into 6..54 dB,
 * the maximum-level text is parsed, and the step items are read. Stepped colour tables are derived
 * from a raw table by copying the first colour of each band over the whole band, and ColorRow
 * rounds a fractional row and clamps it into the table. The Ramp helper gives each raw entry a
 * distinct value, so a test can see which raw row was copied.
 */
#include "results/level_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace lumira {
namespace {

TEST(LevelScale, TypedRangeSnapsToMultiplesOfSixWithinTheBox) {
  // The range is rounded to the nearest multiple of 6, with ties to even: 21/6 = 3.5 → 4 → 24, and
  // 15/6 = 2.5 → 2 → 12. It is then clamped to 6..54, so 0, -12 and 2 become 6, and 60 and 1e12
  // become 54.
  const std::pair<double, double> cases[] = {{20, 18}, {22, 24}, {36, 36}, {2, 6}, {0, 6},
                                             {-12, 6}, {60, 54}, {1e12, 54}, {21, 24}, {15, 12}};
  for (const auto& [typed, expected] : cases) EXPECT_EQ(SnapLevelRange(typed), expected) << typed;
}

TEST(LevelScale, StoredRangeIsClampedToTheBox) {
  // A stored 0 would divide by zero, a huge one loop for long.
  EXPECT_EQ(ClampLevelRange(0), 6);
  EXPECT_EQ(ClampLevelRange(-5), 6);
  EXPECT_EQ(ClampLevelRange(1e300), 54);
  // NaN does not compare into the box, so it falls back to 36.
  EXPECT_EQ(ClampLevelRange(std::nan("")), 36);
  EXPECT_EQ(ClampLevelRange(30), 30);
}

TEST(LevelScale, MaximumLevelTextIsRoundedNeverRefusedForADecimal) {
  // A comma counts as the decimal point ("103,6" → 104). Values are rounded and clamped to 6..200,
  // so "3" and "-20" give 6, and "250" and "1e3" give 200. Only unparsable or empty text gives
  // nullopt.
  const std::pair<std::string_view, std::optional<int>> cases[] = {
      {"110", 110}, {"103.456", 103}, {"103,6", 104}, {"3", 6},          {"-20", 6},
      {"250", 200}, {"1e3", 200},     {"abc", std::nullopt}, {"", std::nullopt}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(MaxLevelFromText(text), expected) << text;
}

TEST(LevelScale, StepItemsGiveTheirFirstDigit) {
  // Items without a digit, such as "None" and the empty text, give 0 (a continuous scale).
  EXPECT_EQ(StepsdBOfItemText("None"), 0);
  EXPECT_EQ(StepsdBOfItemText("1 dB"), 1);
  EXPECT_EQ(StepsdBOfItemText("3 dB"), 3);
  EXPECT_EQ(StepsdBOfItemText("6 dB"), 6);
  EXPECT_EQ(StepsdBOfItemText(""), 0);
}

// The entries are consecutive values from 0xFF000000 upward, so entry i differs from entry j
// whenever i ≠ j.
std::vector<TAlphaColor> Ramp(int n) {
  std::vector<TAlphaColor> raw(static_cast<size_t>(n));
  std::iota(raw.begin(), raw.end(), TAlphaColor{0xFF000000});
  return raw;
}

TEST(LevelScale, ThreeDecibelStepsOverThirtySixGiveTwelveBandsOfTwentyFiveRows) {
  const std::vector<TAlphaColor> raw = Ramp(300);
  // 36 / 3 gives 12 bands, and 300 / 12 gives 25 colours per band.
  EXPECT_DOUBLE_EQ(ColorsPerBand(300, 36, 3), 25);
  const std::vector<TAlphaColor> stepped = SteppedColors(raw, 36, 3);
  ASSERT_EQ(stepped.size(), 300u);
  // Each row takes the first row of its band, for example row 37 → 37 / 25 * 25 = 25.
  for (size_t i = 0; i < stepped.size(); ++i) EXPECT_EQ(stepped[i], raw[i / 25 * 25]) << i;
}

TEST(LevelScale, OneDecibelStepsUseFractionalBands) {
  const std::vector<TAlphaColor> raw = Ramp(300);
  const std::vector<TAlphaColor> stepped = SteppedColors(raw, 36, 1);
  // b = 300 / 36: rows 8 and 9 start bands 0 and 1 (row 8.33 truncated).
  EXPECT_EQ(stepped[8], raw[0]);
  EXPECT_EQ(stepped[9], raw[8]);
  // 299 / 8.33 = 35.88, so this is band 35, whose start 35 × 8.33 = 291.67 truncates to 291.
  EXPECT_EQ(stepped[299], raw[291]);
}

TEST(LevelScale, ContinuousOrDegenerateScalesKeepTheRawColours) {
  const std::vector<TAlphaColor> raw = Ramp(300);
  // A step of 0 means a continuous scale, and a range of 0 or NaN cannot be split into bands. In
  // each case the raw table comes back unchanged.
  EXPECT_EQ(SteppedColors(raw, 36, 0), raw);
  EXPECT_EQ(SteppedColors(raw, 0, 3), raw);
  EXPECT_EQ(SteppedColors(raw, std::nan(""), 3), raw);
  // Steps wider than the range: one band, the first colour.
  EXPECT_EQ(SteppedColors(raw, 2, 6), std::vector<TAlphaColor>(300, raw[0]));
}

TEST(LevelScale, ColorRowIsRoundedAndKeptInTheTable) {
  // The row is rounded to the nearest integer (ties to even) and clamped to 0..n-1. Negative
  // values and -INFINITY give 0, huge values and NaN give the last row, and an empty table gives
  // 0.
  EXPECT_EQ(ColorRow(-3.2, 300), 0);
  EXPECT_EQ(ColorRow(0.4, 300), 0);
  EXPECT_EQ(ColorRow(149.6, 300), 150);
  EXPECT_EQ(ColorRow(150.5, 300), 150);  // ties to even
  EXPECT_EQ(ColorRow(1e30, 300), 299);
  EXPECT_EQ(ColorRow(std::nan(""), 300), 299);
  EXPECT_EQ(ColorRow(-INFINITY, 300), 0);
  EXPECT_EQ(ColorRow(5, 0), 0);
}

}  // namespace
}  // namespace lumira
