#pragma once
// The bandwidth box and the centre-frequency box: their texts, and the
// entry a band change selects.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/band_frequencies.h"

namespace lumira {

// The bandwidth box, index = band type. A stored one-sixth octave (5) is
// accepted but not listed.
inline constexpr std::string_view kBandItems[] = {"FullBand", "2 Octave", "1 Octave", "2/3 Octave", "1/3 Octave"};
inline constexpr std::string_view kFullBandEntry = "20-20Khz";
inline constexpr int kFallbackFreq = 1000;

// The band type of a box index; nullopt for an index that names none
// (a cleared box gives -1).
std::optional<TMappingBands> BandOfIndex(int index);

// The centre-frequency box of a band: the single "20-20Khz" for the full
// band, else every frequency of `freqsNormalized` as "<n> Hz", so the
// box index is an index into the list.
std::vector<std::string> CentreFrequencyTexts(TMappingBands band, const std::vector<int>& freqsNormalized);

// The frequency a band change keeps: the evaluated one unless the band
// comes from the full band, then 1000 Hz.
int FrequencyToKeep(TMappingBands previous, int freqToEvaluate);

// The entry a band change selects: 0 for the full band; otherwise the
// entry of `keep`, else that of 1000 Hz, else the first.
int CentreFrequencyIndex(TMappingBands band, const std::vector<int>& freqsNormalized, int keep);

}  // namespace lumira
