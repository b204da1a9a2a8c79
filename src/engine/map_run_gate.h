#pragma once
// TMapRunGate: at most so many cabinets compute their maps at once, the
// others wait for a slot without running. A render starts every cabinet's
// thread; were they all computing, each thread would hold a processor only
// for a short turn among many, and a thread asked to stop (by a pause,
// which the interface thread waits for) would first wait for its next
// turn, as would the interface thread for any lock such a thread holds.
// Each cabinet's map is still computed in parallel on the thread pool.

#include <condition_variable>
#include <mutex>

namespace lumira {

class TMapRunGate {
public:
  explicit TMapRunGate(int slots);
  TMapRunGate(const TMapRunGate&) = delete;
  TMapRunGate& operator=(const TMapRunGate&) = delete;

  // Waits until a slot is free or `leave` holds (looked at again whenever
  // a slot is given back or Wake is called); true with a slot taken, false
  // when `leave` held first.
  template <typename F>
  bool Enter(F leave) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return free_ > 0 || leave(); });
    if (leave()) {
      // The slot this thread was woken for goes to the next waiter.
      if (free_ > 0) changed_.notify_one();
      return false;
    }
    --free_;
    return true;
  }
  // Gives back the slot Enter took.
  void Leave();
  // After a stop was asked of waiting threads: they look at `leave` again.
  void Wake();

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int free_;
};

// Gives back a slot taken by Enter when it goes.
class TMapRunSlot {
public:
  explicit TMapRunSlot(TMapRunGate& gate) : gate_(gate) {}
  ~TMapRunSlot() { gate_.Leave(); }
  TMapRunSlot(const TMapRunSlot&) = delete;
  TMapRunSlot& operator=(const TMapRunSlot&) = delete;

private:
  TMapRunGate& gate_;
};

// The gate of every cabinet's map thread: one slot per processor the
// thread pool uses.
TMapRunGate& MapRunGate();

}  // namespace lumira
