/*
 * Runs real time on steady_clock, gives other clocks a default wait, and keeps the process-wide
 * slot, which defaults to a static system clock.
 */
#include "platform/clock.h"

#include <thread>

namespace lumira {

void TSystemClock::Sleep(std::int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool TClock::WaitFor(std::condition_variable&, std::unique_lock<std::mutex>& lock, std::int64_t ms,
                     const std::function<bool()>& ready) {
  // Checks once before and once after one full sleep with the lock released, so a notification is
  // seen only when the sleep ends.
  if (ready()) return true;
  lock.unlock();
  Sleep(ms);
  lock.lock();
  return ready();
}

bool TSystemClock::WaitFor(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, std::int64_t ms,
                           const std::function<bool()>& ready) {
  // A negative wait becomes 0, which only checks the predicate.
  return changed.wait_for(lock, std::chrono::milliseconds(ms > 0 ? ms : 0), ready);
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
