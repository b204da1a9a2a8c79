#pragma once
// What a TThreadComponent shares with the thread that runs its worker loop:
// its own thread (made by the starter) or a thread of a TWorkerPool lent to
// it. Internal to the platform library.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "platform/thread_component.h"

namespace lumira {

class TWorkerPool;

class TThreadWorkerState {
public:
  using THandler = TThreadComponent::THandler;

  mutable std::mutex mutex;
  // One condition for every wait: worker resumes, handler assigned, worker
  // parked, handler returned, worker released.
  std::condition_variable_any changed;

  std::string name;
  TThreadStopMode stopMode = TThreadStopMode::smTerminate;
  TThreadPriority priority = TThreadPriority::tpNormal;
  bool loop = false;
  THandler onRun;
  THandler onStopped;
  TThreadComponent* sender = nullptr;  // null once the component is gone

  // The pool that lends this component a thread (none: a thread of its own).
  TWorkerPool* pool = nullptr;
  std::jthread worker;  // its own thread
  std::thread::id workerId;  // of the thread running the loop
  // Start asked for a worker that has not begun yet (the starter has not
  // made it, or the pool has not lent a thread); a stop withdraws the
  // request.
  bool createPending = false;
  // Which request of the pool's queue is the live one (older ones are
  // skipped).
  std::uint64_t ticket = 0;
  std::thread::id releasingId;  // worker being joined by a controller
  bool releasing = false;
  bool running = false;  // a thread is inside the worker loop
  bool parked = false;   // the worker waits for Start
  bool inRun = false;    // the worker is inside the run handler
  // Suspend mode: a Start from another thread came during the run in
  // progress, so a stop that run asks of its own worker does not count.
  bool rerunRequested = false;

  // Written under the mutex; read without it by Stopped().
  std::atomic<bool> stopped{true};
  TThreadStopMode pendingStopMode = TThreadStopMode::smTerminate;  // of the last stop

  bool HasThread() const { return worker.joinable() || createPending || (pool != nullptr && running); }
  bool OnCurrentWorker() const {
    return workerId != std::thread::id() && workerId == std::this_thread::get_id();
  }
  bool OnReleasedWorker() const { return releasing && releasingId == std::this_thread::get_id(); }
  // A thread may wait for the worker unless it is that worker.
  bool MayWait() const { return !OnCurrentWorker() && !OnReleasedWorker(); }

  void RequestStop(TThreadStopMode mode) {
    stopped = true;
    pendingStopMode = mode;
    rerunRequested = false;
    changed.notify_all();
  }
  // A stop the run handler asks of its own worker yields to a Start made
  // after that run began: the run may have read its inputs before the
  // change that Start announces.
  bool StopYieldsToStart() const { return rerunRequested && OnCurrentWorker(); }
};

// The worker loop, with the state's lock held on entry and on return: the
// run handler again and again while started, the stopped handler on a stop
// in suspend mode. It ends when released (`release`, or the component
// gone), on a stop in terminate mode, and, when it does not `park`, on a
// stop in suspend mode once the stopped handler has returned (a pool's
// thread then serves other components; a Start asks the pool again).
void RunWorkerLoop(std::unique_lock<std::mutex>& lock, const std::stop_token& release, TThreadWorkerState& s,
                   bool park);

// Runs `call` on the thread that makes the components' workers, after the
// jobs posted before it: a thread that wakes workers this way never hands
// its processor to one it wakes. `call` must not wait.
void RunOnStarter(std::function<void()> call);

}  // namespace lumira
