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

// A change of grid only takes the counts; the map's own thread sizes it
// before computing. A map emptied on purpose is never sized that way.
TEST(ZoneData, AResizeLeftForLaterIsSizedByTheComputingThreadOnly) {
  TZoneData map(1, 2, 2, 0, false);
  map.ResizeLater(2, 5, 4);
  EXPECT_EQ(map.NFreqs(), 2);
  EXPECT_EQ(map.WidthPixels(), 5);
  EXPECT_FALSE(map.HasStorage());
  EXPECT_TRUE(map.SizeIfPending());
  EXPECT_TRUE(map.HasStorage());
  EXPECT_EQ(map.MapRealFreq.size(), 40u);
  EXPECT_EQ(map.Real(1, 4, 3), TZoneData::kEmptyValue);
  map.ResizeLater(1, 3, 3);
  map.ReleaseData();
  EXPECT_TRUE(map.SizeIfPending());
  EXPECT_FALSE(map.HasStorage());
  map.ResizeLater(1 << 30, 1 << 30, 1 << 30);
  EXPECT_FALSE(map.SizeIfPending());
  EXPECT_FALSE(map.HasStorage());
}

// A run serves every request made before it began on the map; an
// invalidation while it ran voids it, a request alone (one for another
// zone) does not. A run cut short by a pause never ends: its requests wait
// for the next run, which serves them all, also those made during the
// pause.
TEST(ZoneData, ARunServesTheRequestsMadeBeforeItAndOnlyAnInvalidationVoidsIt) {
  TZoneData map(1, 2, 2, 0, false);
  map.IncrementCalcCounter();
  map.IncrementCalcCounter();
  map.EndCalc(map.BeginCalc());
  EXPECT_TRUE(map.ZoneCalculated);
  EXPECT_EQ(map.CalcCounter, 0);

  map.Invalidate();
  map.IncrementCalcCounter();
  TZoneData::TCalcTicket run = map.BeginCalc();
  map.IncrementCalcCounter();  // a request for another zone while the run goes on
  map.EndCalc(run);
  EXPECT_TRUE(map.ZoneCalculated);
  EXPECT_EQ(map.CalcCounter, 1);
  map.EndCalc(map.BeginCalc());
  EXPECT_TRUE(map.ZoneCalculated);
  EXPECT_EQ(map.CalcCounter, 0);

  map.Invalidate();
  map.IncrementCalcCounter();
  run = map.BeginCalc();
  map.Invalidate();  // a reset while the run goes on
  map.EndCalc(run);
  EXPECT_FALSE(map.ZoneCalculated);
  EXPECT_EQ(map.CalcCounter, 0);

  map.IncrementCalcCounter();
  (void)map.BeginCalc();         // paused before its end
  map.IncrementCalcCounter();    // a change during the pause
  map.EndCalc(map.BeginCalc());  // the run after the pause
  EXPECT_TRUE(map.ZoneCalculated);
  EXPECT_EQ(map.CalcCounter, 0);
}

}  // namespace
}  // namespace lumira
