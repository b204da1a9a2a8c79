#pragma once
// Degrees and radians in double precision, for geometry and the interface.
// The prediction engine has its own pair, built from its single-precision
// pi (engine/engine_constants.h), because its results depend on it.

#include <numbers>

namespace lumira {

inline constexpr double kDegToRad = std::numbers::pi / 180.0;
inline constexpr double kRadToDeg = 180.0 / std::numbers::pi;

}  // namespace lumira
