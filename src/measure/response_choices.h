#pragma once
// The choices of the response panel: the smoothing of the magnitude
// curves and the frequency weighting, as their lists show them.

#include <optional>
#include <string_view>

#include "dsp/dsp_enums.h"

namespace lumira {

inline constexpr std::string_view kSmoothingItems[] = {"None",      "1/24th Oct", "1/12th Oct", "1/6th Oct",
                                                       "1/3rd Oct", "1 Octave",   "2 Octave"};
inline constexpr std::string_view kWeightingItems[] = {"UnWeighted (Z)", "A-Weighted", "C-Weighted"};

// The band width of a smoothing item; none for an index off the list.
std::optional<TFreqBands> SmoothingOfItem(int index);
// The weighting of an item (its ordinal); none off the list.
std::optional<TWeightening> WeightingOfItem(int index);

}  // namespace lumira
