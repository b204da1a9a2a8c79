/*
 * Tests for ComputeLevelDistribution, which pools the cell levels of several zone maps into bands
 * of `steps` dB below a maximum across a 36 dB range. Each band gets an upper edge, a centre X, a
 * label, a colour from the table and a count. The result also carries the mean, the sample
 * deviation and their texts, plus the axis limits. MapOf builds a one-row map of given levels, and
 * Distribution fixes the range at 36 with a default maximum of 110. A last test covers
 * MarksOnEverySecondBar.
 */
#include "results/level_distribution.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/zone_data.h"
#include "results/color_maps.h"

namespace lumira {
namespace {

std::unique_ptr<TZoneData> MapOf(const std::vector<float>& levels) {
  // Each level is written to the real part at x, with the other indices held at 0, so the map
  // holds exactly one cell per level.
  auto map = std::make_unique<TZoneData>(1, static_cast<int>(levels.size()), 1, 0, false);
  for (size_t x = 0; x < levels.size(); ++x) map->Real(0, static_cast<int>(x), 0) = levels[x];
  return map;
}

// The tests compare bar colours against entries of this table, so it must be the same table that
// Distribution passes on.
const TColorMapTable kLumira = *ColorMapTable("MapLumira");

// The settings are {maximum, range, step}, so the band count is 36 / steps: 12 bands for 3 dB, 6
// for 6 dB and 36 for 1 dB.
TLevelDistribution Distribution(const std::vector<const TZoneData*>& maps, int steps, double max = 110) {
  return ComputeLevelDistribution(maps, {max, 36, steps}, kLumira);
}

TEST(LevelDistribution, BandsOfTheRangeWithEdgesPositionsAndColours) {
  const auto map = MapOf({100});
  EXPECT_EQ(Distribution({map.get()}, 3).Bars.size(), 12u);
  EXPECT_EQ(Distribution({map.get()}, 6).Bars.size(), 6u);
  const TLevelDistribution d = Distribution({map.get()}, 1);
  ASSERT_EQ(d.Bars.size(), 36u);
  // The first band's upper edge is the maximum itself. With 1 dB steps its centre lies halfway to
  // the next edge, (110 + 109) / 2 = 109.5, and the label prints that centre.
  EXPECT_EQ(d.Bars[0].UpperEdge, 110);
  EXPECT_DOUBLE_EQ(d.Bars[0].X, 109.5);
  EXPECT_EQ(d.Bars[0].Label, "109.5");
  // 300 / 36 colours per band: band 7 takes colour trunc(58.33).
  EXPECT_EQ(d.Bars[7].Color, kLumira[58]);
  // The axis spans from the maximum minus the range, 110 - 36 = 74, up to the maximum.
  EXPECT_EQ(d.AxisMin, 74);
  EXPECT_EQ(d.AxisMax, 110);
}

TEST(LevelDistribution, CountsCellsIntoTheBandWhoseUpperEdgeTheyReach) {
  // Edges 110, 107, ..., 77 and then 0.
  const auto a = MapOf({110, 108.5f, 107, 106.9f, 60, 0.5f, 0, 111});
  const auto b = MapOf({107, 75});
  // Both maps feed one distribution, so the counts and the total add up over all 10 cells.
  const TLevelDistribution d = Distribution({a.get(), b.get()}, 3);
  ASSERT_EQ(d.Bars.size(), 12u);
  EXPECT_EQ(d.Bars[0].Count, 2);   // 110 and 108.5
  EXPECT_EQ(d.Bars[1].Count, 3);   // 107 (twice: on its edge) and 106.9
  EXPECT_EQ(d.Bars[11].Count, 3);  // 75, 60 and 0.5 down to 0 dB
  // Band 1 runs from 107 down to 104, so its centre is 105.5.
  EXPECT_DOUBLE_EQ(d.Bars[1].X, 105.5);
  // 0 dB and 111 dB fall into no band, but every cell counts.
  EXPECT_EQ(d.TotalCells, 10);
  // The bar counts add up to 2 fewer than TotalCells, which shows that the two out-of-band cells
  // are left out of the bars but not out of the total.
  int64_t inBars = 0;
  for (const TDistributionBar& bar : d.Bars) inBars += bar.Count;
  EXPECT_EQ(inBars, 8);
}

// Edges rounded half to even from a top of x.5 dB lie unevenly (some bands
// empty); a top low enough puts edges below the closing 0 dB.
TEST(LevelDistribution, UnevenEdgesAndEdgesBelowZeroKeepTheirBands) {
  // Counts lists only some bands. The sum check below therefore also proves that no cell fell into
  // an unlisted band.
  struct TCase {
    double Max;
    int Steps;
    std::vector<float> Levels;
    std::vector<std::pair<size_t, int64_t>> Counts;  // band, cells
  };
  const TCase cases[] = {
      // Edges 92, 92, 90, 90, 88, ...: bands 0 and 2 are empty.
      {92.5, 1, {92, 91, 90, 89.9f, 92.1f}, {{0, 0}, {1, 2}, {2, 0}, {3, 2}}},
      // Edges 10, 7, 4, 1, -2, ..., -23 and then 0.
      {10, 3, {5, -3, -2, -23.5f, 0.5f, 10}, {{0, 1}, {1, 1}, {3, 1}, {4, 2}, {11, 0}}},
  };
  for (const TCase& c : cases) {
    const auto map = MapOf(c.Levels);
    const TLevelDistribution d = Distribution({map.get()}, c.Steps, c.Max);
    int64_t inBars = 0;
    for (const TDistributionBar& bar : d.Bars) inBars += bar.Count;
    int64_t expected = 0;
    for (const auto& [band, count] : c.Counts) {
      // at() throws on a band past the end rather than reading out of range, so a wrong band count
      // fails the test cleanly.
      EXPECT_EQ(d.Bars.at(band).Count, count) << c.Max << " dB, band " << band;
      expected += count;
    }
    // If this differs, cells were counted in bands that the case does not list.
    EXPECT_EQ(inBars, expected) << c.Max << " dB";
  }
}

// The mean of 90 and 92 is 91. The sample deviation is sqrt(((90-91)^2 + (92-91)^2) / (2-1)) =
// sqrt(2) ≈ 1.414, and 91 ± 1.414 prints as 92.4 and 89.6 at one decimal.
TEST(LevelDistribution, MeanAndSampleDeviation) {
  const auto map = MapOf({90, 92});
  const TLevelDistribution d = Distribution({map.get()}, 3);
  EXPECT_TRUE(d.Visible);
  EXPECT_DOUBLE_EQ(d.Mean, 91);
  EXPECT_NEAR(d.Deviation, std::sqrt(2.0), 1e-12);
  EXPECT_EQ(d.AvText, "Average: 91.0 dB");
  EXPECT_EQ(d.AvPlusText, "Av+Std dev: 92.4 dB");
  EXPECT_EQ(d.AvMinusText, "Av-Std dev: 89.6 dB");
}

// With one level the n-1 divisor would be zero. The deviation is reported as 0, so both texts
// equal the mean.
TEST(LevelDistribution, OneLevelHasNoDeviation) {
  const auto map = MapOf({95});
  const TLevelDistribution d = Distribution({map.get()}, 3);
  EXPECT_DOUBLE_EQ(d.Deviation, 0);
  EXPECT_EQ(d.AvPlusText, "Av+Std dev: 95.0 dB");
  EXPECT_EQ(d.AvMinusText, "Av-Std dev: 95.0 dB");
}

// No maps at all give a hidden distribution with empty texts.
TEST(LevelDistribution, HiddenWithoutLevels) {
  const TLevelDistribution none = Distribution({}, 3);
  EXPECT_FALSE(none.Visible);
  EXPECT_TRUE(none.AvText.empty());
  const auto map = MapOf({95});
  // A maximum of 1e300 also hides the distribution, even though there is a level to count.
  EXPECT_FALSE(ComputeLevelDistribution(std::vector<const TZoneData*>{map.get()}, {1e300, 36, 3}, kLumira).Visible);
}

TEST(LevelDistribution, MarksEverySecondBarOnlyForNarrowOneDecibelCharts) {
  // Marks go on every second bar only with 1 dB steps and a second argument below 1000. Both 1000
  // and 3 dB steps turn them off.
  EXPECT_TRUE(MarksOnEverySecondBar(1, 999));
  EXPECT_FALSE(MarksOnEverySecondBar(1, 1000));
  EXPECT_FALSE(MarksOnEverySecondBar(3, 400));
}

}  // namespace
}  // namespace lumira
