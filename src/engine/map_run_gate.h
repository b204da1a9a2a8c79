#pragma once
// TMapRunGate: at most so many cabinets compute their maps at once, the
// others wait for a slot without running. A render starts every cabinet's
// thread; were they all computing, each thread would hold a processor only
// for a short turn among many, and a thread asked to stop (by a pause,
// which the interface thread waits for) would first wait for its next
// turn, as would the interface thread for any lock such a thread holds.
// Each cabinet's map is still computed in parallel on the thread pool.
//
// A pause closes the gate: no slot is taken until it opens again, so a
// pause stops and waits for the slot holders only. The other threads have
// looked at nothing but their cabinet's state: they go on to the gate, wait
// there, and compute after the pause with what it left. Closes nest, from
// any number of projects: a closed gate holds back every project's threads,
// but never one whose own stop lets it out (`leave`), so no join waits on it.
//
// Waiters sleep on a counter of calls (a futex), not on a condition
// variable: waking one returns at once, whereas signalling a condition
// variable may wait until waiters woken before have run, and those run at
// the calculation's low priority on busy processors, while the caller is
// often the interface thread.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace lumira {

class TMapRunGate {
public:
  explicit TMapRunGate(int slots);
  TMapRunGate(const TMapRunGate&) = delete;
  TMapRunGate& operator=(const TMapRunGate&) = delete;

  // Waits until the gate is open with a slot free, or `leave` holds (looked
  // at again whenever a slot is handed on or Wake is called); true with a
  // slot taken, false when `leave` held first.
  template <typename F>
  bool Enter(F leave) {
    std::unique_lock lock(mutex_);
    ++waiting_;
    while (!SlotFree() && !leave()) {
      // Read under the lock: any call after it changes the counter.
      const std::uint32_t seen = calls_.load(std::memory_order_relaxed);
      lock.unlock();
      calls_.wait(seen);
      lock.lock();
    }
    --waiting_;
    if (leave()) {
      // The call this thread may have been woken by goes to the next waiter.
      if (SlotFree()) Call(1);
      return false;
    }
    --free_;
    holders_.push_back(std::this_thread::get_id());
    return true;
  }
  // Gives back the slot Enter took, on the thread that took it.
  void Leave();
  // After a stop was asked of waiting threads: they look at `leave` again.
  void Wake();

  // Closes the gate until the matching Open; the last Open hands the free
  // slots on.
  void Close();
  void Open();
  // The threads holding a slot.
  std::vector<std::thread::id> Holders() const;
  // Threads waiting in Enter.
  int Waiting() const;

private:
  bool SlotFree() const { return free_ > 0 && closed_ == 0; }
  // Wakes `waiters` waiting threads (kAllWaiting: all), which look again;
  // with the lock held.
  static constexpr int kAllWaiting = -1;
  void Call(int waiters);

  mutable std::mutex mutex_;
  std::atomic<std::uint32_t> calls_{0};
  int free_;
  int closed_ = 0;
  int waiting_ = 0;
  std::vector<std::thread::id> holders_;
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
