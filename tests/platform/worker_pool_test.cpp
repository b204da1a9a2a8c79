// Components on a worker pool: no more running at once than the pool has
// threads, in the order they were started; a queued one withdrawn by its own
// stop; a closed pool lending no thread until its last Open.

#include "platform/worker_pool.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace lumira {
namespace {

using namespace std::chrono_literals;

// Run handlers that wait until the test lets them go, and what they saw.
class TRuns {
public:
  // The handler of component `id`: one run per start, held until Release.
  TThreadComponent::THandler Handler(int id) {
    return [this, id](TThreadComponent& sender) {
      {
        std::unique_lock lock(mutex_);
        order_.push_back(id);
        threads_.insert(std::this_thread::get_id());
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        names_.insert(name);
        nices_.insert(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())));
        most_ = std::max(most_, ++running_);
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
        --running_;
      }
      sender.Stop();
    };
  }
  void Release() {
    const std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  // Waits (a guard against a hang only) until `count` runs have begun.
  bool Begun(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 20s, [&] { return order_.size() >= count; });
  }
  std::vector<int> Order() const {
    const std::lock_guard lock(mutex_);
    return order_;
  }
  int Most() const {
    const std::lock_guard lock(mutex_);
    return most_;
  }
  std::size_t Threads() const {
    const std::lock_guard lock(mutex_);
    return threads_.size();
  }
  std::set<std::string> Names() const {
    const std::lock_guard lock(mutex_);
    return names_;
  }
  std::set<int> Nices() const {
    const std::lock_guard lock(mutex_);
    return nices_;
  }

private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<int> order_;
  std::set<std::thread::id> threads_;
  std::set<std::string> names_;
  std::set<int> nices_;
  int running_ = 0;
  int most_ = 0;
  bool released_ = false;
};

// Suspend-mode components on `pool`, as the calculation's map threads.
std::vector<std::unique_ptr<TThreadComponent>> Components(TWorkerPool& pool, TRuns& runs, int count) {
  std::vector<std::unique_ptr<TThreadComponent>> components;
  for (int i = 0; i < count; ++i) {
    auto c = std::make_unique<TThreadComponent>();
    c->SetStopMode(TThreadStopMode::smSuspend);
    c->SetPool(&pool);
    c->SetOnRun(runs.Handler(i));
    components.push_back(std::move(c));
  }
  return components;
}

void WaitQuiet(const std::vector<std::unique_ptr<TThreadComponent>>& components) {
  for (const auto& c : components) c->StopAndWait();
}

TEST(WorkerPool, RunsNoMoreComponentsAtOnceThanItHasThreadsInTheOrderTheyWereStarted) {
  const int callerNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  TWorkerPool pool(2, "CabinetMapThread", TThreadPriority::tpLowest);
  TRuns runs;
  const auto components = Components(pool, runs, 6);
  for (const auto& c : components) c->Start();
  ASSERT_TRUE(runs.Begun(2));
  EXPECT_EQ(pool.Holders().size(), 2u);
  EXPECT_EQ(pool.Queued(), 4);
  for (const auto& c : components) {
    EXPECT_TRUE(c->HasWorker());  // running or waiting for a thread
    EXPECT_FALSE(c->Stopped());
  }
  runs.Release();
  ASSERT_TRUE(runs.Begun(6));
  WaitQuiet(components);
  const std::vector<int> order = runs.Order();
  ASSERT_EQ(order.size(), 6u);
  // The first two started got the threads; the others each once (two at a
  // time, so which of a pair begins first is the processors' choice).
  EXPECT_EQ(std::set<int>(order.begin(), order.begin() + 2), (std::set<int>{0, 1}));
  EXPECT_EQ(std::set<int>(order.begin() + 2, order.end()), (std::set<int>{2, 3, 4, 5}));
  EXPECT_EQ(runs.Most(), 2);
  EXPECT_EQ(runs.Threads(), 2u);
  EXPECT_EQ(runs.Names(), (std::set<std::string>{"CabinetMapThrea"}));  // 15 bytes
  EXPECT_EQ(runs.Nices(), (std::set<int>{std::min(19, callerNice + 10)}));
  EXPECT_EQ(pool.Queued(), 0);
  EXPECT_TRUE(pool.Holders().empty());
  for (const auto& c : components) EXPECT_FALSE(c->HasWorker());
}

