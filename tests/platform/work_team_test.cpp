#include "platform/work_team.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace lumira {
namespace {

// Every part of every job runs once, on the team's threads, and is done
// when Run returns; jobs of every size follow each other on one team.
TEST(WorkTeam, RunsEachPartOnceAndReturnsWhenAllHaveRun) {
  for (const int helpers : {0, 1, 3}) {
    TWorkTeam team(helpers);
    EXPECT_EQ(team.Size(), helpers + 1);
    for (const int parts : {0, 1, 2, 7, 64}) {
      for (int job = 0; job < 20; ++job) {
        std::vector<int> runs(static_cast<size_t>(parts), 0);
        std::mutex mutex;
        std::set<std::thread::id> threads;
        team.Run(parts, [&](int part) {
          ++runs[static_cast<size_t>(part)];  // each part its own element
          const std::lock_guard lock(mutex);
          threads.insert(std::this_thread::get_id());
        });
        EXPECT_EQ(runs, std::vector<int>(static_cast<size_t>(parts), 1)) << helpers << " helpers, " << parts;
        EXPECT_LE(static_cast<int>(threads.size()), team.Size());
      }
    }
  }
}

// The caller works too: a job whose first part waits for its second ends
// only if another thread takes it, and a team without helpers runs the
// parts in order on the caller.
TEST(WorkTeam, HelpersTakePartsTheCallerDoesNotReach) {
  TWorkTeam team(1);
  std::atomic<bool> secondRan{false};
  team.Run(2, [&](int part) {
    if (part == 1) {
      secondRan = true;
      secondRan.notify_all();
    } else {
      secondRan.wait(false);
    }
  });
  EXPECT_TRUE(secondRan);

  TWorkTeam alone(0);
  std::vector<int> order;
  const std::thread::id caller = std::this_thread::get_id();
  alone.Run(5, [&](int part) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    order.push_back(part);
  });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Two threads calling at once: each Run returns with its own job's parts
// all run, none of them run twice.
TEST(WorkTeam, ConcurrentCallersEachGetTheirWholeJob) {
  TWorkTeam team(2);
  const auto caller = [&team](int& incomplete) {
    for (int job = 0; job < 200; ++job) {
      std::vector<std::atomic<int>> runs(6);
      team.Run(6, [&](int part) { ++runs[static_cast<size_t>(part)]; });
      for (const std::atomic<int>& run : runs) incomplete += run != 1 ? 1 : 0;
    }
  };
  int otherIncomplete = 0, ownIncomplete = 0;
  std::thread other(caller, std::ref(otherIncomplete));
  caller(ownIncomplete);
  other.join();
  EXPECT_EQ(otherIncomplete, 0);
  EXPECT_EQ(ownIncomplete, 0);
}

}  // namespace
}  // namespace lumira
