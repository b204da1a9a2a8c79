#pragma once
// A wake-up call between threads: one thread stores a state and calls
// Notify; others wait for that state with a time limit on the installed
// clock, so they also look again on their own (and tests run on virtual
// time).

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace lumira {

class TWakeup {
public:
  // After the state the waiters look for is stored.
  void Notify();
  // Until ready() holds or `ms` milliseconds pass; returns ready().
  bool WaitFor(std::int64_t ms, const std::function<bool()>& ready);

private:
  std::mutex mutex_;
  std::condition_variable changed_;
};

}  // namespace lumira
