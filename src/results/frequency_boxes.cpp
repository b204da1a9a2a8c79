// The frequency boxes' texts and selection.

#include "results/frequency_boxes.h"

#include <algorithm>
#include <iterator>

namespace lumira {

// The upper bound is the one-sixth octave band, so index 5, one past the bandwidth box's last
// item, still gives a band; negative indices and anything above it give nullopt.
std::optional<TMappingBands> BandOfIndex(int index) {
  if (index < 0 || index > static_cast<int>(TMappingBands::mbOneSixOctave)) return std::nullopt;
  return static_cast<TMappingBands>(index);
}

std::vector<std::string> CentreFrequencyTexts(TMappingBands band, const std::vector<int>& freqsNormalized) {
  // For the full band the list is ignored and the box holds one entry. Otherwise {500, 1000} gives
  // "500 Hz" and "1000 Hz" in list order.
  if (band == TMappingBands::mbFullBand) return {std::string(kFullBandEntry)};
  std::vector<std::string> texts;
  for (int f : freqsNormalized) texts.push_back(std::to_string(f) + " Hz");
  return texts;
}

int FrequencyToKeep(TMappingBands previous, int freqToEvaluate) {
  // The previous band decides, not the new one.
  return previous == TMappingBands::mbFullBand ? kFallbackFreq : freqToEvaluate;
}

int CentreFrequencyIndex(TMappingBands band, const std::vector<int>& freqsNormalized, int keep) {
  if (band == TMappingBands::mbFullBand) return 0;
  // `keep` is tried first, then 1000 Hz. With {250, 500, 1000, 2000} and keep 630, 630 is not
  // found, so 1000 is chosen at index 2.
  for (int wanted : {keep, kFallbackFreq}) {
    const auto it = std::find(freqsNormalized.begin(), freqsNormalized.end(), wanted);
    if (it != freqsNormalized.end()) return static_cast<int>(std::distance(freqsNormalized.begin(), it));
  }
  // Neither frequency is listed, or the list is empty.
  return 0;
}

}  // namespace lumira
