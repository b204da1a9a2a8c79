#include "engine/map_run_gate.h"

#include <algorithm>
#include <vector>

#include "platform/parallel.h"

namespace lumira {

TMapRunGate::TMapRunGate(int slots) : free_(std::max(1, slots)) {
  holders_.reserve(static_cast<std::size_t>(free_));  // Enter never allocates
}

void TMapRunGate::Leave() {
  bool handOn = false;
  {
    const std::lock_guard lock(mutex_);
    ++free_;
    std::erase(holders_, std::this_thread::get_id());
    handOn = SlotFree();
  }
  // Behind a closed gate the slot waits for Open.
  if (handOn) changed_.notify_one();
}

void TMapRunGate::Wake() {
  // A waiter that found its condition false is waiting by the time the lock
  // is free, so it cannot miss the call.
  { const std::lock_guard lock(mutex_); }
  changed_.notify_all();
}

void TMapRunGate::Close() {
  const std::lock_guard lock(mutex_);
  ++closed_;
}

void TMapRunGate::Open() {
  int handOn = 0;
  {
    const std::lock_guard lock(mutex_);
    if (--closed_ > 0) return;
    handOn = std::min(free_, waiting_);
  }
  // One waiter per free slot: the rest would only wake to wait again. A
  // waiter that leaves instead hands its wake-up on (Enter).
  for (int i = 0; i < handOn; ++i) changed_.notify_one();
}

bool TMapRunGate::Holds(std::thread::id thread) const {
  const std::lock_guard lock(mutex_);
  return std::find(holders_.begin(), holders_.end(), thread) != holders_.end();
}

int TMapRunGate::Waiting() const {
  const std::lock_guard lock(mutex_);
  return waiting_;
}

TMapRunGate& MapRunGate() {
  static TMapRunGate gate(ParallelThreadCount());
  return gate;
}

}  // namespace lumira
