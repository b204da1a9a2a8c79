#pragma once
// Numeric constants shared by the prediction engine.

namespace lumira {

// The engine works with single-precision 2*pi and pi (widened to double
// where the arithmetic is double) so that its results match stored maps
// computed by earlier versions bit for bit.
inline constexpr float kTwoPiSingle = 6.2831855f;
inline constexpr float kPiSingle = 3.1415927f;
inline constexpr float kHalfPiSingle = 1.5707964f;
// Degrees and radians with that pi.
inline constexpr double kDegToRadSingle = static_cast<double>(kPiSingle) / 180.0;
inline constexpr double kRadToDegSingle = 180.0 / static_cast<double>(kPiSingle);
// The DSP's 2*pi, used for the phase of a beam FIR's latency.
inline constexpr double kTwoPiDouble = 6.28318530717959;
// One turn, for phases kept as fractions of a turn.
inline constexpr double kTwoPiExact = 6.283185307179586;

}  // namespace lumira
