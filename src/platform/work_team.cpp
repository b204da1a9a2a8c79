// The work team: parts handed out under one lock (a job has few of them).

#include "platform/work_team.h"

#include <algorithm>

namespace lumira {

TWorkTeam::TWorkTeam(int helpers) {
  helpers_.reserve(static_cast<size_t>(std::max(helpers, 0)));
  for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { Help(); });
}

TWorkTeam::~TWorkTeam() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  start_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void TWorkTeam::Run(int parts, const std::function<void(int)>& part) {
  if (parts <= 0) return;
  const std::lock_guard running(running_);
  std::unique_lock lock(mutex_);
  part_ = &part;
  parts_ = parts;
  next_ = 0;
  unfinished_ = parts;
  // A new job number is what wakes a helper: each one remembers the last job it joined, so it
  // joins every job once, and a spurious wake finds no new number and sleeps again.
  ++job_;
  // A single part is run by the caller alone, so no helper is woken for it.
  if (parts > 1) start_.notify_all();
  TakeParts(lock);
  // Helpers may still be running parts after the caller finds none left; waiting until unfinished_
  // is zero keeps `part` alive until its last call has returned.
  finished_.wait(lock, [this] { return unfinished_ == 0; });
  part_ = nullptr;
}

void TWorkTeam::TakeParts(std::unique_lock<std::mutex>& lock) {
  while (next_ < parts_) {
    const int index = next_++;
    const std::function<void(int)>& part = *part_;
    // The lock is released while the part runs, so other threads can claim the next indices
    // meanwhile.
    lock.unlock();
    part(index);
    lock.lock();
    if (--unfinished_ == 0) finished_.notify_one();
  }
}

void TWorkTeam::Help() {
  std::unique_lock lock(mutex_);
  std::uint64_t seen = 0;
  for (;;) {
    start_.wait(lock, [&] { return stopping_ || job_ != seen; });
    if (stopping_) return;
    seen = job_;
    TakeParts(lock);
  }
}

}  // namespace lumira
