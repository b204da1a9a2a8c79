#pragma once
// Virtual-time clock for tests: Sleep advances the time instead of waiting,
// so polling loops and time-outs run at full speed. Sleeps from several
// threads all advance the one shared time.

#include <atomic>
#include <cstdint>

#include "platform/clock.h"

namespace lumira {

class TFakeClock final : public TClock {
public:
  // With `yieldOnSleep`, Sleep also yields the processor so that a thread
  // polling on virtual time lets the others make progress.
  explicit TFakeClock(bool yieldOnSleep = true) : yieldOnSleep_(yieldOnSleep) {}

  void Sleep(std::int64_t ms) override;
  std::chrono::microseconds Now() const override;

  // Moves the time forward without counting a sleep.
  void Advance(std::chrono::microseconds delta);
  // Number of Sleep calls and their total milliseconds so far.
  std::int64_t SleepCount() const { return sleepCount_.load(); }
  std::int64_t SleptMilliseconds() const { return sleptMs_.load(); }

private:
  const bool yieldOnSleep_;
  std::atomic<std::int64_t> nowUs_{0};
  std::atomic<std::int64_t> sleepCount_{0};
  std::atomic<std::int64_t> sleptMs_{0};
};

}  // namespace lumira
