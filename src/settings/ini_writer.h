#pragma once
// The thread that saves an auto-saving settings file off the caller's
// thread. Each change hands over the whole text; texts handed over while a
// save runs are coalesced into one more save of the latest, so the file
// always ends as the last text given, written whole.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "files/file_status.h"
#include "settings/ini_save.h"

namespace lumira {

class TIniBackgroundWriter {
public:
  TIniBackgroundWriter(std::filesystem::path file, TIniOriginal original, TIniSaver save = SaveIniText);
  // Saves what is still pending, then joins the thread.
  ~TIniBackgroundWriter();
  TIniBackgroundWriter(const TIniBackgroundWriter&) = delete;
  TIniBackgroundWriter& operator=(const TIniBackgroundWriter&) = delete;

  // Replaces any text not yet taken up by the thread; returns at once.
  void Submit(std::string text);
  // Waits until the last text submitted is saved; its status.
  FileStatus Flush();
  // The status of the last save that finished (Ok before any).
  FileStatus LastStatus() const;

private:
  void Run();

  const std::filesystem::path file_;
  TIniOriginal original_;  // the thread's alone once it runs
  const TIniSaver save_;

  mutable std::mutex mutex_;
  std::condition_variable workCv_;   // text pending, or stopping
  std::condition_variable savedCv_;  // a save finished
  std::optional<std::string> pending_;
  uint64_t submitted_ = 0;  // texts handed over
  uint64_t saved_ = 0;      // the latest of them on disk (or failed)
  FileStatus status_;
  bool stopping_ = false;

  std::thread thread_;  // last: starts once the state above exists
};

}  // namespace lumira
