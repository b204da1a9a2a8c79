#pragma once
// A pass over every zone of the project that leaves each in one state (to
// be summed again, its map cleared), skipped while no zone has left that
// state since the last pass left them all in it. Thousands of cabinets
// changed by one command each ask for the pass; the first makes it, the
// others find the zones as it left them.
//
// A zone leaving the state counts it (any thread), after its change: a
// pass that then finds the zone in the state began before the change was
// counted, and is not kept.

#include <atomic>
#include <cstdint>
#include <limits>

namespace lumira {

class TZonePass {
public:
  // A zone left the state, or a zone came (not in it).
  void Left() noexcept { left_.fetch_add(1); }

  // Whether the last pass left every zone in the state and none left it
  // since (interface thread).
  bool Holds() const { return keptAt_ == left_.load(); }
  // A pass begins: its mark, to end it with.
  std::uint64_t Begin() const { return left_.load(); }
  // The pass that began at `begun` ended; `all` when it found every zone
  // in the state.
  void End(std::uint64_t begun, bool all) { keptAt_ = all ? begun : kNone; }

private:
  static constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
  std::atomic<std::uint64_t> left_{0};
  std::uint64_t keptAt_ = kNone;
};

}  // namespace lumira
