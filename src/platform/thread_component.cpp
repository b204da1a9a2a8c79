#include "platform/thread_component.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/logger.h"
#include "platform/thread_worker_state.h"
#include "platform/worker_pool.h"

namespace lumira {

namespace {

void ApplyThreadName(pthread_t thread, const std::string& name) {
  // The kernel keeps 15 bytes plus the terminator; longer names are refused.
  const std::string shortName = name.substr(0, 15);
  pthread_setname_np(thread, shortName.c_str());  // cosmetic: failure is harmless
}


// Calls one handler outside the lock. Returns false when it threw.
bool CallHandler(std::unique_lock<std::mutex>& lock, TThreadWorkerState& s,
                 const TThreadComponent::THandler& handler) {
  TThreadComponent::THandler call = handler;  // the owner may replace it meanwhile
  TThreadComponent& sender = *s.sender;
  lock.unlock();
  bool ok = true;
  std::string failure;
  try {
    call(sender);
  } catch (const std::exception& e) {
    ok = false;
    failure = e.what();
  } catch (...) {
    ok = false;
  }
  lock.lock();
  s.changed.notify_all();
  if (!ok) Logger::Log("Thread " + s.name + ": handler failed: " + failure);
  return ok;
}

bool Released(const std::stop_token& release, const TThreadWorkerState& s) {
  return release.stop_requested() || s.sender == nullptr;
}

// Suspend mode: the stopped handler, then wait for Start. False when the
// loop ends instead of waiting (`park` clear).
bool Suspend(std::unique_lock<std::mutex>& lock, const std::stop_token& release, TThreadWorkerState& s,
             bool park) {
  if (s.onStopped) CallHandler(lock, s, s.onStopped);
  // Restarted, terminated or released while the handler ran.
  if (!s.stopped || s.pendingStopMode == TThreadStopMode::smTerminate || Released(release, s)) {
    return true;
  }
  if (!park) return false;
  s.parked = true;
  s.changed.notify_all();
  s.changed.wait(lock, release, [&s] { return !s.stopped || s.sender == nullptr; });
  s.parked = false;
  return true;
}

void WorkerLoop(std::unique_lock<std::mutex>& lock, const std::stop_token& release, TThreadWorkerState& s,
                bool park) {
  while (!Released(release, s)) {
    if (s.stopped) {
      if (s.pendingStopMode == TThreadStopMode::smTerminate) break;
      if (!Suspend(lock, release, s, park)) break;
      continue;
    }
    if (!s.onRun) {
      // Nothing to run: wait instead of spinning.
      s.changed.wait(lock, release, [&s] { return s.onRun || s.stopped || s.sender == nullptr; });
      continue;
    }
    s.inRun = true;
    s.rerunRequested = false;  // Starts made so far are served by this run
    const bool ok = CallHandler(lock, s, s.onRun);
    s.inRun = false;
    if (!ok && !s.stopped) s.RequestStop(s.stopMode);
  }
  s.running = false;
  s.changed.notify_all();
}

void WorkerMain(std::stop_token release, std::shared_ptr<TThreadWorkerState> state) {
  TThreadWorkerState& s = *state;
  std::unique_lock lock(s.mutex);
  NameCallingThread(s.name);
  LowerCallingThreadPriority(s.priority);
  WorkerLoop(lock, release, s, true);
}

// Joins the current worker; the lock is released meanwhile so that the
// worker can finish its handler and leave.
void ReleaseWorker(std::unique_lock<std::mutex>& lock, TThreadWorkerState& s) {
  std::jthread old = std::move(s.worker);
  s.releasingId = s.workerId;
  s.workerId = {};
  s.releasing = true;
  old.request_stop();
  s.changed.notify_all();
  lock.unlock();
  old.join();
  lock.lock();
  s.releasing = false;
  s.releasingId = {};
  s.changed.notify_all();
}

// Makes the workers that Start asks for and wakes the parked ones, so that
// a Start costs its caller (the interface thread, which starts a render's
// many cabinet threads at once) neither a thread creation nor a wake-up
// that could hand the processor to the woken worker. What a Start means
// (stopped or not) is decided at once under the component's mutex; the
// starter only carries it out, so stops keep their order with starts.
class TWorkerStarter {
public:
  enum class TJob : std::uint8_t { Create, Wake, Call };

