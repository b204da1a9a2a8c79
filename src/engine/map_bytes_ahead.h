#pragma once
// Memory for the maps that are to be sized later, written ahead. An opened
// project, a change of grid or new cabinets mark maps to be sized by the
// thread that computes them next; each such map announces the new buffers
// its sizing will take, and a background thread writes buffers of those
// sizes ahead unless the freed buffers kept already serve them. The render
// then takes memory that is written already: in a virtual machine the
// first write of fresh memory costs several times the computation that
// fills it, and more the more threads fault at once.

#include <cstddef>
#include <memory>

namespace lumira {

// One map's announcement; withdrawn when the map is sized or dropped.
class TMapBuffersAhead {
public:
  TMapBuffersAhead() = default;
  ~TMapBuffersAhead() { Withdraw(); }
  TMapBuffersAhead(const TMapBuffersAhead&) = delete;
  TMapBuffersAhead& operator=(const TMapBuffersAhead&) = delete;

  // Announces `parts` buffers of `bytes` each, in place of any announced
  // before. Lock-free: the interface thread waits for nothing.
  void Announce(std::size_t bytes, int parts);
  // `parts` more (or fewer) buffers of the size announced; nothing when
  // none is. Lock-free, from any thread, but not beside an Announce.
  void AddParts(int parts) noexcept;
  void Withdraw() noexcept;

  struct TRequest;

private:
  std::shared_ptr<TRequest> request_;
};

// Bytes announced and not withdrawn.
std::size_t AnnouncedMapBytes() noexcept;
// Returns once the background thread has written what the announcements
// made so far ask for, or given up at the freed buffers' bound (for the
// benches and tests).
void WaitForMapBytesAhead();
// True when it has (for tests).
bool MapBytesAheadWritten() noexcept;

// One who waits for the writing without blocking its thread (an open that
// ends once its maps' memory is written, the window answering meanwhile):
// told through the interface queue, on the interface thread.
class IMapBytesAheadWaiter {
public:
  virtual ~IMapBytesAheadWaiter() = default;
  // `written` bytes written since the wait began, of about `total` (what
  // is still wanted grows and shrinks as maps are announced and sized).
  virtual void MapBytesWritten(std::size_t written, std::size_t total) = 0;
  // Written, all that the announcements made before the wait began ask
  // for, or given up at the freed buffers' bound.
  virtual void AllMapBytesWritten() = 0;
};

// A waiter's wait while it lives: once it ends, the waiter is told nothing
// more (what was queued for it is dropped).
class TMapBytesAheadWait {
public:
  explicit TMapBytesAheadWait(IMapBytesAheadWaiter& waiter);
  ~TMapBytesAheadWait();
  TMapBytesAheadWait(const TMapBytesAheadWait&) = delete;
  TMapBytesAheadWait& operator=(const TMapBytesAheadWait&) = delete;
};

// For tests: nothing is written while one lives (a wait stays unanswered).
class TMapBytesAheadHold {
public:
  TMapBytesAheadHold();
  ~TMapBytesAheadHold();
  TMapBytesAheadHold(const TMapBytesAheadHold&) = delete;
  TMapBytesAheadHold& operator=(const TMapBytesAheadHold&) = delete;
};

}  // namespace lumira
