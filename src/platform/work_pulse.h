#pragma once
// IWorkPulse: a long work's sign of life from inside one of its steps. A
// load counts the objects it builds and a clear those it frees, but one
// object can take long by itself (a chain of thousands of elements, an
// outline of thousands of points): its loop beats the pulse of the work it
// runs in, so that whoever runs the work shows how far it came and keeps a
// window answering meanwhile. A beat is cheap to call on every element:
// the pulse paces whatever it does with it. With no such work under way,
// loops beat the silent pulse, which does nothing.
//
// The pulse is handed down with a context the loops have already (the
// project), installed there for as long as the work runs (TPulseScope).

#include <cstdint>
#include <iterator>

namespace lumira {

class IWorkPulse {
public:
  virtual ~IWorkPulse() = default;
  // `part` of the `parts` of the object at hand done.
  virtual void Beat(int64_t part, int64_t parts) = 0;
};

// The pulse that does nothing.
IWorkPulse& SilentPulse();

// Installs `pulse` in a context's slot while it lives; the pulse the slot
// held comes back after it.
class TPulseScope {
public:
  TPulseScope(IWorkPulse*& slot, IWorkPulse& pulse) : slot_(slot), previous_(slot) { slot_ = &pulse; }
  ~TPulseScope() { slot_ = previous_; }
  TPulseScope(const TPulseScope&) = delete;
  TPulseScope& operator=(const TPulseScope&) = delete;

private:
  IWorkPulse*& slot_;
  IWorkPulse* previous_;
};

// One of the equal phases of an object's work (its meshes, then its
// rows), installed in the slot while it lives: the beats of the loop it
// runs count as that share of the work, so the progress shown moves on
// from phase to phase and never back.
class TPulsePhase final : public IWorkPulse {
public:
  // Phase `phase` (from 0) of `phases`, inside the pulse the slot holds.
  TPulsePhase(IWorkPulse*& slot, int phase, int phases)
      : outer_(slot != nullptr ? *slot : SilentPulse()), phase_(phase), phases_(phases), scope_(slot, *this) {}

  void Beat(int64_t part, int64_t parts) override {
    if (parts > 0) outer_.Beat(phase_ * parts + part, phases_ * parts);
  }

private:
  IWorkPulse& outer_;
  int64_t phase_;
  int64_t phases_;
  TPulseScope scope_;
};

// `each` on every item of `items` in order, the pulse beaten before each.
template <class Items, class Each>
void ForEachBeating(IWorkPulse& pulse, Items&& items, Each&& each) {
  const auto parts = static_cast<int64_t>(std::size(items));
  int64_t part = 0;
  for (auto&& item : items) {
    pulse.Beat(part++, parts);
    each(item);
  }
}

// `work` run as phase `phase` of `phases` of the pulse in `slot`.
template <class Work>
decltype(auto) RunPulsePhase(IWorkPulse*& slot, int phase, int phases, Work&& work) {
  const TPulsePhase within(slot, phase, phases);
  return work();
}

}  // namespace lumira
