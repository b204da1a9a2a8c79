#include "platform/thread_component.h"

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless_ui_queue.h"
#include "platform/logger.h"
#include "platform/worker_pool.h"

namespace lumira {
namespace {

// What the handlers saw, in order, with waits that never hang a broken test
// for long.
class TTrace {
public:
  void Add(const std::string& event) {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
    changed_.notify_all();
  }
  bool WaitFor(const std::string& event, int count = 1) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20),
                             [&] { return CountLocked(event) >= count; });
  }
  int Count(const std::string& event) const {
    std::lock_guard lock(mutex_);
    return CountLocked(event);
  }
  std::vector<std::string> Events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }

private:
  int CountLocked(const std::string& event) const {
    int n = 0;
    for (const auto& e : events_) n += e == event ? 1 : 0;
    return n;
  }
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
};

// Holds a run handler until the test opens it.
class TGate {
public:
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void Pass() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return open_; });
  }

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

// Counts the distinct worker threads that ran handlers for one test.
class TWorkerCounter {
public:
  void Seen() {
    thread_local const TWorkerCounter* seenBy = nullptr;
    if (seenBy != this) {
      seenBy = this;
      ++count_;
    }
  }
  int Count() const { return count_.load(); }

private:
  std::atomic<int> count_{0};
};

// The two ways a component runs: on a thread of its own, and on a thread
// lent by a pool (of one thread, so that a component sees one worker).
struct TWays {
  TWorkerPool pool{1, "TestPool", TThreadPriority::tpNormal};
  const std::vector<TWorkerPool*> all{nullptr, &pool};
};
const char* WayName(const TWorkerPool* pool) { return pool == nullptr ? "own thread" : "pooled"; }

}  // namespace

TEST(ThreadComponent, SuspendModeRunsOncePerStartAndResumesTheSameWorker) {
  TWays ways;
  for (TWorkerPool* pool : ways.all) {
    SCOPED_TRACE(WayName(pool));
    TThreadComponent thread("MicMeasThread");
    thread.SetStopMode(TThreadStopMode::smSuspend);
    thread.SetPool(pool);
    TTrace trace;
    TWorkerCounter workers;
    thread.SetOnRun([&](TThreadComponent& sender) {
      EXPECT_EQ(&sender, &thread);
      workers.Seen();
      trace.Add("run");
      sender.Stop();  // one run per start, as the calculation threads do
    });
    thread.SetOnStopped([&](TThreadComponent& sender) {
      EXPECT_TRUE(sender.Stopped());
      trace.Add("stopped");
    });

    EXPECT_TRUE(thread.Stopped());  // no worker yet
    EXPECT_FALSE(thread.HasWorker());
    thread.Start();
    ASSERT_TRUE(trace.WaitFor("stopped"));
    thread.StopAndWait();  // already stopped: just makes sure the worker is waiting
    EXPECT_TRUE(thread.Stopped());
    // A pooled component has handed its thread back.
    EXPECT_EQ(thread.HasWorker(), pool == nullptr);

    thread.Start();
    ASSERT_TRUE(trace.WaitFor("stopped", 2));
    thread.StopAndWait();
    EXPECT_EQ(trace.Events(), (std::vector<std::string>{"run", "stopped", "run", "stopped"}));
    EXPECT_EQ(workers.Count(), 1);
  }
}

TEST(ThreadComponent, RunHandlerIsCalledAgainUntilStopped) {
  TWays ways;
  for (TWorkerPool* pool : ways.all)
  for (const auto mode : {TThreadStopMode::smSuspend, TThreadStopMode::smTerminate}) {
    SCOPED_TRACE(WayName(pool));
    TThreadComponent thread;
    thread.SetStopMode(mode);
    thread.SetPool(pool);
    TTrace trace;
    std::atomic<int> runs{0};
    thread.SetOnRun([&](TThreadComponent&) {
      if (++runs == 5) trace.Add("fifth");
    });
    thread.Start();
    thread.Start();  // running and not stopped: nothing happens
    ASSERT_TRUE(trace.WaitFor("fifth"));
    thread.StopAndWait();
    const int afterStop = runs.load();
    EXPECT_GE(afterStop, 5);
    std::this_thread::yield();
    EXPECT_EQ(runs.load(), afterStop);
    EXPECT_EQ(thread.HasWorker(), mode == TThreadStopMode::smSuspend && pool == nullptr);
  }
}

