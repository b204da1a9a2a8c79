#include "dsp/dsp_space.h"

#include <gtest/gtest.h>

namespace lumira {
namespace {

TEST(DspSpace, DefaultGridHas376PointsFrom20To19658) {
  const TDSPSpace grid;
  ASSERT_EQ(grid.NRealFreqPoints(), 376);
  EXPECT_EQ(grid.FreqDraw().front(), 20);
  EXPECT_EQ(grid.FreqDraw().back(), 19658);
}

TEST(DspSpace, ComputedBandGrids) {
  for (const auto& [bands, count] : {std::pair{TFreqBands::fbOneThirtySixOctave, 343},
                                     std::pair{TFreqBands::fbOneFortyEigthOctave, 443}}) {
    TDSPSpace grid;
    grid.SetBandPerOctave(bands);
    EXPECT_EQ(grid.NRealFreqPoints(), count);
    EXPECT_EQ(grid.FreqDraw().front(), 20);
    EXPECT_EQ(grid.FreqDraw().back(), 20159);
    EXPECT_EQ(grid.FrequencyMaxValue(), 20159);
  }
}

}  // namespace
}  // namespace lumira
