#pragma once
// The last step of an open or an import: the memory the project's maps
// will take is written ahead (see engine/map_bytes_ahead.h) before the
// command ends, so that the render clicked right after it costs what the
// next one does. On this kind of machine (a virtual one whose freed memory
// goes back to its host) the first write of fresh memory costs several
// times the computation that fills it; written by one thread ahead it
// costs least.
//
// The window handles every event meanwhile (the project is whole), and
// the progress bar counts the memory written. A user who closes the
// window, or begins another open or import, ends the wait (End): nobody
// waits for memory that a project let go of.

#include <QEventLoop>

#include <cstddef>
#include <optional>

#include "engine/map_bytes_ahead.h"

namespace lumira {

class IProgressBar;

class TMapMemoryWait final : private IMapBytesAheadWaiter {
public:
  explicit TMapMemoryWait(IProgressBar& bar) : bar_(bar) {}
  TMapMemoryWait(const TMapMemoryWait&) = delete;
  TMapMemoryWait& operator=(const TMapMemoryWait&) = delete;

  // Returns once the memory announced so far is written (or the writer
  // gave up at its bound), or End is called; at once when none is
  // announced (small maps, or maps from the heap).
  void Run();
  void End();

private:
  void MapBytesWritten(std::size_t written, std::size_t total) override;
  void AllMapBytesWritten() override { End(); }
  // The bar shows what it showed before, unless something else (a render)
  // took it meanwhile.
  void RestoreBar();

  struct TShown {
    int Max;
    int Value;
  };

  IProgressBar& bar_;
  QEventLoop loop_;
  bool ended_ = false;
  std::optional<TShown> before_;  // the bar's, once the wait shows
  TShown shown_{};
};

}  // namespace lumira
