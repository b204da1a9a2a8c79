#pragma once
// The turn and half-turn constants of the DSP module. The turn is written
// with fourteen decimals (slightly above 2*pi); results depend on it.

namespace lumira {

inline constexpr double kDspTwoPi = 6.28318530717959;
inline constexpr double kDspPi = 3.141592653589793;

}  // namespace lumira
