#include "platform/headless_ui_queue.h"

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
    const auto added = pending_.insert(pending_.end(), {std::move(taken.call), taken.owner, nextSerial_++, {}});
    added->nextOfOwner = pending_.end();
    if (taken.owner == nullptr) return;
    const auto [calls, isNew] = owners_.try_emplace(taken.owner, OwnerCalls{added, added});
    if (isNew) return;
    calls->second.last->nextOfOwner = added;
    calls->second.last = added;
  });
}

void THeadlessUiQueue::RemoveQueued(const void* owner) {
  if (owner == nullptr) return;
  std::lock_guard lock(mutex_);
  TakeInbox();
  const auto calls = owners_.find(owner);
  if (calls == owners_.end()) return;
  for (auto it = calls->second.first; it != pending_.end();) {
    const auto next = it->nextOfOwner;
    pending_.erase(it);
    it = next;
  }
  owners_.erase(calls);
}

bool THeadlessUiQueue::PopFrontBefore(std::uint64_t limit, Entry& entry) {
  std::lock_guard lock(mutex_);
  TakeInbox();
  if (pending_.empty() || pending_.front().serial >= limit) return false;
  Entry& front = pending_.front();
  // The oldest call is its owner's oldest too.
  if (front.owner != nullptr) {
    const auto calls = owners_.find(front.owner);
    if (front.nextOfOwner == pending_.end()) {
      owners_.erase(calls);
    } else {
      calls->second.first = front.nextOfOwner;
    }
  }
  entry = std::move(front);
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
