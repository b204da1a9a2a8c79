/*
 * Checks the built-in colour tables that ColorMapTable returns by name: seven sampled rows of each
 * map, blending between stops, full alpha on every entry, refusal of unknown or differently cased
 * names, loading a map as a one-pixel-wide 300-row bitmap, and the menu-item tags that name each
 * map.
 */
#include "results/color_maps.h"

#include <gtest/gtest.h>

#include <array>

namespace lumira {
namespace {

// Expected colours of one map at seven sampled rows; row 299 is the last of the 300 rows.
struct TTellingRows {
  std::string_view Name;
  std::array<TAlphaColor, 7> Colors;  // rows 0, 50, 100, 150, 200, 250, 299
};

const TTellingRows kTellingRows[] = {
    {"MapLumira", {0xFFFF0100, 0xFFFF6E00, 0xFFFFEA00, 0xFF72FF00, 0xFF00BDE7, 0xFF004084, 0xFF000248}},
    {"MapLumiraComp", {0xFFA90707, 0xFFE73C00, 0xFFFFB800, 0xFF8BFF00, 0xFF00C7FD, 0xFF01067E, 0xFF02057D}},
    {"MapFire", {0xFFFFFFFF, 0xFFEAA915, 0xFFAB3D0D, 0xFF872E0E, 0xFF5D2513, 0xFF382119, 0xFF1E1D1D}},
    {"MapWideFire", {0xFFFFFFFF, 0xFFFFAA2A, 0xFFCD2E0E, 0xFF7E061E, 0xFF2A0472, 0xFF00027C, 0xFF000112}},
    {"MapRedBlue", {0xFFFFFFFF, 0xFFFF5E5B, 0xFFED0D17, 0xFF8B0618, 0xFF4D061F, 0xFF1E062A, 0xFF07062D}},
    {"MapAltern", {0xFFFF1818, 0xFFDF1313, 0xFFA70707, 0xFF020000, 0xFF008381, 0xFF05B0AE, 0xFF09C9C7}},
};

// Each named table must exist and match its expected colour at every sampled row; the message
// names the map and row that differ.
TEST(ColorMaps, EveryMapHasItsTellingRows) {
  constexpr std::array<int, 7> rows = {0, 50, 100, 150, 200, 250, 299};
  for (const TTellingRows& map : kTellingRows) {
    const auto table = ColorMapTable(map.Name);
    ASSERT_TRUE(table) << map.Name;
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ((*table)[static_cast<size_t>(rows[i])], map.Colors[i]) << map.Name << " row " << rows[i];
    }
  }
}

TEST(ColorMaps, RowsBetweenStopsBlendTheirNeighbours) {
  const auto table = ColorMapTable("MapFire");
  ASSERT_TRUE(table);
  // Half way from $FFFFFFFF (row 0) to $FFEAA915 (row 50).
  EXPECT_EQ((*table)[25], MakeColor(0xFF, 0xF5, 0xD4, 0x8A));
  // Every entry of the table, stops and blends alike, is fully opaque.
  for (TAlphaColor c : *table) EXPECT_EQ(AlphaOf(c), 0xFF);
}

TEST(ColorMaps, UnknownNamesAreRefused) {
  EXPECT_FALSE(ColorMapTable("MapRainbow"));
  TBitmap bitmap(2, 2);
  // Lookup is case-sensitive: "maplumira" fails and leaves the 2 x 2 bitmap as it was.
  EXPECT_FALSE(LoadBitmapFromResource(bitmap, "maplumira"));
  EXPECT_EQ(bitmap.Width(), 2);
}

TEST(ColorMaps, LoadsAsOnePixelWidePicture) {
  TBitmap bitmap;
  ASSERT_TRUE(LoadBitmapFromResource(bitmap, "MapLumira"));
  EXPECT_EQ(bitmap.Width(), 1);
  EXPECT_EQ(bitmap.Height(), 300);
  EXPECT_EQ(bitmap.Pixel(0, 0), 0xFFFF0100u);
  EXPECT_EQ(bitmap.Pixel(0, 299), 0xFF000248u);
}

TEST(ColorMaps, ItemTagsNameTheirMaps) {
  EXPECT_EQ(ColorMapNameOfItem(0), "MapLumira");
  EXPECT_EQ(ColorMapNameOfItem(1), "MapFire");
  EXPECT_EQ(ColorMapNameOfItem(2), "MapWideFire");
  EXPECT_EQ(ColorMapNameOfItem(3), "MapRedBlue");
  EXPECT_EQ(ColorMapNameOfItem(4), "MapLumiraComp");
  // Tags outside 0 to 4 give an empty name.
  EXPECT_EQ(ColorMapNameOfItem(-1), "");
  EXPECT_EQ(ColorMapNameOfItem(5), "");
}

}  // namespace
}  // namespace lumira
