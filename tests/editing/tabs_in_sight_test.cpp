// The row of tabs in sight without widgets: which tabs show, from which
// first, with which arrows, as tabs come, go, hide, change and the width
// changes; and that a burst of thousands measures only what it shows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editing/tabs_in_sight.h"

namespace lumira {
namespace {

using TSight = TTabsInSight::TSight;

// Each tab 10 units a letter; both arrows 20.
constexpr int kArrows = 20;

// The measure function counts each call in Measured and gives 10 units per letter, so the default
// three-letter tabs are 30 wide.
struct TRow {
  TTabsInSight Tabs{[this](const std::string& text) { return ++Measured, static_cast<int>(text.size()) * 10; },
                    kArrows};
  int Measured = 0;

  // n tabs of `letters` letters each, at the end.
  void Add(int n, int letters = 3) {
    for (int i = 0; i < n; ++i) Tabs.Insert(Tabs.Count(), std::string(static_cast<std::size_t>(letters), 'x'));
  }
};

struct TCase {
  const char* Name;
  std::function<void(TRow&)> Change;  // on 10 tabs of width 30 in a width of 110, the first current
  // Judging from the cases, the first flag is set when the arrows show, and the other two when the
  // run can scroll back and on.
  TSight Expected;
  int Current;
};

TEST(TabsInSightTest, ChangesGiveTheTabsInSightAndTheArrows) {
  // Worked widths: 110 minus the 20 of the arrows leaves 90, room for three 30-wide tabs. At 300
  // all ten fit exactly, so no arrows are needed. At 170, 150 is left, room for five. A 60-wide
  // text leaves room for only one 30-wide tab beside it in 90.
  const std::vector<TCase> cases = {
      {"three fit beside the arrows", [](TRow&) {}, {{0, 1, 2}, true, false, true}, 0},
      {"all fit when wide", [](TRow& r) { r.Tabs.SetWidth(300); }, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false, false, false}, 0},
      {"a current tab past sight ends the run",
       [](TRow& r) { r.Tabs.SetCurrent(7); }, {{5, 6, 7}, true, true, true}, 7},
      {"the last current", [](TRow& r) { r.Tabs.SetCurrent(9); }, {{7, 8, 9}, true, true, false}, 9},
      {"a current tab before sight starts it",
       [](TRow& r) { r.Tabs.SetCurrent(9), r.Tabs.Layout(), r.Tabs.SetCurrent(2); }, {{2, 3, 4}, true, true, true}, 2},
      {"arrows scroll without changing the current",
       [](TRow& r) { r.Tabs.Scroll(+1), r.Tabs.Scroll(+1); }, {{2, 3, 4}, true, true, true}, 0},
      {"no scroll back past the first", [](TRow& r) { r.Tabs.Scroll(-1); }, {{0, 1, 2}, true, false, true}, 0},
      {"no scroll on past the last",
       [](TRow& r) { for (int i = 0; i < 12; ++i) r.Tabs.Scroll(+1); }, {{7, 8, 9}, true, true, false}, 0},
      {"hidden tabs are skipped",
       [](TRow& r) { for (int i : {1, 2, 4}) r.Tabs.SetShown(i, false); }, {{0, 3, 5}, true, false, true}, 0},
      {"hiding the current makes the next current",
       [](TRow& r) { r.Tabs.SetCurrent(8), r.Tabs.SetShown(8, false); }, {{6, 7, 9}, true, true, false}, 9},
      {"hiding the last current makes the one before current",
       [](TRow& r) { r.Tabs.SetCurrent(9), r.Tabs.SetShown(9, false); }, {{6, 7, 8}, true, true, false}, 8},
      {"with one tab shown, it is current and alone",
       [](TRow& r) { for (int i = 0; i < 10; ++i) r.Tabs.SetShown(i, i == 6); }, {{6}, false, false, false}, 6},
      {"with none shown, the current stays",
       [](TRow& r) { for (int i = 0; i < 10; ++i) r.Tabs.SetShown(i, false); }, {{}, false, false, false}, 9},
      {"no tab current: the run stays where it was",
       [](TRow& r) { r.Tabs.SetCurrent(7), r.Tabs.Layout(), r.Tabs.SetCurrent(-1); }, {{5, 6, 7}, true, true, true}, -1},
      {"every tab hidden and none current, as an empty selection leaves them",
       [](TRow& r) { for (int i = 0; i < 10; ++i) r.Tabs.SetShown(i, false);
                     // Hiding tabs in order moves the current forward each time, from 0 up to 9.
                     // With nothing shown, 9 stays current, as the case before shows, until it is
                     // set to -1 here.
                     r.Tabs.SetCurrent(-1); }, {{}, false, false, false}, -1},
      {"a tab made current again after none",
       [](TRow& r) { r.Tabs.SetCurrent(-1), r.Tabs.SetCurrent(8); }, {{6, 7, 8}, true, true, true}, 8},
      {"removing the current makes the next current",
       [](TRow& r) { r.Tabs.SetCurrent(4), r.Tabs.Remove(4); }, {{2, 3, 4}, true, true, true}, 4},
      {"removing the last current makes the one before current",
       [](TRow& r) { r.Tabs.SetCurrent(9), r.Tabs.Remove(9); }, {{6, 7, 8}, true, true, false}, 8},
      {"a removal before the current keeps it",
       [](TRow& r) { r.Tabs.SetCurrent(5), r.Tabs.Remove(0); }, {{2, 3, 4}, true, true, true}, 4},
      {"an insertion before the current keeps it",
       [](TRow& r) { r.Tabs.SetCurrent(9), r.Tabs.Layout(), r.Tabs.Insert(0, "new"); }, {{8, 9, 10}, true, true, false}, 10},
      {"removals at the end pull the run back to fill the row",
       [](TRow& r) { r.Tabs.SetCurrent(9), r.Tabs.Layout(), r.Tabs.SetCurrent(0), r.Tabs.Scroll(+1);
                     // After one scroll on, removing tabs 9 down to 3 leaves three tabs. Their 90
                     // fits the 110 width without arrows, so the run goes back to start at 0.
                     for (int i = 9; i > 2; --i) r.Tabs.Remove(i); }, {{0, 1, 2}, false, false, false}, 0},
      {"a wider row shows more before the scrolled run",
       [](TRow& r) { r.Tabs.SetCurrent(9), r.Tabs.Layout(), r.Tabs.SetWidth(170); }, {{5, 6, 7, 8, 9}, true, true, false}, 9},
      {"a longer text takes the room of two",
       [](TRow& r) { r.Tabs.SetText(1, "xxxxxx"); }, {{0, 1}, true, false, true}, 0},
      {"a tab wider than the row still shows",
       [](TRow& r) { r.Tabs.SetText(0, std::string(20, 'x')); }, {{0}, true, false, true}, 0},
      {"a row of no width shows the current alone",
       [](TRow& r) { r.Tabs.SetWidth(0), r.Tabs.SetCurrent(3); }, {{3}, true, true, true}, 3},
  };
  // Each case gets a fresh row, so no case depends on another's scroll, measures or current tab.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRow row;
    row.Add(10);
    row.Tabs.SetWidth(110);
    // Several changes call Layout between steps so the run is placed first, for example at 7 to 9
    // after making 9 current. The next step then tests how a placed run moves: making 2 current
    // pulls it back to start at 2.
    c.Change(row);
    EXPECT_EQ(row.Tabs.Layout(), c.Expected);
    EXPECT_EQ(row.Tabs.Current(), c.Current);
  }
}

