/*
 * Maps the response panel's list indices to DSP settings. Smoothing goes through a fixed table in
 * the same order as the smoothing list, and weighting is the enum's ordinal. An index off either
 * list gives none.
 */
#include "measure/response_choices.h"

#include <array>

namespace lumira {

std::optional<TFreqBands> SmoothingOfItem(int index) {
  static constexpr std::array<TFreqBands, 7> kBands = {
      TFreqBands::fbAlluserPoints,  TFreqBands::fbOneTwentyFourOctave, TFreqBands::fbOneTwelveOctave,
      TFreqBands::fbOneSixOctave,   TFreqBands::fbOneThirdOctave,      TFreqBands::fbOneOctave,
      TFreqBands::fbTwoOctave};
  // Both ends are checked, so -1 and 7 both give none instead of reading outside the seven-entry
  // table.
  if (index < 0 || index >= static_cast<int>(kBands.size())) return std::nullopt;
  return kBands[static_cast<std::size_t>(index)];
}

std::optional<TWeightening> WeightingOfItem(int index) {
  // Indices 0 through CWeigthed's ordinal cast straight to the enum, so the weighting list's order
  // has to match the enum's order.
  if (index < 0 || index > static_cast<int>(TWeightening::CWeigthed)) return std::nullopt;
  return static_cast<TWeightening>(index);
}

}  // namespace lumira
