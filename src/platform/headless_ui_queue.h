#pragma once
// Interface-thread queue without a window system: calls wait in a FIFO until
// ProcessMessages runs them on the thread that calls it (tests drain it
// explicitly). Queue takes no lock: workers push onto a lock-free inbox,
// which the consuming side (pump, RemoveQueued, PendingCount) moves into the
// FIFO under a mutex of its own before it looks, so the interface thread
// never waits on a worker that is queueing a call. The FIFO keeps each
// owner's calls linked to one another, so that dropping an owner's calls
// costs what that owner queued: a clear that drops the calls of thousands
// of owners, one owner at a time, never walks the whole queue.

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/call_inbox.h"
#include "platform/ui_queue.h"

namespace lumira {

class THeadlessUiQueue final : public TUiQueue, public TMessagePump {
public:
  void Queue(std::function<void()> call, const void* owner = nullptr) override;
  // Drops the owner's calls queued before it was called, at a cost of what
  // the owner queued. Takes the consumers' lock (short; no call runs under
  // it).
  void RemoveQueued(const void* owner) override;

  // Runs the calls that were pending when it was called, one at a time in
  // queue order; calls queued meanwhile wait for the next pump. A call may
  // pump again itself: it then runs the next calls, so the order holds.
  std::size_t ProcessMessages() override;
  // Runs the oldest pending call, if any; True when one ran.
  bool ProcessOne();

  std::size_t PendingCount() const;

private:
  struct Entry;
  using TEntries = std::list<Entry>;
  struct Entry {
    std::function<void()> call;
    const void* owner = nullptr;
    std::uint64_t serial = 0;
    TEntries::iterator nextOfOwner;  // the owner's next call; the FIFO's end for none
  };
  // An owner's pending calls, oldest and newest; linked by nextOfOwner.
  struct OwnerCalls {
    TEntries::iterator first;
    TEntries::iterator last;
  };
  // Takes the oldest call when it was queued before `limit`.
  bool PopFrontBefore(std::uint64_t limit, Entry& entry);
  // Moves the inbox's calls to the back of the FIFO, numbering them; needs
  // mutex_. Logically const: a call counts as pending wherever it waits.
  void TakeInbox() const;

  mutable TCallInbox inbox_;
  // Guards the consumers' side only; Queue never takes it.
  mutable std::mutex mutex_;
  mutable TEntries pending_;
  // Every owner with calls pending (calls without an owner are not listed).
  mutable std::unordered_map<const void*, OwnerCalls> owners_;
  mutable std::uint64_t nextSerial_ = 0;
};

// Installs a fresh headless queue as both the interface queue and the
// message pump for the lifetime of the scope.
class THeadlessUi {
public:
  THeadlessUi();
  THeadlessUi(const THeadlessUi&) = delete;
  THeadlessUi& operator=(const THeadlessUi&) = delete;

  THeadlessUiQueue& Queue() { return *queue_; }
  std::size_t ProcessMessages() { return queue_->ProcessMessages(); }

private:
  std::unique_ptr<THeadlessUiQueue> queue_;
  TScopedService<TUiQueue> queueScope_;
  TScopedService<TMessagePump> pumpScope_;
};

}  // namespace lumira
