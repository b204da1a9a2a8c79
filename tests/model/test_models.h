#pragma once
// Cabinet models built in code for the model and engine tests: a coarse
// balloon (5 or 10 degrees) filled from an analytic directivity, so that a
// test can compute the expected value at any direction independently.

#include <functional>
#include <memory>

#include "model/cab_model.h"

namespace lumira {

class TPhysicalSpace;

namespace test_models {

enum class TTestBalloon {
  Omni,             // magnitude 1, phase 0.5 rad everywhere
  Directional,      // depends on the angle off the axis only
  RollDependent,    // also depends on the roll about the axis
  PhaseAcrossZero,  // phases just above 0 and just below 2*pi
};

struct TBalloonValue {
  double Mag = 0;    // linear
  double Phase = 0;  // radians, in [0, 2*pi)
};

// The directivity at a direction thetaDeg off the axis (0 .. 180) and
// rollDeg about it (0 .. 360), at the model grid point freqIndex.
TBalloonValue AnalyticBalloon(TTestBalloon kind, double thetaDeg, double rollDeg, int freqIndex);

// Fills every set of the balloon from f(thetaDeg, rollDeg, freqIndex).
// Slice e and measure a stand for the plane rolled by e*r and the direction
// a*r off the axis within it; measures past 180 degrees lie on the other
// side of the axis, at roll e*r + 180.
using TDirectivity = std::function<TBalloonValue(double thetaDeg, double rollDeg, int freqIndex)>;
void FillBalloon(TCabModel& model, const TDirectivity& f);

// A model named "Test <kind>" with nSources sources spaced 0.1 m apart on
// the Y axis, the given balloon resolution and the balloon filled.
std::shared_ptr<TCabModel> MakeTestModel(const TPhysicalSpace& space, TTestBalloon kind,
                                         int resolutionDegrees = 10, int nSources = 1);

// Appends an internal preset whose every transfer function is flat: linear
// magnitude `mag` and phase `phase` (radians) at every grid point.
std::shared_ptr<TUserPreset> AddFlatPreset(TCabModel& model, double mag, double phase);

}  // namespace test_models
}  // namespace lumira
