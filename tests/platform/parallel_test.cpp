/*
 * Tests ParallelFor, which calls its body once for each index from first to last inclusive. A
 * fourth argument chooses a parallel or serial run, and SetParallelLoopsEnabled(false) forces
 * serial runs for every call. The checks cover equal results in both modes, empty and single-index
 * ranges, and strict index order when serial. They also check the nice value of the pool threads
 * that run the work, and that the calling thread's own value is left unchanged.
 */
#include "platform/parallel.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace lumira {

TEST(ParallelFor, SameResultAsSerialLoopAndCoversInclusiveRange) {
  const int n = 10000;
  // n + 1 slots because the range includes n; -1 marks a slot the body never wrote.
  std::vector<double> par(n + 1, -1.0), ser(n + 1, -1.0);
  auto body = [](std::vector<double>& out) {
    return [&out](int i) { out[i] = std::sin(0.001 * i) * std::exp(-1e-4 * i); };
  };
  // Each index writes only its own slot from its own value, so the two runs must match bit for
  // bit.
  ParallelFor(0, n, body(par), true);
  ParallelFor(0, n, body(ser), false);
  EXPECT_EQ(par, ser);
  for (double v : par) EXPECT_NE(v, -1.0);
}

TEST(ParallelFor, EmptyAndSingleRanges) {
  int calls = 0;
  // first greater than last: the body is never called.
  ParallelFor(5, 4, [&](int) { ++calls; });
  EXPECT_EQ(calls, 0);
  // first equal to last: one call, with index 7, so calls goes from 0 to 7.
  ParallelFor(7, 7, [&](int i) { calls += i; });
  EXPECT_EQ(calls, 7);
}

TEST(ParallelFor, GlobalSwitchForcesSerialOrder) {
  SetParallelLoopsEnabled(false);
  std::vector<int> order;
  // The switch is turned back on before any assertion, so a failing ASSERT cannot leave loops
  // serial for the tests that follow.
  ParallelFor(0, 99, [&](int i) { order.push_back(i); });  // safe only when serial
  SetParallelLoopsEnabled(true);
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}

// The pool's threads run the calculation: below the priority of the
// threads that draw the window, the caller's left as it was.
TEST(ParallelFor, PoolThreadsRunAtTheCalculationsLowPriority) {
  // With PRIO_PROCESS and a thread id, getpriority reads that single thread's nice value on Linux.
  const auto niceOfThisThread = [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); };
  const int callerNice = niceOfThisThread();
  const std::thread::id caller = std::this_thread::get_id();
  std::mutex mutex;
  std::vector<int> poolNices;
  ParallelFor(0, 199, [&](int) {
    // The sleep keeps each index busy long enough that pool threads take some of the work instead
    // of the caller running it all.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (std::this_thread::get_id() == caller) return;
    const std::lock_guard lock(mutex);
    poolNices.push_back(niceOfThisThread());
  });
  EXPECT_EQ(niceOfThisThread(), callerNice);
  if (poolNices.empty()) GTEST_SKIP() << "the loop ran on the calling thread alone";
  // A process at nice 0 expects pool threads at 10; at nice 15 the sum 25 is capped at 19, the
  // largest nice value.
  for (const int nice : poolNices) EXPECT_EQ(nice, std::min(19, getpriority(PRIO_PROCESS, getpid()) + 10));
}

}  // namespace lumira
