/*
 * Switches the microphone-magnitude grid's band width by menu item, then builds for each of its
 * draw frequencies the index of the nearest draw frequency of the graph grid.
 */
#include "preferences/mag_resolution.h"

#include <array>

#include "dsp/dsp_space.h"
#include "dsp/nearest_index.h"
#include "model/acoustic_project.h"

namespace lumira {

std::vector<int> SetMagResolution(TAcousticProject& project, int item) {
  static constexpr std::array<TFreqBands, 3> kBands = {TFreqBands::fbOneFortyEigthOctave,
                                                       TFreqBands::fbOneTwentyFourOctave,
                                                       TFreqBands::fbOneTwelveOctave};
  TDSPSpace* magnitude = project.DSPSpaceMicMagnitude.get();
  const TDSPSpace* graphs = project.DSPSpaceForGraphs.get();
  if (magnitude == nullptr || graphs == nullptr) return {};
  if (item >= 0 && item < static_cast<int>(kBands.size())) magnitude->SetBandPerOctave(kBands[item]);
  std::vector<int> index;
  index.reserve(magnitude->FreqDraw().size());
  // Built after the band change, so the index follows the new grid; it has one entry per draw
  // frequency of the magnitude grid.
  for (const int freq : magnitude->FreqDraw()) index.push_back(NearestIndexSortedInt(graphs->FreqDraw(), freq));
  return index;
}

}  // namespace lumira
