#include "results/zone_painter.h"

#include <gtest/gtest.h>

#include <vector>

#include "results/color_maps.h"

namespace lumira {
namespace {

// A 1-frequency map whose cells hold the given levels, row by row
// (levels[y][x]), and a bitmap of its size.
struct TKnownMap {
  explicit TKnownMap(const std::vector<std::vector<float>>& levels)
      : map(1, static_cast<int>(levels.front().size()), static_cast<int>(levels.size()), 0, false),
        bitmap(map.WidthPixels(), map.DepthPixels()) {
    for (int y = 0; y < map.DepthPixels(); ++y) {
      for (int x = 0; x < map.WidthPixels(); ++x) {
        map.Real(0, x, y) = levels[static_cast<size_t>(y)][static_cast<size_t>(x)];
        map.Imag(0, x, y) = levels[static_cast<size_t>(y)][static_cast<size_t>(x)];
      }
    }
  }
  TZoneData map;
  TBitmap bitmap;
};

const TColorMapTable kLumira = *ColorMapTable("MapLumira");

TEST(ZonePainter, EveryCellTakesTheColourOfItsLevel) {
  // Maximum 110 dB, range 36 dB: 300 / 36 colours per dB.
  TKnownMap zone({{120, 110, 109.97f}, {92, 80, 74}, {50, -240, 101}});
  ASSERT_TRUE(PaintLevelMap(zone.map, kLumira, 110, 36, zone.bitmap));
  const TAlphaColor expected[3][3] = {
      {0xFFFF0100, 0xFFFF0100, kLumira[0]},    // at or above the maximum; 0.25 rows: row 0
      {0xFF72FF00, kLumira[250], 0xFF000248},  // 92 dB: row 150; 80 dB: row 250; 74 dB: the last
      {0xFF000248, 0xFF000248, kLumira[75]},   // more than the range below: the last; 101 dB: row 75
  };
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(zone.bitmap.Pixel(x, y), expected[y][x]) << x << ", " << y;
  }
}

TEST(ZonePainter, AMaximumOfThirtyDecibelsOrLessPaintsTheLowestColour) {
  TKnownMap zone({{30, 10}, {-5, 29}});
  ASSERT_TRUE(PaintLevelMap(zone.map, kLumira, 30, 36, zone.bitmap));
  for (TAlphaColor c : zone.bitmap.Pixels()) EXPECT_EQ(c, 0xFF000248u);
}

TEST(ZonePainter, RefusesWhatItCannotPaint) {
  TKnownMap zone({{100, 90}});
  const TBitmap before(zone.bitmap);
  EXPECT_FALSE(PaintLevelMap(zone.map, {}, 110, 36, zone.bitmap));
  EXPECT_FALSE(PaintLevelMap(zone.map, kLumira, 110, 0, zone.bitmap));
  TBitmap wrongSize(3, 1);
  EXPECT_FALSE(PaintLevelMap(zone.map, kLumira, 110, 36, wrongSize));
  EXPECT_EQ(zone.bitmap.Pixels(), before.Pixels());
}

TEST(ZonePainter, PhaseMapIsScaledOverThePhaseSpan) {
  TKnownMap zone({{180, 0, -180, 300}});
  const TColorMapTable altern = *ColorMapTable("MapAltern");
  ASSERT_TRUE(PaintPhaseMap(zone.map, altern, 180, -180, zone.bitmap));
  EXPECT_EQ(zone.bitmap.Pixel(0, 0), altern[0]);
  EXPECT_EQ(zone.bitmap.Pixel(1, 0), altern[150]);
  EXPECT_EQ(zone.bitmap.Pixel(2, 0), altern[299]);
  EXPECT_EQ(zone.bitmap.Pixel(3, 0), altern[0]);
}

TEST(ZonePainter, AZeroPhaseSpanPaintsTheLimitOfTheScale) {
  // Both limits are 0 in a new project: no division by zero, phases below
  // the maximum the last colour, the others the first.
  TKnownMap zone({{-1, 0, 2}});
  const TColorMapTable altern = *ColorMapTable("MapAltern");
  ASSERT_TRUE(PaintPhaseMap(zone.map, altern, 0, 0, zone.bitmap));
  EXPECT_EQ(zone.bitmap.Pixel(0, 0), altern[299]);
  EXPECT_EQ(zone.bitmap.Pixel(1, 0), altern[0]);
  EXPECT_EQ(zone.bitmap.Pixel(2, 0), altern[0]);
  ASSERT_TRUE(PaintPhaseMap(zone.map, altern, 0, 5, zone.bitmap));
  EXPECT_EQ(zone.bitmap.Pixel(0, 0), altern[299]);
}

}  // namespace
}  // namespace lumira
