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
  const auto start = clock_();
  if (start < next_) return;
  view_.ShowLoad(done_, total_);
  shown_ = true;
  const auto end = clock_();
  next_ = end + std::max<std::chrono::steady_clock::duration>(kPace, 9 * (end - start));
}

}  // namespace lumira
