#include <gtest/gtest.h>

#include "engine/zone_data.h"

namespace lumira {
namespace {

TEST(ZoneData, UnmappedZoneGetsOneCalculatedCell) {
  TZoneData picture(7, 40, 30, 2, true);
  EXPECT_EQ(picture.WidthPixels(), 1);
  EXPECT_EQ(picture.DepthPixels(), 1);
  EXPECT_TRUE(picture.ZoneCalculated);
  EXPECT_EQ(picture.MapRealFreq.size(), 7u);
  TZoneData mapped(7, 40, 30, 2, false);
  EXPECT_FALSE(mapped.ZoneCalculated);
  EXPECT_EQ(mapped.ZoneID, 2);
  EXPECT_EQ(mapped.CalcCounter, 0);
}

TEST(ZoneData, ClearDataAndTheIndexOrder) {
  TZoneData map(3, 2, 2, 0, false);
  map.Real(2, 1, 0) = 5;
  map.Imag(0, 0, 1) = 6;
  EXPECT_EQ(map.MapRealFreq[2 * 4 + 1 * 2 + 0], 5);  // [frequency][x][y]
  map.ClearData();
  ASSERT_EQ(map.MapRealFreq.size() + map.MapImagFreq.size(), 24u);
  for (float v : map.MapRealFreq) EXPECT_EQ(v, 1e-12f);
  for (float v : map.MapImagFreq) EXPECT_EQ(v, 1e-12f);
}

TEST(ZoneData, MaxOfTheFirstPlaneStartsFromZero) {
  TZoneData map(2, 3, 2, 0, false);
  EXPECT_DOUBLE_EQ(map.MaxdBSPL(), static_cast<double>(1e-12f));
  for (float& v : map.MapRealFreq) v = -4;
  EXPECT_DOUBLE_EQ(map.MaxdBSPL(), 0);
  map.Real(0, 2, 1) = 93.5f;
  map.Real(1, 0, 0) = 120;  // second plane: not looked at
  EXPECT_DOUBLE_EQ(map.MaxdBSPL(), 93.5);
}

TEST(ZoneData, ImpossibleSizesLeaveAnEmptyMapInsteadOfFailing) {
  TZoneData map(1, 2, 2, 0, false);
  EXPECT_FALSE(map.SetZoneLength(-1, 2, 2));
  EXPECT_FALSE(map.HasStorage());
  EXPECT_FALSE(map.SetZoneLength(1 << 30, 1 << 30, 1 << 30));
  EXPECT_FALSE(map.HasStorage());
  EXPECT_TRUE(map.SetZoneLength(2, 3, 4));
  EXPECT_TRUE(map.HasStorage());
  map.ReleaseData();
  EXPECT_FALSE(map.HasStorage());
  EXPECT_EQ(map.WidthPixels(), 3);  // counts kept
}

TEST(ZoneData, CompletionNeedsEveryPendingRunAndNoInvalidationMeanwhile) {
  TZoneData map(1, 2, 2, 0, false);
  map.IncrementCalcCounter();
  map.IncrementCalcCounter();
  uint64_t g = map.CurrentGeneration();
  map.DecrementCalcCounter(g);
  EXPECT_FALSE(map.ZoneCalculated);
  map.DecrementCalcCounter(g);
  EXPECT_TRUE(map.ZoneCalculated);
  map.IncrementCalcCounter();
  g = map.CurrentGeneration();
  map.Invalidate();  // a reset while the run was going on
  map.DecrementCalcCounter(g);
  EXPECT_FALSE(map.ZoneCalculated);
}

}  // namespace
}  // namespace lumira
