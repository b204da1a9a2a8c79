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

  // The pass (interface thread): `apply` to each zone, unless it holds and
  // is not `forced`; it holds after when `in` finds every zone in the state.
  template <class TZones, class TApply, class TIn>
  void Run(const TZones& zones, TApply apply, TIn in, bool forced = false) {
    if (Holds() && !forced) return;
    const std::uint64_t begun = left_.load();
    bool all = true;
    for (const auto& zone : zones) {
      apply(*zone);
      all = all && in(*zone);
    }
    keptAt_ = all ? begun : kNone;
  }

private:
  static constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
  std::atomic<std::uint64_t> left_{0};
  std::uint64_t keptAt_ = kNone;
};

}  // namespace lumira
