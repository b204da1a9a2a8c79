#pragma once
// Injectable time source: sleeps and a monotonic reading. Polling loops and
// time-outs go through Clock() so tests can run them on virtual time.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/service_slot.h"

namespace lumira {

class TClock {
public:
  virtual ~TClock() = default;
  // Blocks the calling thread for `ms` milliseconds (nothing when ms <= 0).
  virtual void Sleep(std::int64_t ms) = 0;
  // Monotonic time since an arbitrary origin.
  virtual std::chrono::microseconds Now() const = 0;
  // Waits on `changed` (`lock` held, as std::condition_variable takes it)
  // until `ready()` holds or `ms` milliseconds pass, and returns ready().
  // This one sleeps the whole time and then looks, so a virtual clock moves
  // its time on; real time wakes as soon as `changed` is notified.
  virtual bool WaitFor(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, std::int64_t ms,
                       const std::function<bool()>& ready);
};

// Real time on std::chrono::steady_clock.
class TSystemClock final : public TClock {
public:
  void Sleep(std::int64_t ms) override;
  std::chrono::microseconds Now() const override;
  bool WaitFor(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, std::int64_t ms,
               const std::function<bool()>& ready) override;
};

TServiceSlot<TClock>& ClockSlot();

// The installed clock (the system clock unless one is installed).
inline TClock& Clock() { return ClockSlot().Get(); }

// Installs a clock for the lifetime of the scope.
class TScopedClock : public TScopedService<TClock> {
public:
  explicit TScopedClock(TClock& clock) : TScopedService(ClockSlot(), clock) {}
};

}  // namespace lumira
