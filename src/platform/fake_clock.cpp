/*
 * Keeps virtual time as atomic microseconds: Sleep counts every call but advances time only for a
 * positive ms, and Advance moves time without counting.
 */
#include "platform/fake_clock.h"

#include <thread>

namespace lumira {

void TFakeClock::Sleep(std::int64_t ms) {
  sleepCount_.fetch_add(1);
  // For example, Sleep(250) adds 250000 µs, while Sleep(0) counts a sleep and adds nothing.
  if (ms > 0) {
    sleptMs_.fetch_add(ms);
    nowUs_.fetch_add(ms * 1000);
  }
  if (yieldOnSleep_) std::this_thread::yield();
}

std::chrono::microseconds TFakeClock::Now() const {
  return std::chrono::microseconds(nowUs_.load());
}

void TFakeClock::Advance(std::chrono::microseconds delta) {
  if (delta.count() > 0) nowUs_.fetch_add(delta.count());
}

}  // namespace lumira
