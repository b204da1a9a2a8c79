#include "platform/wakeup.h"

#include "platform/clock.h"

namespace lumira {

void TWakeup::Notify() {
  // A waiter that found its state not ready is waiting by the time the lock
  // is free, so it cannot miss the call.
  { const std::lock_guard lock(mutex_); }
  changed_.notify_all();
}

bool TWakeup::WaitFor(std::int64_t ms, const std::function<bool()>& ready) {
  std::unique_lock lock(mutex_);
  return Clock().WaitFor(changed_, lock, ms, ready);
}

}  // namespace lumira
