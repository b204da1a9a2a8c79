#pragma once
// Folding of angles (degrees) and phases (radians) into fixed ranges.

namespace lumira {

// Degrees into (-180, 180]: 180 and -180 give 180, 190 gives -170.
double WrapAngle180(double angle);
// Radians into [0, 2*pi) by whole turns of 6.28318530717959.
double WrapPhase2Pi(double phase);
// Radians near [-pi, pi) by whole turns; WrapPhasePi(pi) returns pi.
// Non-finite input gives NaN for both phase folds.
double WrapPhasePi(double phase);

}  // namespace lumira
