#include "engine/map_run_gate.h"

#include <algorithm>

#include "platform/parallel.h"

namespace lumira {

TMapRunGate::TMapRunGate(int slots) : free_(std::max(1, slots)) {}

void TMapRunGate::Leave() {
  {
    const std::lock_guard lock(mutex_);
    ++free_;
  }
  changed_.notify_one();
}

void TMapRunGate::Wake() {
  // A waiter that found its condition false is waiting by the time the lock
  // is free, so it cannot miss the call.
  { const std::lock_guard lock(mutex_); }
  changed_.notify_all();
}

TMapRunGate& MapRunGate() {
  static TMapRunGate gate(ParallelThreadCount());
  return gate;
}

}  // namespace lumira
