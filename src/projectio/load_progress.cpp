/*
 * Turns a load into a count of kParts parts per object and hands that count to the view, at most
 * as often as the clock pacing allows. Step adds whole objects, and Within shows progress inside
 * the next objects without counting them. The destructor ends the view's showing only if something
 * was shown.
 */
#include "projectio/load_progress.h"

#include <algorithm>
#include <utility>

namespace lumira {

TLoadProgress::TLoadProgress(ILoadProgressView& view, int64_t total, TClock clock)
    : view_(view), total_(std::max<int64_t>(total, 1)), clock_(std::move(clock)), next_(clock_() + kPace) {}

TLoadProgress::~TLoadProgress() {
  if (shown_) view_.EndLoad();
}

void TLoadProgress::Step(int64_t objects) {
  done_ = std::min(done_ + objects, total_);
  Show(done_ * kParts);
}

void TLoadProgress::Within(int64_t part, int64_t parts, int64_t objects) {
  if (parts <= 0) return;
  // The share of the next `objects` is worked out in parts, and the sum is capped at the whole.
  // For example, part 1 of 4 over 2 objects adds 1*2*100/4 = 50 parts.
  const int64_t within = std::clamp<int64_t>(part, 0, parts) * objects * kParts / parts;
  Show(std::min(done_ * kParts + within, total_ * kParts));
}

void TLoadProgress::Show(int64_t done) {
  const auto start = clock_();
  if (start < next_) return;
  view_.ShowLoad(done, total_ * kParts);
  shown_ = true;
  const auto end = clock_();
  // The pause is nine times what the showing took, kept between kPace and kLongestPause. A 20 ms
  // showing waits 180 ms, and a 50 ms one waits 250 ms rather than 450.
  next_ = end + std::clamp<std::chrono::steady_clock::duration>(9 * (end - start), kPace, kLongestPause);
}

}  // namespace lumira