TEST(ThreadComponent, StopDuringARunIsVisibleAtOnceAndTakesEffectWhenTheRunReturns) {
  TWays ways;
  for (TWorkerPool* pool : ways.all) {
    SCOPED_TRACE(WayName(pool));
    TThreadComponent thread;
    thread.SetStopMode(TThreadStopMode::smSuspend);
    thread.SetPool(pool);
    TTrace trace;
    TGate gate;
    thread.SetOnRun([&](TThreadComponent&) {
      trace.Add("run");
      gate.Pass();
      trace.Add("run returns");
    });
    thread.SetOnStopped([&](TThreadComponent&) { trace.Add("stopped"); });

    thread.Start();
    ASSERT_TRUE(trace.WaitFor("run"));
    thread.Stop();
    EXPECT_TRUE(thread.Stopped());  // does not wait for the run in progress
    EXPECT_EQ(trace.Count("stopped"), 0);

    std::jthread opener([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      gate.Open();
    });
    thread.StopAndWait();  // returns once the run and the stopped handler are done
    EXPECT_EQ(trace.Events(), (std::vector<std::string>{"run", "run returns", "stopped"}));
  }
}

// A run that stops its own worker must not swallow a Start made while it
// ran: in suspend mode that Start asks for one more run (the owner changed
// what the run reads, and the run may have looked before the change). A
// Stop from the owner afterwards cancels it; in terminate mode a worker is
// one job and a Start during it adds nothing.
TEST(ThreadComponent, StartDuringARunThatStopsItselfRunsOnceMoreInSuspendMode) {
  enum class TOwner { Start, StopThenStart, StartThenStop };
  struct TCase {
    TThreadStopMode mode;
    TOwner owner;
    int runs;
  };
  const TCase cases[] = {
      {TThreadStopMode::smSuspend, TOwner::Start, 2},
      {TThreadStopMode::smSuspend, TOwner::StopThenStart, 2},
      {TThreadStopMode::smSuspend, TOwner::StartThenStop, 1},
      {TThreadStopMode::smTerminate, TOwner::Start, 1},
  };
  TWays ways;
  for (TWorkerPool* pool : ways.all)
  for (const TCase& c : cases) {
    SCOPED_TRACE(WayName(pool));
    TThreadComponent thread;
    thread.SetStopMode(c.mode);
    thread.SetPool(pool);
    TTrace trace;
    TGate gate;
    std::atomic<int> runs{0};
    thread.SetOnRun([&](TThreadComponent& sender) {
      if (++runs == 1) {
        trace.Add("first run");
        gate.Pass();
      }
      sender.Stop();  // done with what it saw
    });
    thread.Start();
    ASSERT_TRUE(trace.WaitFor("first run"));
    if (c.owner == TOwner::StopThenStart) thread.Stop();
    thread.Start();
    if (c.owner == TOwner::StartThenStop) thread.Stop();
    gate.Open();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!thread.Stopped() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    thread.StopAndWait();
    EXPECT_EQ(runs.load(), c.runs) << "case " << (&c - cases);
  }
}

TEST(ThreadComponent, TerminateModeEndsWithoutStoppedHandlerAndStartMakesANewWorker) {
  TThreadComponent thread("SumAllMapsThread");
  TTrace trace;
  TGate gate;
  TWorkerCounter workers;
  std::atomic<int> runs{0};
  thread.SetOnRun([&](TThreadComponent& sender) {
    workers.Seen();
    if (++runs == 1) {
      trace.Add("first run");
      gate.Pass();
      trace.Add("first run returns");
      return;
    }
    trace.Add("later run");
    sender.Stop();
  });
  thread.SetOnStopped([&](TThreadComponent&) { trace.Add("stopped"); });
  EXPECT_EQ(thread.StopMode(), TThreadStopMode::smTerminate);

  thread.Start();
  ASSERT_TRUE(trace.WaitFor("first run"));
  thread.Stop();
  EXPECT_TRUE(thread.Stopped());

  std::jthread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    gate.Open();
  });
  // Releases the stopped worker first, which waits for its run to return.
  thread.Start();
  EXPECT_EQ(trace.Count("first run returns"), 1);
  ASSERT_TRUE(trace.WaitFor("later run"));
  thread.StopAndWait();
  EXPECT_FALSE(thread.HasWorker());
  EXPECT_EQ(trace.Count("stopped"), 0);
  EXPECT_EQ(runs.load(), 2);
  EXPECT_EQ(workers.Count(), 2);
}

