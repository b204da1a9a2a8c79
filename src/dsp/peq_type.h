#pragma once
// Display names of the biquad designs, indexed by ordinal.

#include <array>
#include <string_view>

#include "dsp/dsp_enums.h"

namespace lumira {

inline constexpr int kPeqTypeCount = 20;

extern const std::array<std::string_view, kPeqTypeCount> PeqTypeNames;

// Name of a design; empty for a byte outside the enumeration.
std::string_view PeqTypeName(TPeqType type);

}  // namespace lumira
