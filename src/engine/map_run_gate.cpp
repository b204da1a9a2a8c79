#include "engine/map_run_gate.h"

#include <algorithm>
#include <vector>

#include "platform/parallel.h"

namespace lumira {

TMapRunGate::TMapRunGate(int slots) : free_(std::max(1, slots)) {
  holders_.reserve(static_cast<std::size_t>(free_));  // Enter never allocates
}

void TMapRunGate::Call(int waiters) {
  // Sequentially consistent: a waiter on its way to sleep either sees the
  // new count or is seen by the notification.
  calls_.fetch_add(1);
  if (waiters == kAllWaiting) {
    calls_.notify_all();
    return;
  }
  for (int i = 0; i < waiters; ++i) calls_.notify_one();
}

void TMapRunGate::Leave() {
  const std::lock_guard lock(mutex_);
  ++free_;
  std::erase(holders_, std::this_thread::get_id());
  // Behind a closed gate the slot waits for Open.
  if (SlotFree()) Call(1);
}

void TMapRunGate::Wake() {
  const std::lock_guard lock(mutex_);
  Call(kAllWaiting);
}

void TMapRunGate::Close() {
  const std::lock_guard lock(mutex_);
  ++closed_;
}

void TMapRunGate::Open() {
  const std::lock_guard lock(mutex_);
  // One waiter per free slot: the rest would only wake to wait again. A
  // waiter that leaves instead hands its call on (Enter).
  if (--closed_ == 0) Call(std::min(free_, waiting_));
}

std::vector<std::thread::id> TMapRunGate::Holders() const {
  const std::lock_guard lock(mutex_);
  return holders_;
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
