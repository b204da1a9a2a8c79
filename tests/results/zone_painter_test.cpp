#include "results/zone_painter.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/work_team.h"
#include "results/color_maps.h"
#include "results/level_scale.h"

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

// The painters' loop against the rule it stands for, cell by cell: a cell
// of value v takes colours[ColorRow((top - v) x n / range, n)]. The planes
// cycle through the edge values (above and below the scale, its limits and
// either side of them, half rows that round to even, contour steps, values
// that are not numbers) so that each lands at many places of the loop's
// tiles; the large plane is split over a team.
TEST(ZonePainter, TheLinearLoopGivesThePlainRulesColourForEveryValue) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const std::vector<TAlphaColor> lumira(kLumira.begin(), kLumira.end());
  const TColorMapTable altern = *ColorMapTable("MapAltern");
  struct TCase {
    const char* Name;
    std::vector<TAlphaColor> Colours;
    double Top;
    double Range;
    bool Phase;
  };
  const TCase cases[] = {
      {"continuous", lumira, 110, 36, false},
      {"3 dB steps", SteppedColors(lumira, 36, 3), 110, 36, false},
      {"6 dB steps over 54 dB", SteppedColors(lumira, 54, 6), 97, 54, false},
      // Half a row per dB: 1, 3, 5 dB down are 0.5, 1.5, 2.5 rows.
      {"half rows", {lumira.begin(), lumira.begin() + 8}, 110, 16, false},
      {"one colour", {0xFF123456}, 110, 36, false},
      {"phase", {altern.begin(), altern.end()}, 180, 360, true},
  };
  TWorkTeam team(3);
  for (const TCase& c : cases) {
    const auto top = static_cast<float>(c.Top), range = static_cast<float>(c.Range);
    const std::vector<float> edges = {top + 20,
                                      top + 0.01f,
                                      top,
                                      top - 0.01f,
                                      top - 1,
                                      top - 3,
                                      top - 5,
                                      top - range / 2,
                                      top - range + 0.01f,
                                      top - range,
                                      top - range - 0.01f,
                                      top - 200,
                                      -0.0f,
                                      kNaN,
                                      kInf,
                                      -kInf};
    for (const auto& [width, depth] : {std::pair{37, 23}, std::pair{600, 450}}) {
      std::vector<float> values(static_cast<size_t>(width) * static_cast<size_t>(depth));
      for (size_t i = 0; i < values.size(); ++i) {
        values[i] = i % 3 == 0 ? top - static_cast<float>(i % 997) * 0.0625f : edges[i % edges.size()];
      }
      const TMapPlane plane{values, width, depth};
      TBitmap painted(width, depth);
      ASSERT_TRUE(c.Phase ? PaintPhasePlane(plane, c.Colours, c.Top, c.Top - c.Range, painted, &team)
                          : PaintLevelPlane(plane, c.Colours, c.Top, c.Range, painted, &team));
      const int n = static_cast<int>(c.Colours.size());
      const double k = static_cast<double>(n) / c.Range;
      int wrong = 0;
      for (int x = 0; x < width; ++x) {
        for (int y = 0; y < depth; ++y) {
          const double v = values[static_cast<size_t>(x) * static_cast<size_t>(depth) + static_cast<size_t>(y)];
          const TAlphaColor plain = c.Colours[static_cast<size_t>(ColorRow((c.Top - v) * k, n))];
          if (painted.Pixel(x, y) != plain && ++wrong <= 3)
            ADD_FAILURE() << c.Name << ": " << v << " at " << x << ", " << y;
        }
      }
      EXPECT_EQ(wrong, 0) << c.Name << " " << width << " x " << depth;
    }
  }
}

}  // namespace
}  // namespace lumira