// A component waiting for a thread has run nothing: its own stop, a
// termination or its destruction withdraws it at once, and no handler of it
// ever runs; the pool goes on with the others.
TEST(WorkerPool, AQueuedComponentIsWithdrawnAtOnceWithoutAnyHandler) {
  enum class TEnd { Stop, StopAndWait, Terminate, Destroy };
  for (const TEnd end : {TEnd::Stop, TEnd::StopAndWait, TEnd::Terminate, TEnd::Destroy}) {
    SCOPED_TRACE(static_cast<int>(end));
    TWorkerPool pool(1, "TestPool", TThreadPriority::tpNormal);
    TRuns runs;
    auto components = Components(pool, runs, 3);
    std::atomic<int> withdrawnHandlers{0};
    components[1]->SetOnRun([&](TThreadComponent&) { ++withdrawnHandlers; });
    components[1]->SetOnStopped([&](TThreadComponent&) { ++withdrawnHandlers; });
    components[0]->Start();
    ASSERT_TRUE(runs.Begun(1));
    components[1]->Start();
    components[2]->Start();
    EXPECT_EQ(pool.Queued(), 2);
    switch (end) {
      case TEnd::Stop: components[1]->Stop(); break;
      case TEnd::StopAndWait: components[1]->StopAndWait(); break;  // returns at once
      case TEnd::Terminate: components[1]->Terminate(); break;
      case TEnd::Destroy: components[1].reset(); break;
    }
    EXPECT_EQ(pool.Queued(), 1);
    if (components[1]) {
      EXPECT_TRUE(components[1]->Stopped());
      EXPECT_FALSE(components[1]->HasWorker());
    }
    runs.Release();
    ASSERT_TRUE(runs.Begun(2));
    components.erase(components.begin() + 1);
    WaitQuiet(components);
    EXPECT_EQ(runs.Order(), (std::vector<int>{0, 2}));
    EXPECT_EQ(withdrawnHandlers.load(), 0);
  }
}

// Closes nest; the component running when the pool closes goes on (a
// holder), the started ones wait until the last Open.
TEST(WorkerPool, AClosedPoolLendsNoThreadUntilItsLastOpen) {
  TWorkerPool pool(2, "TestPool", TThreadPriority::tpNormal);
  TRuns runs;
  const auto components = Components(pool, runs, 3);
  components[0]->Start();
  ASSERT_TRUE(runs.Begun(1));
  pool.Close();
  pool.Close();
  const std::vector<std::thread::id> holders = pool.Holders();
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(holders.front(), components[0]->WorkerId());
  std::atomic<bool> allOpen{false};
  std::atomic<int> earlyRuns{0};
  components[1]->SetOnRun([&](TThreadComponent& sender) {
    if (!allOpen) ++earlyRuns;
    sender.Stop();
  });
  components[1]->Start();
  components[2]->Start();
  pool.Open();
  // A thread is idle all along: only the closed pool keeps them waiting.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(pool.Queued(), 2);
  allOpen = true;
  pool.Open();
  runs.Release();
  ASSERT_TRUE(runs.Begun(2));
  WaitQuiet(components);
  EXPECT_EQ(earlyRuns.load(), 0);
  EXPECT_EQ(runs.Order(), (std::vector<int>{0, 2}));
}

// Starts made while the pool is closed wake none of its idle threads; its
// last Open wakes them once for them all.
TEST(WorkerPool, StartsWhileClosedWakeThePoolOnceAtItsOpen) {
  constexpr int kStarted = 50;
  TWorkerPool pool(2, "TestPool", TThreadPriority::tpNormal);
  TRuns runs;
  const auto components = Components(pool, runs, kStarted + 2);
  runs.Release();
  // Both threads run once, then wait idle for more (given the time to get
  // there: the figures hold either way, idle threads are what a wake is for).
  components[0]->Start();
  components[1]->Start();
  ASSERT_TRUE(runs.Begun(2));
  WaitQuiet(components);
  std::this_thread::sleep_for(20ms);
  const std::uint64_t posts = pool.Posts(), wakes = pool.Wakes();
  {
    const TWorkerPool::TClosed closed(pool);
    for (int i = 2; i < kStarted + 2; ++i) components[static_cast<std::size_t>(i)]->Start();
    EXPECT_EQ(pool.Wakes(), wakes);
    EXPECT_EQ(pool.Posts() - posts, static_cast<std::uint64_t>(kStarted));
  }
  EXPECT_LE(pool.Wakes() - wakes, 1u);
  ASSERT_TRUE(runs.Begun(kStarted + 2));
  WaitQuiet(components);
}

}  // namespace
}  // namespace lumira