TEST(TabsInSightTest, EmptyRowAndTheFirstTabMadeCurrent) {
  TRow row;
  row.Tabs.SetWidth(100);
  EXPECT_EQ(row.Tabs.Layout(), TSight{});
  EXPECT_EQ(row.Tabs.Current(), -1);
  row.Tabs.SetCurrent(0);  // out of range: nothing
  EXPECT_EQ(row.Tabs.Current(), -1);
  row.Add(1);
  // Adding a tab to a row with no current tab makes that tab current, and removing it leaves -1
  // again.
  EXPECT_EQ(row.Tabs.Current(), 0);
  row.Tabs.Remove(0);
  EXPECT_EQ(row.Tabs.Current(), -1);
  EXPECT_EQ(row.Tabs.Layout(), TSight{});
}

// Thousands of tabs come and go in a burst; a layout then measures only
// the tabs it walks, and each once until its text changes.
TEST(TabsInSightTest, ABurstMeasuresOnlyTheTabsInSight) {
  TRow row;
  row.Tabs.SetWidth(110);
  row.Add(12000);
  row.Tabs.SetCurrent(11999);
  for (int i = 0; i < 12000; i += 2) row.Tabs.SetShown(i, false);
  // Adding, choosing and hiding must measure nothing; only a layout measures.
  EXPECT_EQ(row.Measured, 0);
  // Only the odd tabs stay shown. With 11999 current, the run holds the last three shown tabs,
  // 11995, 11997 and 11999.
  EXPECT_EQ(row.Tabs.Layout(), (TSight{{11995, 11997, 11999}, true, true, false}));
  const int measured = row.Measured;
  // At most 8 measures: the layout walks only the tabs near the current one, not all 12000.
  EXPECT_LE(measured, 8);
  row.Tabs.Layout();
  // A second layout with no text changed must measure nothing more.
  EXPECT_EQ(row.Measured, measured);
  for (int i = 11999; i >= 0; --i) row.Tabs.Remove(i);
  EXPECT_EQ(row.Tabs.Layout(), TSight{});
  // Removing every tab and laying out the empty row must add no measure.
  EXPECT_EQ(row.Measured, measured);
}

}  // namespace
}  // namespace lumira
