#include "results/frequency_boxes.h"

#include <gtest/gtest.h>

namespace lumira {
namespace {

TEST(FrequencyBoxes, CentreBoxListsTheNormalizedFrequencies) {
  const std::vector<int> twoOctaves = NormalizedFrequencies(TMappingBands::mbTwoOctave, {});
  const std::vector<std::string> texts = CentreFrequencyTexts(TMappingBands::mbTwoOctave, twoOctaves);
  ASSERT_EQ(texts.size(), 49u);
  EXPECT_EQ(texts.front(), "40 Hz");
  EXPECT_EQ(texts.back(), "10000 Hz");
  EXPECT_EQ(CentreFrequencyTexts(TMappingBands::mbFullBand, {1000}), std::vector<std::string>{"20-20Khz"});
  // One-sixth octave is not in the band box but lists its own frequencies.
  const std::vector<int> sixth = NormalizedFrequencies(TMappingBands::mbOneSixOctave, {});
  EXPECT_EQ(CentreFrequencyTexts(TMappingBands::mbOneSixOctave, sixth).size(), sixth.size());
}

TEST(FrequencyBoxes, BandChangeKeepsTheFrequencyOrFallsBackTo1000) {
  const std::vector<int> twoOctaves = NormalizedFrequencies(TMappingBands::mbTwoOctave, {});
  // 31 Hz is not offered for two octaves.
  const int keep = FrequencyToKeep(TMappingBands::mbOneOctave, 31);
  EXPECT_EQ(keep, 31);
  EXPECT_EQ(twoOctaves[static_cast<size_t>(CentreFrequencyIndex(TMappingBands::mbTwoOctave, twoOctaves, keep))],
            1000);
  EXPECT_EQ(twoOctaves[static_cast<size_t>(CentreFrequencyIndex(TMappingBands::mbTwoOctave, twoOctaves, 4000))],
            4000);
  // From the full band the kept frequency is 1000 Hz, whatever was evaluated.
  EXPECT_EQ(FrequencyToKeep(TMappingBands::mbFullBand, 63), 1000);
  EXPECT_EQ(CentreFrequencyIndex(TMappingBands::mbFullBand, {1000}, 1000), 0);
}

TEST(FrequencyBoxes, OnlyIndexesOfTheSixBandsNameABand) {
  EXPECT_FALSE(BandOfIndex(-1));
  EXPECT_FALSE(BandOfIndex(6));
  EXPECT_EQ(BandOfIndex(0), TMappingBands::mbFullBand);
  EXPECT_EQ(BandOfIndex(5), TMappingBands::mbOneSixOctave);
}

}  // namespace
}  // namespace lumira
