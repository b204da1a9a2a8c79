/*
 * Checks the frequency grid that the filters are evaluated on: its default logarithmic grid at 48
 * kHz, the per-point angular frequencies and unit-circle values derived from the rate, lookup from
 * hertz to a grid point, the fixed band-centre tables and computed fine-band grids, and which
 * setter calls rebuild the tables. Most tests build a fresh TDSPSpace, change one setting and
 * compare what is read back. Band-centre expectations come from BandCentreTable, so the tables and
 * the grid are checked against each other.
 */
#include "dsp/dsp_space.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/band_tables.h"

namespace lumira {
namespace {

TEST(DspSpace, DefaultGrid) {
  const TDSPSpace grid;
  EXPECT_EQ(grid.SampleRate(), TSampleRate::sr48k);
  EXPECT_EQ(grid.iSampleRate(), 48000);
  EXPECT_EQ(grid.UserFPoints(), 400);
  EXPECT_EQ(grid.FrequencyMinValue(), 20);
  EXPECT_EQ(grid.FrequencyMaxValue(), 20000);
  // The 400 requested points leave 376 stored ones, and each per-point table must have that same
  // length.
  ASSERT_EQ(grid.NRealFreqPoints(), 376);
  ASSERT_EQ(grid.Hwz().size(), 376u);
  ASSERT_EQ(grid.Hwdibu().size(), 376u);
  const auto& f = grid.FreqDraw();
  EXPECT_EQ(f.front(), 20);
  EXPECT_EQ(f.back(), 19658);
  // The low end holds whole hertz 20..61, and the next point jumps to 63.
  for (int i = 0; i <= 41; ++i) EXPECT_EQ(f[static_cast<std::size_t>(i)], 20 + i);
  EXPECT_EQ(f[42], 63);
  // 10/366 is 10 / (376 - 10), the same form checked later after switching back to the log grid.
  EXPECT_DOUBLE_EQ(grid.BandPerOctaveDouble(), 10.0 / 366.0);
  EXPECT_TRUE(grid.UseParallelFor());
  EXPECT_EQ(grid.FilterGainPrecisionMultiplier(), 10);
  EXPECT_EQ(grid.FilterQPrecisionMultiplier(), 10);
}

TEST(DspSpace, PointValuesFollowTheRate) {
  const TDSPSpace grid;
  for (std::size_t i : {0u, 100u, 375u}) {
    // Each point's angular frequency is w = 2π·f/48000, and Hwz holds e^(-jw) = cos w - j·sin w.
    const double w = grid.FreqDraw()[i] * 6.28318530717959 / 48000;
    EXPECT_DOUBLE_EQ(grid.Hwdibu()[i], w);
    EXPECT_DOUBLE_EQ(grid.Hwz()[i].Re, std::cos(w));
    EXPECT_DOUBLE_EQ(grid.Hwz()[i].Im, -std::sin(w));
  }
}

TEST(DspSpace, LogGridLookup) {
  const TDSPSpace grid;
  // Every frequency at or below the first point, 20 Hz, maps to point 0.
  for (int f = 0; f <= 20; ++f) EXPECT_EQ(grid.FreqToPoint(f), 0);
  EXPECT_FLOAT_EQ(grid.FreqToNearPercent(10), static_cast<float>(10.0 / 21.0));
  EXPECT_EQ(grid.FreqToPoint(21), 1);
  EXPECT_EQ(grid.FreqToPoint(20000), grid.FreqToPoint(19999));
  EXPECT_EQ(grid.FreqToPoint(19999), 375);
  // A huge frequency clamps to the last point and does not read past the table. 20000 lies above
  // the last point, 19658, and shares its index with 19999.
  EXPECT_EQ(grid.FreqToPoint(1 << 30), 375);
  EXPECT_EQ(grid.FreqToPoint(-5), 0);  // below the table: first entry
  // Every whole frequency maps to the first grid point at or above it.
  const auto& f = grid.FreqDraw();
  // A stride of 97 samples the whole range below the last point.
  for (int t = 1; t < 19658; t += 97) {
    const int j = grid.FreqToPoint(t);
    EXPECT_GE(f[static_cast<std::size_t>(j)], t);
    if (j > 0) {
      EXPECT_LT(f[static_cast<std::size_t>(j) - 1], t);
    }
  }
}

TEST(DspSpace, OneOctaveGrid) {
  TDSPSpace grid;
  grid.SetBandPerOctave(TFreqBands::fbOneOctave);
  // One-octave bands give 10 centres from 31 Hz to 16 kHz.
  EXPECT_EQ(grid.NRealFreqPoints(), 10);
  EXPECT_EQ(grid.FrequencyMinValue(), 31);
  EXPECT_EQ(grid.FrequencyMaxValue(), 16000);
  EXPECT_DOUBLE_EQ(grid.BandPerOctaveDouble(), 1.0);
  EXPECT_EQ(grid.FreqToPoint(40), 1);
  // 40 Hz lies 9 Hz above the 31 Hz centre, in the 32 Hz span up to the 63 Hz centre, which gives
  // 9/32; 63 itself gives 0.
  EXPECT_FLOAT_EQ(grid.FreqToNearPercent(40), 9.0f / 32.0f);
  EXPECT_EQ(grid.FreqToPoint(63), 1);
  EXPECT_FLOAT_EQ(grid.FreqToNearPercent(63), 0.0f);
  // Band variant: below the first centre, (e + 1) / (31 + 1).
  EXPECT_FLOAT_EQ(grid.FreqToNearPercent(0), 1.0f / 32.0f);
  EXPECT_FLOAT_EQ(grid.FreqToNearPercent(30), 31.0f / 32.0f);
  EXPECT_FLOAT_EQ(grid.FreqToNearPercent(31), 0.0f);
  // The entry at the next-to-last centre is 0; the last run is unshifted.
  EXPECT_FLOAT_EQ(grid.FreqToNearPercent(8000), 0.0f);
  EXPECT_EQ(grid.FreqToPoint(8001), 9);
  EXPECT_FLOAT_EQ(grid.FreqToNearPercent(8001), 0.0f);
  EXPECT_GT(grid.FreqToNearPercent(8002), 0.0f);
}

TEST(DspSpace, TabulatedBandSetsUseTheirTables) {
  const struct {
    TFreqBands bands;
    int count;
    double width;
  } cases[] = {{TFreqBands::fbOneOctave, 10, 1.0},
               {TFreqBands::fbTwoThirdOctave, 15, 2.0 / 3.0},
               {TFreqBands::fbMediumOctave, 20, 0.5},
               {TFreqBands::fbOneThirdOctave, 31, 1.0 / 3.0},
               {TFreqBands::fbOneSixOctave, 61, 1.0 / 6.0},
               {TFreqBands::fbOneTwelveOctave, 121, 1.0 / 12.0},
               {TFreqBands::fbOneTwentyFourOctave, 238, 1.0 / 24.0},
               {TFreqBands::fbTwoOctave, 5, 2.0}};
  for (const auto& c : cases) {
    TDSPSpace grid;
    grid.SetBandPerOctave(c.bands);
    // The expected centres come from the same table the setter reads, so this checks that the grid
    // copies the table whole and sets the width and point count with it.
    const auto table = BandCentreTable(c.bands);
    ASSERT_EQ(grid.NRealFreqPoints(), c.count);
    EXPECT_TRUE(std::equal(table.begin(), table.end(), grid.FreqDraw().begin()));
    EXPECT_DOUBLE_EQ(grid.BandPerOctaveDouble(), c.width);
    EXPECT_EQ(grid.UserFPoints(), c.count);
  }
}

TEST(DspSpace, ComputedBandGrids) {
  // The 1/36 and 1/48 octave sets have no table. Their first centre is 20 Hz and their last is
  // 20159, just above 20 kHz.
  for (const auto& [bands, count] : {std::pair{TFreqBands::fbOneThirtySixOctave, 343},
                                     std::pair{TFreqBands::fbOneFortyEigthOctave, 443}}) {
    TDSPSpace grid;
    grid.SetBandPerOctave(bands);
    EXPECT_EQ(grid.NRealFreqPoints(), count);
    EXPECT_EQ(grid.FreqDraw().front(), 20);
    EXPECT_EQ(grid.FreqDraw().back(), 20159);
    EXPECT_EQ(grid.FrequencyMinValue(), 20);
    // The stored range is the first and last centre, not the 20..20000 that was asked for.
    EXPECT_EQ(grid.FrequencyMaxValue(), 20159);
  }
}

// A computed band grid stores its own first and last centre as its range;
// rebuilding from that range (a copy switching rate, a range read back)
// must give the fresh grid, not one band more at the top.
TEST(DspSpace, ComputedBandGridsRebuildToTheFreshGrid) {
  const struct {
    TFreqBands bands;
    int lo, hi, count;
  } cases[] = {{TFreqBands::fbOneFortyEigthOctave, 20, 20000, 443},
               {TFreqBands::fbOneThirtySixOctave, 20, 20000, 343},
               // limits that are centres themselves, in whole hertz
               {TFreqBands::fbOneFortyEigthOctave, 40, 1000, 215},
               {TFreqBands::fbOneThirtySixOctave, 50, 8000, 265}};
  for (const auto& c : cases) {
    for (const TSampleRate rate : {TSampleRate::sr44k1, TSampleRate::sr96k, TSampleRate::sr192k}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(c.bands) << " " << c.lo << ".." << c.hi << " to "
                                      << static_cast<int>(rate));
      TDSPSpace fresh;
      fresh.SetSampleRate(rate);
      // fresh is built directly at the target rate and serves as the reference.
      fresh.LogspacePerBand(c.lo, c.hi, c.bands);
      ASSERT_EQ(fresh.NRealFreqPoints(), c.count);
      TDSPSpace copy;
      copy.LogspacePerBand(c.lo, c.hi, c.bands);
      // copy is built at the default rate and then switched, so its rebuild starts from the stored
      // centre range.
      TDSPSpace switched = copy;
      switched.SetSampleRate(rate);
      EXPECT_EQ(switched.FreqDraw(), fresh.FreqDraw());
      TDSPSpace reread;
      reread.SetSampleRate(rate);
      // fresh's own min and max are centres, so this rebuild starts from centre values rather than
      // round limits.
      reread.LogspacePerBand(fresh.FrequencyMinValue(), fresh.FrequencyMaxValue(), c.bands);
      EXPECT_EQ(reread.FreqDraw(), fresh.FreqDraw());
      EXPECT_EQ(reread.FrequencyMaxValue(), fresh.FrequencyMaxValue());
    }
  }
}

TEST(DspSpace, SwitchingBackToLogGridUsesTheBandRange) {
  TDSPSpace grid;
  grid.SetBandPerOctave(TFreqBands::fbOneThirdOctave);
  // Going back to the log grid keeps the band set's 31 user points over 20..20000 Hz, and the
  // rebuilt grid stores no more than that.
  grid.SetBandPerOctave(TFreqBands::fbAlluserPoints);
  EXPECT_EQ(grid.UserFPoints(), 31);
  EXPECT_EQ(grid.FrequencyMinValue(), 20);
  EXPECT_EQ(grid.FrequencyMaxValue(), 20000);
  EXPECT_LE(grid.NRealFreqPoints(), 31);
  EXPECT_DOUBLE_EQ(grid.BandPerOctaveDouble(), 10.0 / (grid.NRealFreqPoints() - 10));
}

TEST(DspSpace, UnchangedSettingsLeaveTheGrid) {
  TDSPSpace grid;
  const std::vector<int> before = grid.FreqDraw();
  const double* data = grid.Hwdibu().data();
  grid.SetSampleRate(TSampleRate::sr48k);
  grid.SetBandPerOctave(TFreqBands::fbAlluserPoints);
  // Repeating the present rate and band setting, plus a log-grid range request, must not rebuild
  // anything. The unchanged data pointer shows the tables were not reallocated.
  grid.LogspacePerBand(100, 1000, TFreqBands::fbAlluserPoints);  // range stored, no rebuild
  EXPECT_EQ(grid.FreqDraw(), before);
  EXPECT_EQ(grid.Hwdibu().data(), data);
  EXPECT_EQ(grid.FrequencyMinValue(), 100);
}

TEST(DspSpace, SampleRateChangeRebuilds) {
  TDSPSpace grid;
  grid.SetSampleRate(TSampleRate::sr96k);
  EXPECT_EQ(grid.iSampleRate(), 96000);
  EXPECT_DOUBLE_EQ(grid.SecondsPerSample(), 1.0 / 96000);
  // At 96 kHz, point 0 (20 Hz) gets 2π·20/96000.
  EXPECT_DOUBLE_EQ(grid.Hwdibu()[0], 20 * 6.28318530717959 / 96000);
}

TEST(DspSpace, BadGridRequestsAreRefused) {
  TDSPSpace grid;
  // Each refused request returns false and leaves the 376-point grid in place, as the count check
  // after the custom cases shows.
  EXPECT_FALSE(grid.Logspace(0, 1000, 10));
  EXPECT_FALSE(grid.Logspace(100, 100, 10));
  EXPECT_FALSE(grid.Logspace(20, 20000, 0));
  EXPECT_FALSE(grid.Logspace(20, 2000000000, 400));  // would allocate 2e9 table entries
  const std::vector<int> unordered{20, 40, 30};
  // Custom points must be ascending and non-empty.
  EXPECT_FALSE(grid.CustomLogspace(unordered));
  EXPECT_FALSE(grid.CustomLogspace({}));
  EXPECT_EQ(grid.NRealFreqPoints(), 376);
  // An enum value outside the known sets falls back to all user points.
  grid.SetBandPerOctave(static_cast<TFreqBands>(200));
  EXPECT_EQ(grid.BandPerOctave(), TFreqBands::fbAlluserPoints);
}

TEST(DspSpace, BandEdges) {
  TDSPSpace grid;
  // On the log grid there is no band, so the edges and Q read 0.
  EXPECT_EQ(grid.GetBandEdgeInf(1000), 0.0);
  EXPECT_EQ(grid.BandQ(), 0.0);
  grid.SetBandPerOctave(TFreqBands::fbOneOctave);
  // With one-octave bands the lower edge is fc/√2 and the upper edge is twice that. The width,
  // their difference, is fc/√2, so Q = fc/width = √2.
  EXPECT_DOUBLE_EQ(grid.GetBandEdgeInf(1000), 1000 / std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(grid.GetBandEdgeSup(1000), 1000 / std::sqrt(2.0) * 2);
  EXPECT_DOUBLE_EQ(grid.GetBandWidth(1000), 1000 / std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(grid.BandQ(), std::sqrt(2.0));
}

TEST(DspSpace, PrecisionSetters) {
  TDSPSpace grid;
  // Precision is a count of decimal digits: 2 gives a multiplier of 10² = 100.
  grid.SetFilterGainPrecision(2);
  EXPECT_EQ(grid.FilterGainPrecisionMultiplier(), 100);
  // A negative count is clamped to 0 digits, which gives multiplier 1.
  grid.SetFilterQPrecision(-3);
  EXPECT_EQ(grid.FilterQPrecision(), 0);
  EXPECT_EQ(grid.FilterQPrecisionMultiplier(), 1);
}

}  // namespace
}  // namespace lumira
