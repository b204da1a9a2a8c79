/*
 * Tests the legend pieces: SteppedColors reduces a colour table to decibel steps, LegendBands
 * merges runs of equal rows into bands, LegendMarks places one labelled tick per step along the
 * bar, and FillPaletteBitmap draws a table as a one-pixel-wide bar.
 */
#include "results/legend.h"

#include <gtest/gtest.h>

#include "results/color_maps.h"
#include "results/level_scale.h"

namespace lumira {
namespace {

TEST(Legend, ThreeDecibelStepsOverThirtySixShowTwelveBandsAndThirteenMarks) {
  const TColorMapTable raw = *ColorMapTable("MapLumira");
  // A 36 dB range in 3 dB steps gives 12 bands; 300 rows / 12 = 25 rows each, coloured by the raw
  // row at the band's start.
  const std::vector<TAlphaColor> stepped = SteppedColors(raw, 36, 3);
  const std::vector<TLegendBand> bands = LegendBands(stepped);
  ASSERT_EQ(bands.size(), 12u);
  for (size_t i = 0; i < bands.size(); ++i) {
    EXPECT_EQ(bands[i].FirstRow, static_cast<int>(i) * 25);
    EXPECT_EQ(bands[i].Rows, 25);
    EXPECT_EQ(bands[i].Color, raw[i * 25]);
  }

  TLegendScale scale;
  scale.MaxdB = 110;
  scale.RangedB = 36;
  scale.BarHeight = 360;
  scale.Width = 60;
  scale.TopPadding = 4;
  // 110 down to 74 dB in 3 dB steps gives 13 marks: 110, 107, ..., 74.
  const std::vector<TLegendMark> marks = LegendMarks(scale);
  ASSERT_EQ(marks.size(), 13u);
  for (size_t i = 0; i < marks.size(); ++i) {
    EXPECT_EQ(marks[i].Text, std::to_string(110 - 3 * static_cast<int>(i)));
    // 10 pixels per dB, 3 dB apart, below the padding and one pixel.
    EXPECT_DOUBLE_EQ(marks[i].Y, 30.0 * static_cast<double>(i) + 5);
  }
  const TLegendMark& first = marks.front();
  // The tick runs from x 0 to 22 and the label from 26 to the 60-pixel width; the label box
  // reaches 10 above and 12 below the mark at y 5, giving -5 to 17.
  EXPECT_FLOAT_EQ(first.TickFrom.X, 0);
  EXPECT_FLOAT_EQ(first.TickTo.X, 22);
  EXPECT_FLOAT_EQ(first.TextRect.Left, 26);
  EXPECT_FLOAT_EQ(first.TextRect.Right, 60);
  EXPECT_FLOAT_EQ(first.TextRect.Top, -5);
  EXPECT_FLOAT_EQ(first.TextRect.Bottom, 17);
  EXPECT_EQ(marks.back().Text, "74");
}

TEST(Legend, ATypedMaximumIsShownInWholeDecibels) {
  TLegendScale scale;
  // 103.6 rounds to 104, and a 6 dB range gives the marks 104, 101 and 98.
  scale.MaxdB = 103.6;
  scale.RangedB = 6;
  scale.BarHeight = 300;
  const std::vector<TLegendMark> marks = LegendMarks(scale);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].Text, "104");
  EXPECT_EQ(marks[2].Text, "98");
}

TEST(Legend, NoScaleWithoutAPositiveMaximumOrABar) {
  // An unset maximum, a 0.5-pixel bar and a zero range each give no marks.
  TLegendScale scale;
  scale.RangedB = 36;
  scale.BarHeight = 300;
  EXPECT_TRUE(LegendMarks(scale).empty());
  scale.MaxdB = 110;
  scale.BarHeight = 0.5;
  EXPECT_TRUE(LegendMarks(scale).empty());
  scale.BarHeight = 300;
  scale.RangedB = 0;
  EXPECT_TRUE(LegendMarks(scale).empty());
}

TEST(Legend, ContinuousBarHasOneBandPerColourChange) {
  const TColorMapTable raw = *ColorMapTable("MapLumira");
  // The unstepped table changes colour on most rows, so it yields more than 250 bands.
  EXPECT_GT(LegendBands(raw).size(), 250u);
  TBitmap bar;
  FillPaletteBitmap(raw, bar);
  EXPECT_EQ(bar.Width(), 1);
  EXPECT_EQ(bar.Height(), 300);
  EXPECT_EQ(bar.Pixel(0, 150), raw[150]);
}

}  // namespace
}  // namespace lumira
