#pragma once
// TWorkTeam: a few threads kept for one owner's short parallel jobs. Run
// splits a job into parts that the calling thread and the team's helpers
// take in turn, and returns once every part has run: nothing of the job
// outlives the call. Unlike ParallelFor's shared pool, which the
// calculation keeps busy at its low priority, the helpers run at the
// owner's priority and do only the owner's work, so a short job is not
// queued behind the calculation's.
//
// One Run at a time (a second caller waits for the first). Destruction
// joins the helpers.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lumira {

class TWorkTeam {
public:
  // `helpers` threads besides the caller (none: Run works alone).
  explicit TWorkTeam(int helpers);
  ~TWorkTeam();
  TWorkTeam(const TWorkTeam&) = delete;
  TWorkTeam& operator=(const TWorkTeam&) = delete;

  // The threads a job can run on: the helpers and the caller.
  int Size() const { return static_cast<int>(helpers_.size()) + 1; }
  // Calls part(i) once for every i in [0, parts), each on one thread of
  // the team, and returns when all have returned. Parts must not throw.
  void Run(int parts, const std::function<void(int)>& part);

private:
  void Help();
  // Runs parts of the current job until none is left; with `lock` held
  // on entry and on return.
  void TakeParts(std::unique_lock<std::mutex>& lock);

  std::mutex running_;  // one job at a time
  std::mutex mutex_;
  std::condition_variable start_;
  std::condition_variable finished_;
  const std::function<void(int)>* part_ = nullptr;
  int parts_ = 0;
  int next_ = 0;
  int unfinished_ = 0;
  std::uint64_t job_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> helpers_;  // last: started once the rest is built
};

}  // namespace lumira
