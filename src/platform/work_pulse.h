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

}  // namespace lumira
