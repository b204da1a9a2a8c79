#pragma once
// Calculation state shared by the project, its zones and its cabinets.

#include <atomic>
#include <cstdint>

namespace lumira {

// Stored in project files by ordinal.
enum class TCalcState : uint8_t {
  zeaNeedsCalculate = 0,  // maps must be computed from the sources
  zeaNeedsSum = 1,        // cabinet maps valid, the zone must be summed again
  zeaCalculating = 2,     // a worker is computing or summing
  zeaCalculated = 3,      // computed (cabinet), not summed (zone), all summed (project)
  zeaIsSumed = 4,         // the zone's summed map is current
};

// The project's state of all maps, with the number of the render it
// belongs to: every store of zeaNeedsCalculate (a request that makes the
// summed maps stale, or an abort) begins a new render. A sum pass
// announces its maps only while the render it began in is the latest.
class TAllMapsState {
public:
  explicit TAllMapsState(TCalcState value) : state_(value) {}
  TAllMapsState(const TAllMapsState&) = delete;
  TAllMapsState& operator=(const TAllMapsState&) = delete;

  TAllMapsState& operator=(TCalcState value) {
    if (value == TCalcState::zeaNeedsCalculate) render_.fetch_add(1, std::memory_order_acq_rel);
    state_.store(value, std::memory_order_release);
    return *this;
  }
  TCalcState load() const { return state_.load(std::memory_order_acquire); }
  operator TCalcState() const { return load(); }  // NOLINT(google-explicit-constructor): reads as the state
  std::uint64_t Render() const { return render_.load(std::memory_order_acquire); }

private:
  std::atomic<TCalcState> state_;
  std::atomic<std::uint64_t> render_{1};
};

}  // namespace lumira
