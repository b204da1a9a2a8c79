/*
 * Supplies one process-wide pulse that ignores every beat, for loops run outside any tracked work.
 */
#include "platform/work_pulse.h"

namespace lumira {

namespace {

class TSilentPulse final : public IWorkPulse {
public:
  void Beat(int64_t, int64_t) override {}
};

}  // namespace

IWorkPulse& SilentPulse() {
  static TSilentPulse silent;
  return silent;
}

}  // namespace lumira
