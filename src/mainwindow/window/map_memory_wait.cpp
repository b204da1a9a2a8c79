/*
 * Waits in a local event loop until the map memory announced so far is written, showing progress
 * on the bar and restoring it afterwards.
 */
#include "mainwindow/window/map_memory_wait.h"

#include <algorithm>
#include <limits>

#include "engine/progress_reporting.h"

namespace lumira {

namespace {

// The bar counts megabytes: a count of bytes passes its range.
int Megabytes(std::size_t bytes) {
  constexpr std::size_t kMegabyte = std::size_t{1} << 20;
  // Example: 3 GiB gives 3072; larger counts stop at the int maximum.
  return static_cast<int>(std::min<std::size_t>(bytes / kMegabyte, std::numeric_limits<int>::max()));
}

}  // namespace

void TMapMemoryWait::Run() {
  if (ended_ || AnnouncedMapBytes() == 0) return;
  {
    const TMapBytesAheadWait wait(*this);
    if (!ended_) loop_.exec();
  }
  RestoreBar();
}

void TMapMemoryWait::End() {
  ended_ = true;
  loop_.quit();
}

void TMapMemoryWait::MapBytesWritten(std::size_t written, std::size_t total) {
  if (!before_) before_ = TShown{bar_.Max(), bar_.Value()};
  // A total under one megabyte still gives the bar a maximum of 1.
  shown_ = {std::max(1, Megabytes(total)), Megabytes(written)};
  bar_.SetMax(shown_.Max);
  bar_.SetValue(shown_.Value);
}

void TMapMemoryWait::RestoreBar() {
  // Only restored when the bar still shows what the wait set.
  if (!before_ || bar_.Max() != shown_.Max || bar_.Value() != shown_.Value) return;
  bar_.SetMax(before_->Max);
  bar_.SetValue(before_->Value);
}

}  // namespace lumira
