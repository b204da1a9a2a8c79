/*
 * Stop adds the clock's time since Start to the accumulated total, and Elapsed adds the open
 * interval while running, so stopping and starting again never loses time.
 */
#include "platform/stopwatch.h"

namespace lumira {

TStopwatch TStopwatch::StartNew(const TClock& clock) {
  TStopwatch watch(clock);
  watch.Start();
  return watch;
}

void TStopwatch::Start() {
  // A second Start while running keeps the first start time.
  if (running_) return;
  startedAt_ = clock_->Now();
  running_ = true;
}

void TStopwatch::Stop() {
  if (!running_) return;
  accumulated_ += clock_->Now() - startedAt_;
  running_ = false;
}

void TStopwatch::Reset() {
  accumulated_ = std::chrono::microseconds{0};
  running_ = false;
}

void TStopwatch::Restart() {
  Reset();
  Start();
}

std::chrono::microseconds TStopwatch::Elapsed() const {
  return running_ ? accumulated_ + (clock_->Now() - startedAt_) : accumulated_;
}

std::int64_t TStopwatch::ElapsedMilliseconds() const {
  // duration_cast truncates, so 1999 microseconds reads as 1.
  return std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count();
}

}  // namespace lumira
