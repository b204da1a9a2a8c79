/*
 * Tests the replaceable clock and what is built on it. A fake clock installed by a scoped guard
 * moves only when something sleeps on it or advances it, so a polling loop with a time-out ends at
 * once on virtual time. A stopwatch reads whichever clock it is given, or the current one. A
 * wakeup waits on a predicate until notified or until its limit runs out.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/fake_clock.h"
#include "platform/stopwatch.h"
#include "platform/wakeup.h"

namespace lumira {

TEST(FakeClock, PollingWithTimeOutRunsOnVirtualTime) {
  TFakeClock fake;
  TScopedClock scope(fake);
  ASSERT_EQ(&Clock(), &fake);

  // A wait that polls every 2 ms and gives up after 1000 ms.
  const TStopwatch watch = TStopwatch::StartNew();
  int polls = 0;
  // Each 2 ms sleep moves the fake time by 2 ms, so the loop ends when 1000 ms is reached: 1000 /
  // 2 = 500 polls, with no real waiting.
  while (watch.ElapsedMilliseconds() < 1000) {
    Clock().Sleep(2);
    ++polls;
  }
  EXPECT_EQ(polls, 500);
  EXPECT_EQ(fake.SleepCount(), 500);
  EXPECT_EQ(fake.SleptMilliseconds(), 1000);
  EXPECT_EQ(fake.Now(), std::chrono::milliseconds(1000));

  // Non-positive sleeps count as calls but do not move the time.
  fake.Sleep(0);
  fake.Sleep(-5);
  // 500 sleeps from the loop plus these two calls gives 502.
  EXPECT_EQ(fake.SleepCount(), 502);
  EXPECT_EQ(fake.Now(), std::chrono::milliseconds(1000));
}

TEST(FakeClock, ScopeRestoresThePreviousClock) {
  TClock* before = &Clock();
  {
    TFakeClock outer;
    TScopedClock outerScope(outer);
    {
      TFakeClock inner;
      TScopedClock innerScope(inner);
      EXPECT_EQ(&Clock(), &inner);
    }
    EXPECT_EQ(&Clock(), &outer);
  }
  EXPECT_EQ(&Clock(), before);
  // The guards nest, and each restores the clock it replaced, so once both scopes end the system
  // clock is current again.
  EXPECT_NE(dynamic_cast<TSystemClock*>(&Clock()), nullptr);
}

TEST(Stopwatch, AccumulatesRunningIntervalsAndTruncatesToMilliseconds) {
  TFakeClock fake;
  TStopwatch watch(fake);
  // The watch was built stopped, so these 100 ms are not counted.
  fake.Sleep(100);  // not running: not counted
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);

  watch.Start();
  fake.Advance(std::chrono::microseconds(1900));
  // 1900 µs truncates to 1 ms; it does not round up to 2.
  EXPECT_EQ(watch.ElapsedMilliseconds(), 1);  // 1.9 ms
  watch.Stop();
  fake.Sleep(50);
  watch.Start();
  fake.Sleep(3);
  EXPECT_TRUE(watch.IsRunning());
  // 1900 µs from the first interval plus 3000 µs from the second; the 50 ms while stopped is
  // excluded.
  EXPECT_EQ(watch.Elapsed(), std::chrono::microseconds(4900));

  // Restart drops the 4.9 ms already counted and runs again from zero.
  watch.Restart();
  fake.Sleep(7);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 7);
  watch.Reset();
  EXPECT_FALSE(watch.IsRunning());
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
}

TEST(SystemClock, SleepWaitsAtLeastTheTimeAsked) {
  TSystemClock clock;
  const TStopwatch watch = TStopwatch::StartNew(clock);
  clock.Sleep(3);
  // On real time only a lower bound can be checked.
  EXPECT_GE(watch.ElapsedMilliseconds(), 3);
}

// On real time a waiter wakes when notified, long before its limit; on
// virtual time it sleeps its whole limit, then looks.
TEST(Wakeup, WakesOnNotifyOrLooksAfterTheLimit) {
  TWakeup wakeup;
  std::atomic<bool> stored{false};
  const TStopwatch watch = TStopwatch::StartNew();
  std::jthread notifier([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stored = true;
    wakeup.Notify();
  });
  // The limit is 60 s, but the flag is stored before Notify about 20 ms in, so the predicate holds
  // when the waiter looks; the 30 s bound shows the notify woke it, not the limit.
  EXPECT_TRUE(wakeup.WaitFor(60000, [&] { return stored.load(); }));
  EXPECT_LT(watch.ElapsedMilliseconds(), 30000);

  TFakeClock fake;
  TScopedClock scope(fake);
  // On the fake clock the waiter sleeps its whole 5 ms, then finds the predicate false and returns
  // false.
  EXPECT_FALSE(wakeup.WaitFor(5, [] { return false; }));
  EXPECT_EQ(fake.Now(), std::chrono::milliseconds(5));
  // The predicate already holds, so no sleep happens and the time stays at 5 ms.
  EXPECT_TRUE(wakeup.WaitFor(5, [] { return true; }));
  EXPECT_EQ(fake.Now(), std::chrono::milliseconds(5));
}

}  // namespace lumira
