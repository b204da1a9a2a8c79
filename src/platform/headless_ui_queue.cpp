#include "platform/headless_ui_queue.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace lumira {

void THeadlessUiQueue::Queue(std::function<void()> call, const void* owner) {
  if (!call) return;
  inbox_.Push({std::move(call), owner});
}

void THeadlessUiQueue::TakeInbox() const {
  // Under mutex_, so the takes keep one order and the serials rise with it.
  inbox_.TakeAll([this](TCallInbox::TCall&& taken) {
    pending_.push_back({std::move(taken.call), taken.owner, nextSerial_++});
  });
}

void THeadlessUiQueue::RemoveQueued(const void* owner) {
  if (owner == nullptr) return;
  std::lock_guard lock(mutex_);
  TakeInbox();
  std::erase_if(pending_, [owner](const Entry& e) { return e.owner == owner; });
}

bool THeadlessUiQueue::PopFrontBefore(std::uint64_t limit, Entry& entry) {
  std::lock_guard lock(mutex_);
  TakeInbox();
  if (pending_.empty() || pending_.front().serial >= limit) return false;
  entry = std::move(pending_.front());
  pending_.pop_front();
  return true;
}

std::size_t THeadlessUiQueue::ProcessMessages() {
  // Only calls queued before this point run, so that a call that queues
  // another one cannot keep the pump from returning.
  std::uint64_t limit = 0;
  {
    std::lock_guard lock(mutex_);
    TakeInbox();
    limit = nextSerial_;
  }
  std::size_t ran = 0;
  Entry entry;
  // The lock is never held while a call runs: a call may queue or pump.
  while (PopFrontBefore(limit, entry)) {
    ++ran;
    entry.call();
  }
  return ran;
}

bool THeadlessUiQueue::ProcessOne() {
  Entry entry;
  if (!PopFrontBefore(std::numeric_limits<std::uint64_t>::max(), entry)) return false;
  entry.call();
  return true;
}

std::size_t THeadlessUiQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  TakeInbox();
  return pending_.size();
}

THeadlessUi::THeadlessUi()
    : queue_(std::make_unique<THeadlessUiQueue>()),
      queueScope_(UiQueueSlot(), *queue_),
      pumpScope_(MessagePumpSlot(), *queue_) {}

namespace {
THeadlessUiQueue& FallbackQueue() {
  static THeadlessUiQueue queue;
  return queue;
}
}  // namespace

TServiceSlot<TUiQueue>& UiQueueSlot() {
  static TServiceSlot<TUiQueue> slot(FallbackQueue());
  return slot;
}

TServiceSlot<TMessagePump>& MessagePumpSlot() {
  static TServiceSlot<TMessagePump> slot(FallbackQueue());
  return slot;
}

}  // namespace lumira
