// The progress of a load at its pace: shown no sooner than the pace after
// the last showing, nor sooner than nine times as long as that showing
// took, yet never later than the longest pause after it; the count never
// past the total and moving inside a long object too; a load within the
// pace shows nothing and ends nothing; one that showed ends its showing
// once.
#include "projectio/load_progress.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace lumira {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
constexpr int64_t kParts = TLoadProgress::kParts;

struct TRecordingView final : ILoadProgressView {
  void ShowLoad(int64_t done, int64_t total) override {
    shown.emplace_back(done, total);
    now += showing;  // the showing's own time
  }
  void EndLoad() override { ++ended; }

  Clock::time_point now{};
  Clock::duration showing{};
  std::vector<std::pair<int64_t, int64_t>> shown;
  int ended = 0;
};

using TShown = std::vector<std::pair<int64_t, int64_t>>;

TEST(LoadProgress, ShowsAtItsPaceAndNeverTakesMoreThanATenthOfTheLoad) {
  TRecordingView view;
  {
    TLoadProgress progress(view, 10, [&view] { return view.now; });
    // An object every 40 ms: shown at the third (120 ms), then the sixth.
    for (int i = 0; i < 6; ++i) {
      view.now += 40ms;
      progress.Step();
    }
    EXPECT_EQ(view.shown, (TShown{{3 * kParts, 10 * kParts}, {6 * kParts, 10 * kParts}}));
    // A showing of 20 ms: the next one no sooner than 180 ms after it.
    view.showing = 20ms;
    view.now += 100ms;
    progress.Step();  // shown: 7, the clock at its end
    const Clock::time_point shownAt = view.now;
    view.showing = {};
    view.now = shownAt + 179ms;
    progress.Step();
    EXPECT_EQ(view.shown.size(), 3u);
    view.now = shownAt + 180ms;
    progress.Step(5);  // 13 objects of 10: shown as 10
    EXPECT_EQ(view.shown.back(), (std::pair<int64_t, int64_t>{10 * kParts, 10 * kParts}));
    EXPECT_EQ(view.ended, 0);
  }
  EXPECT_EQ(view.ended, 1);
}

// However long a showing takes (a large scene laid out), the window is
// given its events again within the longest pause.
TEST(LoadProgress, ASlowShowingDelaysTheNextNoLongerThanTheLongestPause) {
  TRecordingView view;
  TLoadProgress progress(view, 100, [&view] { return view.now; });
  view.showing = 2s;
  view.now += TLoadProgress::kPace;
  progress.Step();
  const Clock::time_point shownAt = view.now;
  view.now = shownAt + TLoadProgress::kLongestPause - 1ms;
  progress.Step();
  EXPECT_EQ(view.shown.size(), 1u);
  view.now = shownAt + TLoadProgress::kLongestPause;
  progress.Step();
  EXPECT_EQ(view.shown.size(), 2u);
}

// One object that takes long (a chain of a group's cabinets, an outline's
// points) moves the count from inside, never past what it stands for.
TEST(LoadProgress, MovesInsideALongObject) {
  TRecordingView view;
  TLoadProgress progress(view, 10, [&view] { return view.now; });
  progress.Step(4);
  const struct {
    int64_t Part, Parts, Objects, Shown;
  } cases[] = {
      {1, 4, 1, 4 * kParts + kParts / 4},       // a quarter of one object
      {500, 1000, 4, 6 * kParts},               // half of a group of four
      {9, 0, 1, -1},                            // no parts: nothing shown
      {12, 10, 2, 6 * kParts},                  // past its parts: as all of them
      {1, 1, 50, 10 * kParts},                  // never past the total
  };
  for (const auto& c : cases) {
    view.now += TLoadProgress::kPace;
    const std::size_t before = view.shown.size();
    progress.Within(c.Part, c.Parts, c.Objects);
    if (c.Shown < 0) {
      EXPECT_EQ(view.shown.size(), before) << c.Part << " of " << c.Parts;
    } else {
      ASSERT_EQ(view.shown.size(), before + 1) << c.Part << " of " << c.Parts;
      EXPECT_EQ(view.shown.back(), (std::pair<int64_t, int64_t>{c.Shown, 10 * kParts}))
          << c.Part << " of " << c.Parts;
    }
  }
}

TEST(LoadProgress, ALoadWithinThePaceShowsNothing) {
  TRecordingView view;
  {
    TLoadProgress progress(view, 1000, [&view] { return view.now; });
    for (int i = 0; i < 1000; ++i) {
      view.now += 99us;
      progress.Step();
      progress.Within(1, 2);
    }
  }
  EXPECT_TRUE(view.shown.empty());
  EXPECT_EQ(view.ended, 0);
}

}  // namespace
}  // namespace lumira
