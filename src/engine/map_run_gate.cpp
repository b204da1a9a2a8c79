#include "engine/map_run_gate.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace lumira {

namespace {

// The processors this process may run on.
int ProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace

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
  static TMapRunGate gate(ProcessorCount());
  return gate;
}

}  // namespace lumira
