#include "dsp/phase_wrap.h"

#include <cmath>
#include <limits>

#include "dsp/dsp_constants.h"

namespace lumira {

namespace {

// Beyond this many turns, repeated subtraction would take too long (and,
// for huge values, never change the number), so whole turns are removed
// by fmod first; below it the turn-by-turn result is kept exactly.
constexpr double kLoopLimit = 1024.0 * kDspTwoPi;

double ReduceHuge(double phase) {
  return std::fabs(phase) > kLoopLimit ? std::fmod(phase, kDspTwoPi) : phase;
}

}  // namespace

double WrapAngle180(double angle) {
  const double factor = static_cast<float>(1.0 / 360.0);
  double x = angle - 360.0 * std::trunc(angle * factor);
  if (x < 0.0) x += 360.0;
  if (x > 180.0) x -= 360.0;
  return x;
}

double WrapPhase2Pi(double phase) {
  if (!std::isfinite(phase)) return std::numeric_limits<double>::quiet_NaN();
  double x = ReduceHuge(phase);
  while (x >= kDspTwoPi) x -= kDspTwoPi;
  while (x < 0.0) x += kDspTwoPi;
  return x;
}

double WrapPhasePi(double phase) {
  if (!std::isfinite(phase)) return std::numeric_limits<double>::quiet_NaN();
  double x = ReduceHuge(phase);
  while (x >= kDspPi) x -= kDspTwoPi;
  while (x < -kDspPi) x += kDspTwoPi;
  return x;
}

}  // namespace lumira
