#include "platform/ui_queue.h"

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
