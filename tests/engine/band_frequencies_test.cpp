/*
 * Checks the band tables: the edge frequencies and the band frequencies picked for a centre
 * frequency and band width, the sixth-octave and full-band special cases, and the normalised lists
 * each band width offers for choosing a centre frequency.
 */
#include "engine/band_frequencies.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/frequency_table.h"

namespace lumira {
namespace {

struct BandCase {
  int fc;
  TMappingBands band;
  int fl;
  int fh;
  std::vector<int> freqs;
};

// Each case gives the lower and upper edge in whole Hz and the exact list of band frequencies
// between them, for example one octave at 1000 Hz gives edges 707 and 1414 (1000 divided and
// multiplied by about 1.414) and the seven entries from 710 to 1400.
TEST(BandFrequencies, EdgesAndFrequenciesForEvaluatedBand) {
  using B = TMappingBands;
  const std::vector<BandCase> cases = {
      {1000, B::mbTwoOctave, 500, 2000,
       {500, 560, 630, 710, 800, 900, 1000, 1125, 1250, 1400, 1600, 1800, 2000}},
      {1000, B::mbOneOctave, 707, 1414, {710, 800, 900, 1000, 1125, 1250, 1400}},
      {1000, B::mbTwoThirdOctave, 794, 1260, {800, 900, 1000, 1125, 1250}},
      {1000, B::mbOneThirdOctave, 891, 1123, {900, 1000}},
      {20, B::mbOneOctave, 14, 28, {20, 22, 25, 28}},
      {20000, B::mbOneOctave, 14142, 28284, {16000, 18000, 20000}},
      {63, B::mbOneThirdOctave, 56, 71, {56, 63, 71}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fc << " Hz, band " << int(c.band));
    const TBandEdges e = GetBandEdges(c.band, c.fc);
    EXPECT_EQ(e.Fl, c.fl);
    EXPECT_EQ(e.Fh, c.fh);
    EXPECT_EQ(CalcBandFrequencies(c.band, c.fc), c.freqs);
  }
}

// A sixth octave yields only the centre frequency, even one not on the nominal list; full band
// ignores the centre and always yields the whole fixed list with edges 20 and 20000.
TEST(BandFrequencies, SixthOctaveUsesTheFrequencyAloneAndFullBandTheFixedList) {
  EXPECT_EQ(CalcBandFrequencies(TMappingBands::mbOneSixOctave, 1000), std::vector<int>{1000});
  // A frequency off the nominal list (after a clamp) is still computed.
  EXPECT_EQ(CalcBandFrequencies(TMappingBands::mbOneSixOctave, 1010), std::vector<int>{1010});
  const std::vector<int> full(kFullBandFrequencies.begin(), kFullBandFrequencies.end());
  for (int fc : {20, 1000, 20000}) {
    EXPECT_EQ(CalcBandFrequencies(TMappingBands::mbFullBand, fc), full);
  }
  const TBandEdges e = GetBandEdges(TMappingBands::mbFullBand, 440);
  EXPECT_EQ(e.Fl, 20);
  EXPECT_EQ(e.Fh, 20000);
}

// Each band width offers a contiguous run of the nominal table, checked by its size and its first
// and last entries.
TEST(BandFrequencies, NormalizedListsAreRunsOfTheNominalTable) {
  struct Run {
    TMappingBands band;
    size_t count;
    int first;
    int last;
  };
  const Run runs[] = {{TMappingBands::mbTwoOctave, 49, 40, 10000},
                      {TMappingBands::mbOneOctave, 54, 31, 14000},
                      {TMappingBands::mbTwoThirdOctave, 55, 31, 16000},
                      {TMappingBands::mbOneThirdOctave, 57, 25, 18000},
                      {TMappingBands::mbOneSixOctave, 61, 20, 20000}};
  for (const auto& r : runs) {
    const auto freqs = NormalizedFrequencies(r.band, {});
    ASSERT_EQ(freqs.size(), r.count);
    EXPECT_EQ(freqs.front(), r.first);
    EXPECT_EQ(freqs.back(), r.last);
  }
  // One-third octave: 25, 31, 35, then every entry up to 18000 Hz; 28 is
  // not offered, so index 1 is 31 Hz.
  const auto third = NormalizedFrequencies(TMappingBands::mbOneThirdOctave, {});
  EXPECT_EQ(std::vector<int>(third.begin(), third.begin() + 4), (std::vector<int>{25, 31, 35, 40}));
  EXPECT_EQ(std::count(third.begin(), third.end(), 28), 0);
  EXPECT_EQ(third[55], 16000);
  // For full band the given list collapses to its first entry, and an empty list collapses to a
  // single 0.
  EXPECT_EQ(NormalizedFrequencies(TMappingBands::mbFullBand, {31, 35, 40}), std::vector<int>{31});
  EXPECT_EQ(NormalizedFrequencies(TMappingBands::mbFullBand, {}), std::vector<int>{0});
}

}  // namespace
}  // namespace lumira
