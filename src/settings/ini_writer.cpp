/*
 * Runs saves on a thread of its own. Submit replaces the single pending text and counts the
 * submission. Run takes the latest text, saves it with the mutex released, then records which
 * submission count that save covered. Flush waits until the saved count catches up with the
 * submitted count.
 */
#include "settings/ini_writer.h"

#include <utility>

namespace lumira {

TIniBackgroundWriter::TIniBackgroundWriter(std::filesystem::path file, TIniOriginal original, TIniSaver save)
    : file_(std::move(file)), original_(original), save_(std::move(save)), thread_([this] { Run(); }) {}

TIniBackgroundWriter::~TIniBackgroundWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workCv_.notify_one();
  thread_.join();
}

void TIniBackgroundWriter::Submit(std::string text) {
  {
    const std::lock_guard lock(mutex_);
    pending_ = std::move(text);
    ++submitted_;
  }
  workCv_.notify_one();
}

FileStatus TIniBackgroundWriter::Flush() {
  std::unique_lock lock(mutex_);
  // With nothing submitted, both counts are 0 and Flush returns at once.
  savedCv_.wait(lock, [this] { return saved_ == submitted_; });
  return status_;
}

FileStatus TIniBackgroundWriter::LastStatus() const {
  const std::lock_guard lock(mutex_);
  return status_;
}

void TIniBackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    workCv_.wait(lock, [this] { return pending_.has_value() || stopping_; });
    // Stopping drains first: closing must not lose the last change.
    if (!pending_) return;
    const std::string text = std::move(*pending_);
    pending_.reset();
    // Example: submissions 1 and 2 arrive before pickup, so this save covers generation 2. A
    // Submit during the save raises submitted_ to 3, so Flush keeps waiting for the next round.
    const uint64_t generation = submitted_;
    lock.unlock();
    FileStatus status = save_(file_, text, original_);
    lock.lock();
    status_ = std::move(status);
    saved_ = generation;
    savedCv_.notify_all();
  }
}

}  // namespace lumira
