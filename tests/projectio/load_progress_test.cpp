// The progress of a load at its pace: shown no sooner than the pace after
// the last showing, nor sooner than nine times as long as that showing
// took; the count never past the total; a load within the pace shows
// nothing and ends nothing; one that showed ends its showing once.
#include "projectio/load_progress.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace lumira {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct TRecordingView final : ILoadProgressView {
  void ShowLoad(int64_t done, int64_t total) override {
    shown.emplace_back(done, total);
    now += showing;  // the repaint's own time
  }
  void EndLoad() override { ++ended; }

  Clock::time_point now{};
  Clock::duration showing{};
  std::vector<std::pair<int64_t, int64_t>> shown;
  int ended = 0;
};

TEST(LoadProgress, ShowsAtItsPaceAndNeverTakesMoreThanATenthOfTheLoad) {
  TRecordingView view;
  {
    TLoadProgress progress(view, 10, [&view] { return view.now; });
    // An object every 40 ms: shown at the third (120 ms), then the sixth.
    for (int i = 0; i < 6; ++i) {
      view.now += 40ms;
      progress.Step();
    }
    EXPECT_EQ(view.shown, (std::vector<std::pair<int64_t, int64_t>>{{3, 10}, {6, 10}}));
    // A showing of 50 ms: the next one no sooner than 450 ms after it.
    view.showing = 50ms;
    view.now += 100ms;
    progress.Step();  // shown: 7, the clock at its end
    const Clock::time_point shownAt = view.now;
    view.showing = {};
    view.now = shownAt + 440ms;
    progress.Step();
    EXPECT_EQ(view.shown.size(), 3u);
    view.now = shownAt + 450ms;
    progress.Step(5);  // 13 objects of 10: shown as 10
    EXPECT_EQ(view.shown.back(), (std::pair<int64_t, int64_t>{10, 10}));
    EXPECT_EQ(view.ended, 0);
  }
  EXPECT_EQ(view.ended, 1);
}

TEST(LoadProgress, ALoadWithinThePaceShowsNothing) {
  TRecordingView view;
  {
    TLoadProgress progress(view, 1000, [&view] { return view.now; });
    for (int i = 0; i < 1000; ++i) {
      view.now += 99us;
      progress.Step();
    }
  }
  EXPECT_TRUE(view.shown.empty());
  EXPECT_EQ(view.ended, 0);
}

}  // namespace
}  // namespace lumira
