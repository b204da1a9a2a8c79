#include "platform/clock.h"

#include <thread>

namespace lumira {

void TSystemClock::Sleep(std::int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::chrono::microseconds TSystemClock::Now() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

TServiceSlot<TClock>& ClockSlot() {
  static TSystemClock systemClock;
  static TServiceSlot<TClock> slot(systemClock);
  return slot;
}

}  // namespace lumira
