/*
 * Tests that TQtUiQueue runs queued calls on the interface thread, in the order each thread queued
 * them. The calls run either when ProcessMessages is called or, with no explicit call, from the Qt
 * event loop. Some tests queue from worker threads and race the interface thread as it drains the
 * queue. Others check that a destroyed queue runs nothing, that a high-priority event posted by
 * one call runs before the next call, that RemoveQueued drops one owner's calls, and that a nested
 * ProcessMessages keeps the order.
 */
#include "qtplatform/qt_ui_queue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "support_qt/qt_test_environment.h"

namespace lumira {
namespace {

TEST(QtUiQueue, CallsFromManyThreadsRunOnTheGuiThreadInTheirOrder) {
  TQtUiQueue queue;
  constexpr int kThreads = 4;
  constexpr int kCalls = 250;
  std::vector<std::vector<int>> seen(kThreads);
  bool allOnGuiThread = true;
  QThread* gui = QThread::currentThread();
  {
    // Leaving this block destroys the jthreads, which joins them, so all 4 × 250 = 1000 calls are
    // queued before any pumping starts.
    std::vector<std::jthread> workers;
    for (int t = 0; t < kThreads; ++t)
      workers.emplace_back([&, t] {
        for (int i = 0; i < kCalls; ++i)
          queue.Queue([&, t, i] {
            seen[t].push_back(i);
            allOnGuiThread = allOnGuiThread && QThread::currentThread() == gui;
          });
      });
  }
  std::size_t ran = 0;
  // Adds up the count each ProcessMessages returns until all 1000 calls have run.
  ASSERT_TRUE(test::PumpUntil([&] {
    ran += queue.ProcessMessages();
    return ran == kThreads * kCalls;
  }));
  EXPECT_TRUE(allOnGuiThread);
  for (const auto& calls : seen) {
    ASSERT_EQ(calls.size(), std::size_t(kCalls));
    // Calls from different threads may interleave, but each thread's own calls must arrive as 0,
    // 1, …, 249.
    for (int i = 0; i < kCalls; ++i) EXPECT_EQ(calls[std::size_t(i)], i);
  }
}

TEST(QtUiQueue, TheEventLoopRunsQueuedCallsWithoutAnExplicitPump) {
  TQtUiQueue queue;
  QEventLoop loop;
  std::vector<int> order;
  std::jthread worker([&] {
    queue.Queue([&] { order.push_back(1); });
    queue.Queue([&] {
      order.push_back(2);
      loop.quit();
    });
  });
  // This timer ends the loop after 5 seconds, so a call that never runs fails the check instead of
  // hanging the test.
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// Each worker queues a call and waits until it ran before it queues the
// next, so the queue runs empty every time and each wake-up races the
// interface thread's Drain: a lost wake-up leaves a call waiting for good.
TEST(QtUiQueue, NoCallIsLeftWaitingWhenWorkersRaceTheDrain) {
  TQtUiQueue queue;
  QEventLoop loop;
  constexpr int kThreads = 3;
  constexpr int kCalls = 400;
  int ran = 0;  // the interface thread's
  std::mutex mutex;
  std::condition_variable ranOne;
  std::vector<int> ranOf(kThreads, 0);
  std::vector<std::jthread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      for (int i = 1; i <= kCalls; ++i) {
        queue.Queue([&, t] {
          {
            std::lock_guard lock(mutex);
            ++ranOf[t];
          }
          ranOne.notify_all();
          // The last of 3 × 400 = 1200 calls ends the loop.
          if (++ran == kThreads * kCalls) loop.quit();
        });
        std::unique_lock lock(mutex);
        // On a timeout the worker stops queuing, so ran stays below 1200 and the check after the
        // loop fails.
        if (!ranOne.wait_for(lock, std::chrono::seconds(5), [&] { return ranOf[t] == i; })) return;
      }
    });
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(ran, kThreads * kCalls);
  // Joins every worker here, while the locals they capture are still alive.
  workers.clear();
}

TEST(QtUiQueue, DestroyingTheQueueWithAWakeUpPostedRunsNothing) {
  bool ran = false;
  {
    TQtUiQueue queue;
    queue.Queue([&] { ran = true; });
  }
  // Delivers any wake-up that is still posted after the queue is gone; the call must not run.
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran);
}

// Notes the custom events it is sent.
class TEventLog : public QObject {
public:
  explicit TEventLog(std::vector<int>& order) : order_(order) {}
  bool event(QEvent* event) override {
    // Only QEvent::User is recorded, as 0; every other event goes to QObject.
    if (event->type() != QEvent::User) return QObject::event(event);
    order_.push_back(0);
    return true;
  }

private:
  std::vector<int>& order_;
};

TEST(QtUiQueue, AnUrgentEventPostedByACallRunsBeforeTheNextCall) {
  TQtUiQueue queue;
  QEventLoop loop;
  std::vector<int> order;
  TEventLog log(order);
  // As the view asks for its frame: ahead of what waits, not after the
  // whole batch of calls.
  queue.Queue([&] {
    order.push_back(1);
    QCoreApplication::postEvent(&log, new QEvent(QEvent::User), Qt::HighEventPriority);
  });
  queue.Queue([&] {
    order.push_back(2);
    loop.quit();
  });
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  loop.exec();
  // The 0 between 1 and 2 shows that the high-priority event ran after the first call and before
  // the second.
  EXPECT_EQ(order, (std::vector<int>{1, 0, 2}));
}

TEST(QtUiQueue, RemoveQueuedDropsOnlyTheOwnersCalls) {
  TQtUiQueue queue;
  int ownerA = 0, ownerB = 0;
  std::vector<char> ran;
  queue.Queue([&] { ran.push_back('a'); }, &ownerA);
  queue.Queue([&] { ran.push_back('b'); }, &ownerB);
  queue.Queue([&] { ran.push_back('c'); }, &ownerA);
  queue.Queue([&] { ran.push_back('n'); });
  queue.RemoveQueued(&ownerA);
  queue.RemoveQueued(nullptr);  // matches nothing
  // Removing ownerA drops 'a' and 'c' and leaves 'b' and the unowned 'n', so 2 calls run.
  EXPECT_EQ(queue.ProcessMessages(), 2u);
  EXPECT_EQ(ran, (std::vector<char>{'b', 'n'}));
}

TEST(QtUiQueue, ACallThatPumpsKeepsTheOrder) {
  TQtUiQueue queue;
  std::vector<int> order;
  queue.Queue([&] {
    order.push_back(1);
    queue.ProcessMessages();  // runs 2 and 3 from inside 1
    order.push_back(4);
  });
  queue.Queue([&] { order.push_back(2); });
  queue.Queue([&] { order.push_back(3); });
  queue.ProcessMessages();
  // The nested pump runs 2 and 3, so the outer pump finds nothing left, and each call runs exactly
  // once.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace lumira
