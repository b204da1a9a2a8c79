#pragma once
// TWorkerPool: a fixed set of threads that run the worker loops of many
// TThreadComponents (those given the pool with SetPool), one component per
// thread at a time, in the order they were started. A component that waits
// for a thread has run nothing and costs no thread; one stopped in suspend
// mode hands its thread back once its stopped handler has returned. So a
// thousand components that are started together take the pool's threads
// only, and never more threads than the pool has compute at once.
//
// Close holds the queue: no component gets a thread until the matching
// Open (closes nest, from any thread). The components already running go
// on; Holders names their threads. A queued component's own stop withdraws
// it, closed or not, so no join ever waits for the pool. Starts made while
// the pool is closed wake no thread; its last Open wakes them once, so
// thousands of components started together cost one wake (TClosed).
//
// Start posts to the pool without a lock, and an idle thread is woken by
// the thread that makes the components' workers (see TThreadComponent): the
// thread that starts components (the interface thread) never waits for a
// pool thread, which runs at a low priority on busy processors, nor hands
// its processor to one it wakes.
//
// The threads are made by the constructor, named and at the priority given,
// and joined by the destructor; components given the pool must be gone or
// stopped by then.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/call_inbox.h"
#include "platform/thread_component.h"

namespace lumira {

class TThreadWorkerState;

class TWorkerPool {
public:
  TWorkerPool(int threads, const std::string& name, TThreadPriority priority);
  ~TWorkerPool();
  TWorkerPool(const TWorkerPool&) = delete;
  TWorkerPool& operator=(const TWorkerPool&) = delete;

  int Size() const { return static_cast<int>(threads_.size()); }

  void Close();
  void Open();
  // Closed for its lifetime.
  class TClosed {
  public:
    explicit TClosed(TWorkerPool& pool) : pool_(pool) { pool_.Close(); }
    ~TClosed() { pool_.Open(); }
    TClosed(const TClosed&) = delete;
    TClosed& operator=(const TClosed&) = delete;

  private:
    TWorkerPool& pool_;
  };
  // The pool's threads running a component now; after Close, every
  // component that got a thread before it is among them.
  std::vector<std::thread::id> Holders() const;
  // True when `component` runs on a thread of `holders`.
  static bool HeldBy(const std::vector<std::thread::id>& holders, const TThreadComponent& component);
  // Components started and waiting for a thread.
  int Queued() const { return queued_.load(std::memory_order_relaxed); }
  // Counts since the pool was made: requests for a thread, and wakes of
  // idle threads asked for.
  std::uint64_t Posts() const { return posts_.load(std::memory_order_relaxed); }
  std::uint64_t Wakes() const { return wakes_.load(std::memory_order_relaxed); }

  // For TThreadComponent, with the component's lock held: asks for a
  // thread for its request `ticket`, and takes a withdrawn request off the
  // count.
  void Post(const std::shared_ptr<TThreadWorkerState>& state, std::uint64_t ticket);
  void Withdrawn() { queued_.fetch_sub(1, std::memory_order_relaxed); }

private:

  struct TRequest {
    std::shared_ptr<TThreadWorkerState> State;
    std::uint64_t Ticket = 0;
  };
  struct TSlot {
    std::atomic<std::thread::id> Holding{};  // what the thread runs: its own id while it runs one
  };

  // What idle threads sleep on (a futex): bumped by every wake. Shared, so
  // that a wake still on its way finds it after the pool is gone.
  struct TWakeup {
    std::atomic<std::uint32_t> Calls{0};
    void Wake(bool all);
  };

  void Main(TSlot& slot, const std::string& name, TThreadPriority priority);
  // The oldest live request, its component marked running on this thread;
  // false when the pool ends.
  bool Take(TSlot& slot, std::shared_ptr<TThreadWorkerState>& state);
  // Moves the inbox's requests to the back of the queue; with mutex_.
  void TakeInbox();
  // Wakes idle threads from the workers' maker (none idle: nothing to do).
  void WakeLater(bool all);

  TCallInbox inbox_;  // requests, each a call that appends itself to queue_
  mutable std::mutex mutex_;  // the pool's threads, Close and Open
  std::deque<TRequest> queue_;
  // Changed under mutex_; read without it by Post, which wakes no thread
  // while the pool is closed.
  std::atomic<int> closed_{0};
  bool ending_ = false;
  std::atomic<int> queued_{0};
  std::atomic<std::uint64_t> posts_{0};
  std::atomic<std::uint64_t> wakes_{0};
  std::atomic<int> idle_{0};  // threads that looked and found nothing to take
  const std::shared_ptr<TWakeup> wakeup_ = std::make_shared<TWakeup>();
  std::vector<std::unique_ptr<TSlot>> slots_;
  std::vector<std::thread> threads_;  // last: started once the rest is in place
};

}  // namespace lumira
