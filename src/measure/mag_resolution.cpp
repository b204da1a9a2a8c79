/*
 * Maps a Preferences resolution item to the band width of the microphone magnitude display grid,
 * and builds, for each display frequency, the index of the nearest calculation frequency.
 */
#include "measure/mag_resolution.h"

#include <algorithm>
#include <array>

#include "dsp/dsp_space.h"
#include "dsp/nearest_index.h"
#include "model/acoustic_project.h"

namespace lumira {

namespace {

constexpr std::array<TFreqBands, 3> kResolutionBands = {
    TFreqBands::fbOneFortyEigthOctave, TFreqBands::fbOneTwentyFourOctave, TFreqBands::fbOneTwelveOctave};

}  // namespace

bool SetMagResolution(TAcousticProject& project, int item) {
  // An item outside 0..2, or a project without a display space, changes nothing and returns false.
  if (item < 0 || item >= static_cast<int>(kResolutionBands.size()) || !project.DSPSpaceMicMagnitude) return false;
  project.DSPSpaceMicMagnitude->SetBandPerOctave(kResolutionBands[static_cast<std::size_t>(item)]);
  return true;
}

std::vector<int> MicMagReadIndex(const TDSPSpace& display, const TDSPSpace& graph) {
  const std::vector<int>& targets = graph.FreqDraw();
  std::vector<int> index;
  if (targets.empty()) return index;
  const int last = static_cast<int>(targets.size()) - 1;
  index.reserve(display.FreqDraw().size());
  for (const int f : display.FreqDraw()) {
    // The clamp keeps every entry inside the targets: with 100 targets each index lies in 0..99.
    index.push_back(std::clamp(NearestIndexSortedInt(targets, f), 0, last));
  }
  return index;
}

}  // namespace lumira