  TWorkerStarter() : thread_([this] { Main(); }) {}
  ~TWorkerStarter() {
    {
      std::lock_guard lock(mutex_);
      ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  TWorkerStarter(const TWorkerStarter&) = delete;
  TWorkerStarter& operator=(const TWorkerStarter&) = delete;

  void Post(std::shared_ptr<TThreadWorkerState> state, TJob job) { Add({std::move(state), job, {}}); }
  void Post(std::function<void()> call) { Add({nullptr, TJob::Call, std::move(call)}); }

private:
  struct TEntry {
    std::shared_ptr<TThreadWorkerState> State;
    TJob Job;
    std::function<void()> Call;
  };

  void Add(TEntry entry) {
    bool wasIdle = false;
    {
      std::lock_guard lock(mutex_);
      wasIdle = jobs_.empty();
      jobs_.push_back(std::move(entry));
    }
    // A busy starter takes the job after the ones before it.
    if (wasIdle) changed_.notify_one();
  }

  void Main() {
    NameCallingThread("WorkerStarter");
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
      // At the end of the process: a worker not made yet is never made (its
      // component withdraws the request when it goes).
      if (ending_) return;
      TEntry entry = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      Carry(entry);
      entry = {};  // a state may be the last reference to a component's handlers
      lock.lock();
    }
  }

  static void Carry(const TEntry& entry) {
    if (entry.Job == TJob::Call) {
      entry.Call();
      return;
    }
    TThreadWorkerState& s = *entry.State;
    std::lock_guard lock(s.mutex);
    if (entry.Job == TJob::Wake) {
      s.changed.notify_all();
      return;
    }
    if (!s.createPending) return;  // withdrawn by a stop meanwhile
    s.createPending = false;
    try {
      s.running = true;
      s.parked = false;
      s.worker = std::jthread(WorkerMain, entry.State);
      s.workerId = s.worker.get_id();
    } catch (const std::system_error& e) {
      // No room for another thread: the calculation it was for stays undone.
      s.running = false;
      s.stopped = true;
      Logger::Log("Thread " + s.name + ": could not be started: " + e.what());
    }
    s.changed.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<TEntry> jobs_;
  bool ending_ = false;
  std::thread thread_;  // last: started once the rest is in place
};

TWorkerStarter& Starter() {
  static TWorkerStarter starter;
  return starter;
}

// A stop withdraws a worker that Start asked for and the starter has not
// made yet: no handler has run, so it is quiet already.
bool WithdrawPendingWorker(TThreadWorkerState& s) {
  if (!s.createPending) return false;
  s.createPending = false;
  if (s.pool != nullptr) s.pool->Withdrawn();
  s.changed.notify_all();
  return true;
}

// Waits until the loop has handed the pool's thread back (or a Start by
// another thread keeps it running).
void WaitForLoan(std::unique_lock<std::mutex>& lock, TThreadWorkerState& s, bool untilRestarted) {
  s.changed.wait(lock, [&s, untilRestarted] { return !s.running || (untilRestarted && !s.stopped); });
}

}  // namespace

void RunWorkerLoop(std::unique_lock<std::mutex>& lock, const std::stop_token& release, TThreadWorkerState& s,
                   bool park) {
  WorkerLoop(lock, release, s, park);
}

void RunOnStarter(std::function<void()> call) { Starter().Post(std::move(call)); }

// Raising is never attempted: it needs privileges and could fail. The level
// is the process's own plus the step, whatever the calling thread inherited
// from the thread that made it.
void NameCallingThread(const std::string& name) { ApplyThreadName(pthread_self(), name); }

void LowerCallingThreadPriority(TThreadPriority priority) {
  int niceIncrement = 0;
  switch (priority) {
    case TThreadPriority::tpIdle: {
      const sched_param param{};
      if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) == 0) return;
      niceIncrement = 19;
      break;
    }
    case TThreadPriority::tpLowest:
      niceIncrement = 10;
      break;
    case TThreadPriority::tpLower:
      niceIncrement = 5;
      break;
    default:
      return;
  }
  // On Linux a thread id given to setpriority affects that thread alone;
  // the process id names the main thread.
  errno = 0;
  const int base = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
  if (errno != 0) return;
  const auto tid = static_cast<id_t>(gettid());
  const int current = getpriority(PRIO_PROCESS, tid);
  if (errno != 0) return;
  const int wanted = std::min(19, base + niceIncrement);
  if (wanted > current) setpriority(PRIO_PROCESS, tid, wanted);
}

TThreadComponent::TThreadComponent(std::string name)
    : state_(std::make_shared<TThreadWorkerState>()) {
  state_->name = std::move(name);
  state_->sender = this;
  // Made with the first component, by the thread that owns it: the workers
  // it makes take its priority, not that of a lowered worker that happened
  // to start another component first.
  Starter();
}

TThreadComponent::~TThreadComponent() {
  TThreadWorkerState& s = *state_;
  std::unique_lock lock(s.mutex);
  s.sender = nullptr;  // the worker calls no handler from now on
  s.RequestStop(TThreadStopMode::smTerminate);
  if (s.OnCurrentWorker()) {
    // Released from its own run handler: the worker cannot join itself. It
    // holds the shared state, returns from the handler and ends at once.
    if (s.worker.joinable()) {
      s.worker.request_stop();
      s.worker.detach();
    }
    return;
  }
  s.changed.wait(lock, [&s] { return !s.releasing; });
  WithdrawPendingWorker(s);
  if (s.pool != nullptr) {
    WaitForLoan(lock, s, false);
    return;
  }
  if (s.worker.joinable()) ReleaseWorker(lock, s);
}

void TThreadComponent::Start() {
  TThreadWorkerState& s = *state_;
  std::unique_lock lock(s.mutex);
  if (s.OnReleasedWorker()) return;  // being released: its successor is someone else's
  if (s.MayWait()) s.changed.wait(lock, [&s] { return !s.releasing; });
  if (s.createPending) {
    s.stopped = false;  // the worker on its way runs
    return;
  }
  if (s.pool != nullptr) {
    StartPooled(s);
    return;
  }
  if (s.worker.joinable()) {
    if (s.inRun && !s.OnCurrentWorker() && s.stopMode == TThreadStopMode::smSuspend) s.rerunRequested = true;
    if (!s.stopped) return;
    const bool ended = s.pendingStopMode == TThreadStopMode::smTerminate;
    if (!ended || s.OnCurrentWorker()) {
      // Resume; from its own thread a worker in terminate mode simply carries
      // on, which calls the run handler again just as a new worker would. A
      // parked worker is woken by the starter; any other one looks at the
      // flag before it waits.
      s.stopped = false;
      if (s.parked) Starter().Post(state_, TWorkerStarter::TJob::Wake);
      return;
    }
    ReleaseWorker(lock, s);
  }
  s.stopped = false;
  s.createPending = true;
  Starter().Post(state_, TWorkerStarter::TJob::Create);
}

// A pool's thread runs the loop now: it sees the start before it could
// hand the thread back (it does so under the lock). Otherwise the pool is
// asked for a thread.
void TThreadComponent::StartPooled(TThreadWorkerState& s) {
  if (s.running) {
    if (s.inRun && !s.OnCurrentWorker() && s.stopMode == TThreadStopMode::smSuspend) s.rerunRequested = true;
    s.stopped = false;
    return;
  }
  s.stopped = false;
  s.createPending = true;
  s.pool->Post(state_, ++s.ticket);
}

void TThreadComponent::Stop() {
  TThreadWorkerState& s = *state_;
  std::lock_guard lock(s.mutex);
  if (!s.stopped && !s.StopYieldsToStart()) s.RequestStop(s.stopMode);
  WithdrawPendingWorker(s);
}

bool TThreadComponent::Stopped() const { return state_->stopped.load(); }

void TThreadComponent::StopAndWait() {
  TThreadWorkerState& s = *state_;
  std::unique_lock lock(s.mutex);
  if (!s.stopped && !s.StopYieldsToStart()) s.RequestStop(s.stopMode);
  if (!s.MayWait()) return;
  s.changed.wait(lock, [&s] { return !s.releasing; });
  WithdrawPendingWorker(s);
  if (s.pool != nullptr) {
    WaitForLoan(lock, s, true);
    return;
  }
  if (!s.worker.joinable()) return;
  if (s.pendingStopMode == TThreadStopMode::smTerminate) {
    ReleaseWorker(lock, s);
    return;
  }
  s.changed.wait(lock, [&s] {
    return s.parked || !s.stopped || !s.running || !s.worker.joinable();
  });
}

void TThreadComponent::Terminate() {
  TThreadWorkerState& s = *state_;
  std::unique_lock lock(s.mutex);
  s.RequestStop(TThreadStopMode::smTerminate);
  WithdrawPendingWorker(s);
  if (!s.MayWait()) return;
  s.changed.wait(lock, [&s] { return !s.releasing; });
  if (s.pool != nullptr) {
    WaitForLoan(lock, s, false);
    return;
  }
  if (s.worker.joinable()) ReleaseWorker(lock, s);
}

void TThreadComponent::SetPool(TWorkerPool* pool) {
  std::lock_guard lock(state_->mutex);
  state_->pool = pool;
}

bool TThreadComponent::HasWorker() const {
  std::lock_guard lock(state_->mutex);
  return state_->HasThread();
}

bool TThreadComponent::InWorkerThread() const {
  std::lock_guard lock(state_->mutex);
  return state_->OnCurrentWorker() || state_->OnReleasedWorker();
}

std::thread::id TThreadComponent::WorkerId() const {
  std::lock_guard lock(state_->mutex);
  return state_->workerId;
}

bool TThreadComponent::Loop() const {
  std::lock_guard lock(state_->mutex);
  return state_->loop;
}

void TThreadComponent::SetLoop(bool value) {
  std::lock_guard lock(state_->mutex);
  state_->loop = value;
}

TThreadStopMode TThreadComponent::StopMode() const {
  std::lock_guard lock(state_->mutex);
  return state_->stopMode;
}

void TThreadComponent::SetStopMode(TThreadStopMode value) {
  std::lock_guard lock(state_->mutex);
  state_->stopMode = value;
}

TThreadPriority TThreadComponent::Priority() const {
  std::lock_guard lock(state_->mutex);
  return state_->priority;
}

void TThreadComponent::SetPriority(TThreadPriority value) {
  std::lock_guard lock(state_->mutex);
  state_->priority = value;
}

std::string TThreadComponent::Name() const {
  std::lock_guard lock(state_->mutex);
  return state_->name;
}

void TThreadComponent::SetName(std::string value) {
  TThreadWorkerState& s = *state_;
  std::lock_guard lock(s.mutex);
  if (value == s.name) return;
  s.name = std::move(value);
  if (s.running && s.worker.joinable()) ApplyThreadName(s.worker.native_handle(), s.name);
}

void TThreadComponent::SetOnRun(THandler handler) {
  std::lock_guard lock(state_->mutex);
  state_->onRun = std::move(handler);
  state_->changed.notify_all();
}

void TThreadComponent::SetOnStopped(THandler handler) {
  std::lock_guard lock(state_->mutex);
  state_->onStopped = std::move(handler);
}

}  // namespace lumira