TEST(ThreadComponent, ControlFromItsOwnRunHandlerDoesNotDeadlock) {
  TWays ways;
  for (TWorkerPool* pool : ways.all) {
    SCOPED_TRACE(WayName(pool));
    TThreadComponent thread;
    thread.SetPool(pool);
    TTrace trace;
    std::atomic<int> runs{0};
    thread.SetOnRun([&](TThreadComponent& sender) {
      const int n = ++runs;
      if (n == 1) {
        // Stop then Start again in terminate mode: the worker carries on.
        sender.Stop();
        sender.Start();
        EXPECT_FALSE(sender.Stopped());
        sender.StopAndWait();  // cannot wait for itself: only stops
        sender.Start();
      } else if (n == 2) {
        EXPECT_TRUE(sender.InWorkerThread());
        sender.Terminate();  // ends once this run returns
        trace.Add("terminated");
      }
    });
    thread.Start();
    ASSERT_TRUE(trace.WaitFor("terminated"));
    thread.StopAndWait();
    EXPECT_EQ(runs.load(), 2);
    EXPECT_FALSE(thread.HasWorker());
    EXPECT_FALSE(thread.InWorkerThread());
  }
}

TEST(ThreadComponent, DestructionJoinsARunningOrWaitingWorker) {
  TWays ways;
  for (TWorkerPool* pool : ways.all)
  for (const bool parked : {false, true}) {
    SCOPED_TRACE(WayName(pool));
    auto data = std::make_unique<std::vector<int>>(1000, 1);
    std::atomic<bool> inRun{false};
    TTrace trace;
    {
      TThreadComponent thread;
      thread.SetStopMode(TThreadStopMode::smSuspend);
      thread.SetPool(pool);
      thread.SetOnRun([&](TThreadComponent& sender) {
        inRun = true;
        long sum = 0;
        for (int v : *data) sum += v;  // reads what the owner frees afterwards
        trace.Add(sum == 1000 ? "run" : "bad");
        if (parked) sender.Stop();
        inRun = false;
      });
      thread.Start();
      ASSERT_TRUE(trace.WaitFor("run", 3 - (parked ? 2 : 0)));
    }
    EXPECT_FALSE(inRun.load());
    data.reset();  // a worker that outlived its component would read freed memory
    EXPECT_EQ(trace.Count("bad"), 0);
  }
}

TEST(ThreadComponent, ReleasedFromItsOwnRunHandler) {
  TWays ways;
  for (TWorkerPool* pool : ways.all) {
    SCOPED_TRACE(WayName(pool));
    auto thread = std::make_unique<TThreadComponent>();
    thread->SetPool(pool);
    TTrace trace;
    std::atomic<int> runs{0};
    thread->SetOnRun([&](TThreadComponent&) {
      ++runs;
      thread.reset();  // the worker must not touch the component afterwards
      trace.Add("released");
    });
    thread->Start();
    ASSERT_TRUE(trace.WaitFor("released"));
    EXPECT_EQ(runs.load(), 1);
  }
}

