#pragma once
// Stopwatch on an injectable clock: accumulates the time between Start and
// Stop; reading it while running includes the current interval.

#include <chrono>
#include <cstdint>

#include "platform/clock.h"

namespace lumira {

class TStopwatch {
public:
  // A stopped stopwatch at zero, reading `clock` (the installed one by default).
  explicit TStopwatch(const TClock& clock = Clock()) : clock_(&clock) {}

  static TStopwatch StartNew(const TClock& clock = Clock());

  void Start();
  void Stop();
  void Reset();    // stopped, at zero
  void Restart();  // running, from zero
  bool IsRunning() const { return running_; }

  std::chrono::microseconds Elapsed() const;
  // Whole milliseconds elapsed (truncated).
  std::int64_t ElapsedMilliseconds() const;

private:
  const TClock* clock_;
  std::chrono::microseconds accumulated_{0};
  std::chrono::microseconds startedAt_{0};
  bool running_ = false;
};

}  // namespace lumira
