#include "platform/ui_queue.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless_ui_queue.h"

namespace lumira {

TEST(HeadlessUiQueue, CallsFromManyThreadsRunOnThePumpingThreadInQueueOrder) {
  THeadlessUi ui;
  constexpr int kThreads = 4;
  constexpr int kCalls = 500;
  std::vector<std::vector<int>> seen(kThreads);
  const auto pumpThread = std::this_thread::get_id();
  bool allOnPumpThread = true;
  {
    std::vector<std::jthread> producers;
    for (int t = 0; t < kThreads; ++t) {
      producers.emplace_back([&, t] {
        for (int i = 0; i < kCalls; ++i) {
          UiQueue().Queue([&, t, i] {
            allOnPumpThread = allOnPumpThread && std::this_thread::get_id() == pumpThread;
            seen[t].push_back(i);
          });
        }
      });
    }
  }
  // Nothing runs until the interface thread pumps.
  for (const auto& s : seen) EXPECT_TRUE(s.empty());
  EXPECT_EQ(ui.Queue().PendingCount(), std::size_t{kThreads * kCalls});

  EXPECT_EQ(MessagePump().ProcessMessages(), std::size_t{kThreads * kCalls});
  EXPECT_TRUE(allOnPumpThread);
  for (const auto& s : seen) {
    ASSERT_EQ(s.size(), std::size_t{kCalls});
    for (int i = 0; i < kCalls; ++i) EXPECT_EQ(s[i], i);
  }
  EXPECT_EQ(ui.ProcessMessages(), 0u);
}

// The interface thread pumps (both ways, in turn) while the workers queue,
// so the takes from the inbox race the pushes.
TEST(HeadlessUiQueue, PumpingWhileWorkersQueueKeepsEachWorkersOrder) {
  THeadlessUiQueue queue;
  constexpr int kThreads = 4;
  constexpr int kCalls = 2000;
  std::vector<std::vector<int>> seen(kThreads);
  std::size_t ran = 0;
  {
    std::vector<std::jthread> producers;
    for (int t = 0; t < kThreads; ++t)
      producers.emplace_back([&, t] {
        for (int i = 0; i < kCalls; ++i) queue.Queue([&, t, i] { seen[t].push_back(i); });
      });
    while (ran < std::size_t{kThreads * kCalls}) {
      ran += (ran % 2 == 0) ? queue.ProcessMessages() : std::size_t{queue.ProcessOne()};
    }
  }
  EXPECT_EQ(queue.PendingCount(), 0u);
  for (const auto& s : seen) {
    ASSERT_EQ(s.size(), std::size_t{kCalls});
    for (int i = 0; i < kCalls; ++i) ASSERT_EQ(s[i], i);
  }
}

TEST(HeadlessUiQueue, CallsQueuedWhilePumpingWaitAndNestedPumpsKeepTheOrder) {
  THeadlessUiQueue queue;
  std::string order;
  queue.Queue([&] {
    order += 'a';
    queue.ProcessMessages();             // runs b and c here, in order
    queue.Queue([&] { order += 'd'; });  // waits for the next pump
    order += 'A';
  });
  queue.Queue([&] { order += 'b'; });
  queue.Queue([&] { order += 'c'; });
  queue.Queue({});  // an empty call is ignored

  EXPECT_EQ(queue.ProcessMessages(), 1u);  // a ran; b and c ran inside it
  EXPECT_EQ(order, "abcA");
  EXPECT_EQ(queue.PendingCount(), 1u);
  queue.ProcessMessages();
  EXPECT_EQ(order, "abcAd");
}

TEST(HeadlessUiQueue, RemoveQueuedDropsOnlyTheCallsOfThatOwner) {
  THeadlessUiQueue queue;
  int released = 0, kept = 0, untagged = 0;
  queue.Queue([&] { ++released; }, &released);
  queue.Queue([&] { ++kept; }, &kept);
  queue.Queue([&] { ++untagged; });
  queue.Queue([&] { ++released; }, &released);

  queue.RemoveQueued(&released);
  queue.RemoveQueued(nullptr);  // matches nothing, not the untagged call
  queue.ProcessMessages();
  EXPECT_EQ(released, 0);
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(untagged, 1);
}

// Runs, removals and calls queued again by owners already removed (a new
// object at a freed address), mixed: the calls that run are exactly those
// a plain list filtered by owner would run, in the same order.
TEST(HeadlessUiQueue, RemovalsAmongRunsKeepEveryOtherCallInOrder) {
  THeadlessUiQueue queue;
  constexpr int kOwners = 5;
  const std::array<char, kOwners> owners{};
  std::vector<std::pair<const void*, int>> model;  // what should still run
  std::vector<int> ran, expected;
  std::mt19937 random(7);
  int next = 0;
  for (int step = 0; step < 400; ++step) {
    const int pick = static_cast<int>(random() % 10);
    const void* owner = pick == 0 ? nullptr : &owners[random() % kOwners];
    if (pick < 6) {
      const int id = next++;
      queue.Queue([&ran, id] { ran.push_back(id); }, owner);
      model.emplace_back(owner, id);
    } else if (pick < 8) {
      if (!model.empty()) {
        expected.push_back(model.front().second);
        model.erase(model.begin());
      }
      queue.ProcessOne();
    } else {
      queue.RemoveQueued(owner);
      if (owner != nullptr) std::erase_if(model, [owner](const auto& call) { return call.first == owner; });
    }
    ASSERT_EQ(queue.PendingCount(), model.size()) << step;
  }
  queue.ProcessMessages();
  for (const auto& call : model) expected.push_back(call.second);
  EXPECT_EQ(ran, expected);
}

// Each worker publishes how many of its calls it has queued; every call
// counted before RemoveQueued must be dropped, whatever the workers queue
// meanwhile, and the other owner's calls all run in order.
TEST(HeadlessUiQueue, RemoveQueuedDropsWhatWasQueuedBeforeItWhileWorkersQueue) {
  THeadlessUiQueue queue;
  constexpr int kThreads = 4;
  constexpr int kCalls = 2000;
  int released = 0, kept = 0;
  std::vector<std::atomic<int>> queued(kThreads);
  std::vector<std::vector<int>> ranReleased(kThreads), ranKept(kThreads);
  std::vector<int> before(kThreads);
  std::vector<std::size_t> ranBefore(kThreads);
  {
    std::vector<std::jthread> producers;
    for (int t = 0; t < kThreads; ++t)
      producers.emplace_back([&, t] {
        for (int i = 0; i < kCalls; ++i) {
          queue.Queue([&, t, i] { ranReleased[t].push_back(i); }, &released);
          queue.Queue([&, t, i] { ranKept[t].push_back(i); }, &kept);
          queued[t].store(i + 1, std::memory_order_release);
        }
      });
    while (queued[0].load(std::memory_order_acquire) < kCalls / 2) queue.ProcessOne();
    for (int t = 0; t < kThreads; ++t) {
      before[t] = queued[t].load(std::memory_order_acquire);
      ranBefore[t] = ranReleased[t].size();
    }
    queue.RemoveQueued(&released);
  }
  queue.ProcessMessages();
  for (int t = 0; t < kThreads; ++t) {
    // Of the released owner's calls, only those queued after the count was
    // read may run after the removal.
    for (std::size_t k = ranBefore[t]; k < ranReleased[t].size(); ++k)
      ASSERT_GE(ranReleased[t][k], before[t]);
    ASSERT_EQ(ranKept[t].size(), std::size_t{kCalls});
    for (int i = 0; i < kCalls; ++i) ASSERT_EQ(ranKept[t][i], i);
  }
}

TEST(HeadlessUiQueue, DestroyingTheQueueFreesTheCallsStillPending) {
  auto token = std::make_shared<int>(0);
  {
    THeadlessUiQueue queue;
    queue.Queue([token] { ++*token; });
    queue.Queue([token] { ++*token; }, &queue);
    EXPECT_EQ(queue.PendingCount(), 2u);  // these now wait in the FIFO
    std::jthread worker([&] { queue.Queue([token] { ++*token; }); });  // this in the inbox
    worker.join();
    EXPECT_EQ(token.use_count(), 4);
  }
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(*token, 0);
}

TEST(HeadlessUiQueue, ScopeInstallsQueueAndPumpThenRestores) {
  TUiQueue* queueBefore = &UiQueue();
  TMessagePump* pumpBefore = &MessagePump();
  {
    THeadlessUi ui;
    EXPECT_EQ(&UiQueue(), &ui.Queue());
    EXPECT_EQ(&MessagePump(), &ui.Queue());
  }
  EXPECT_EQ(&UiQueue(), queueBefore);
  EXPECT_EQ(&MessagePump(), pumpBefore);
}

}  // namespace lumira