TEST(ThreadComponent, ThrowingRunHandlerIsLoggedAndStopsTheWorker) {
  TWays ways;
  for (TWorkerPool* pool : ways.all) {
    SCOPED_TRACE(WayName(pool));
    LogCapture log;
    TThreadComponent thread("Thrower");
    thread.SetStopMode(TThreadStopMode::smSuspend);
    thread.SetPool(pool);
    TTrace trace;
    std::atomic<int> runs{0};
    thread.SetOnRun([&](TThreadComponent&) {
      ++runs;
      throw std::runtime_error("bad map");
    });
    thread.SetOnStopped([&](TThreadComponent&) { trace.Add("stopped"); });
    thread.Start();
    ASSERT_TRUE(trace.WaitFor("stopped"));
    thread.StopAndWait();
    EXPECT_TRUE(thread.Stopped());
    EXPECT_EQ(runs.load(), 1);
    EXPECT_TRUE(log.Contains("Thrower: handler failed: bad map"));
  }
}

TEST(ThreadComponent, WithoutRunHandlerTheWorkerWaitsForOne) {
  TThreadComponent thread;
  TTrace trace;
  thread.Start();
  EXPECT_FALSE(thread.Stopped());
  thread.SetOnRun([&](TThreadComponent& sender) {
    trace.Add("run");
    sender.Stop();
  });
  ASSERT_TRUE(trace.WaitFor("run"));
  thread.StopAndWait();
  EXPECT_EQ(trace.Count("run"), 1);
}

TEST(ThreadComponent, WorkerCarriesTheNameAndLowestPriority) {
  TThreadComponent thread("CabinetMapThread");
  thread.SetPriority(TThreadPriority::tpLowest);
  thread.SetStopMode(TThreadStopMode::smSuspend);
  const int callerNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  char name[32] = {};
  int workerNice = 0;
  TTrace trace;
  thread.SetOnRun([&](TThreadComponent& sender) {
    pthread_getname_np(pthread_self(), name, sizeof name);
    workerNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    sender.Stop();
    trace.Add("run");
  });
  thread.Start();
  ASSERT_TRUE(trace.WaitFor("run"));
  thread.StopAndWait();
  EXPECT_EQ(std::string(name), "CabinetMapThrea");  // 15 bytes
  EXPECT_EQ(thread.Name(), "CabinetMapThread");
  EXPECT_EQ(workerNice, std::min(19, callerNice + 10));
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), callerNice);
}

// A Start costs its caller no thread creation: the worker is made by
// another thread. A new thread takes its maker's signal mask, so a signal
// blocked on the calling thread alone tells who made the worker.
TEST(ThreadComponent, TheWorkerIsNotMadeByTheThreadThatCallsStart) {
  const auto blockedOnThisThread = [] {
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    return sigismember(&mask, SIGUSR2) == 1;
  };
  std::atomic<bool> blockedInWorker{false};
  TTrace trace;
  TThreadComponent thread;  // the maker exists before the caller blocks the signal
  thread.SetOnRun([&](TThreadComponent& sender) {
    blockedInWorker = blockedOnThisThread();
    sender.Stop();
    trace.Add("run");
  });
  ASSERT_FALSE(blockedOnThisThread());
  sigset_t usr2;
  sigemptyset(&usr2);
  sigaddset(&usr2, SIGUSR2);
  pthread_sigmask(SIG_BLOCK, &usr2, nullptr);
  thread.Start();
  pthread_sigmask(SIG_UNBLOCK, &usr2, nullptr);
  ASSERT_TRUE(trace.WaitFor("run"));
  thread.StopAndWait();
  EXPECT_FALSE(blockedInWorker.load());
}

TEST(ThreadComponent, StopAndPumpUntilStoppedRunsQueuedStepsOnTheInterfaceThread) {
  THeadlessUi ui;
  TThreadComponent thread;
  std::atomic<int> runs{0};
  std::vector<int> received;  // touched on the interface thread only
  thread.SetOnRun([&](TThreadComponent& sender) {
    const int n = ++runs;
    UiQueue().Queue([&received, n] { received.push_back(n); });
    if (n == 3) sender.Stop();
  });
  thread.Start();
  // Waits the way the interface thread does: pump until the worker stops.
  while (!thread.Stopped()) ui.ProcessMessages();
  thread.StopAndWait();
  ui.ProcessMessages();
  EXPECT_EQ(received, (std::vector<int>{1, 2, 3}));
}

}  // namespace lumira
