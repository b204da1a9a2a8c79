#pragma once
// A long work's pulse that keeps every beat: the share of the work done
// then, and what each probe read of the work at that moment (cabinets
// made, rows built...). A test of a loop that should beat along its walk,
// not only at its ends, counts the beats that came while a probe read a
// value strictly between the walk's start and end.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/work_pulse.h"

namespace lumira::test {

class TCountingPulse final : public IWorkPulse {
public:
  using TProbe = std::function<int()>;
  struct TBeat {
    double Share = 0;
    std::vector<int> Read;  // one per probe
  };

  explicit TCountingPulse(std::vector<TProbe> probes) : probes_(std::move(probes)) {}

  void Beat(int64_t part, int64_t parts) override {
    TBeat& beat = beats_.emplace_back();
    beat.Share = parts > 0 ? static_cast<double>(part) / static_cast<double>(parts) : 0;
    for (const TProbe& probe : probes_) beat.Read.push_back(probe());
  }

  const std::vector<TBeat>& Beats() const { return beats_; }

  // The beats that came while probe `probe` read more than `low` and less
  // than `high`.
  int BeatsWhile(std::size_t probe, int low, int high) const {
    int count = 0;
    for (const TBeat& beat : beats_) count += beat.Read.at(probe) > low && beat.Read.at(probe) < high ? 1 : 0;
    return count;
  }

  // Whether the share shown never went back.
  bool SharesNeverFall() const {
    for (std::size_t i = 1; i < beats_.size(); ++i) {
      if (beats_[i].Share < beats_[i - 1].Share) return false;
    }
    return true;
  }

private:
  std::vector<TProbe> probes_;
  std::vector<TBeat> beats_;
};

}  // namespace lumira::test
