#pragma once
// The band a level map is averaged over, and the frequencies offered for
// each band width.

#include <cstdint>
#include <vector>

namespace lumira {

// Stored in project files by ordinal.
enum class TMappingBands : uint8_t {
  mbFullBand = 0,
  mbTwoOctave = 1,
  mbOneOctave = 2,
  mbTwoThirdOctave = 3,
  mbOneThirdOctave = 4,
  mbOneSixOctave = 5,
};

struct TBandEdges {
  int Fl = 0;  // Hz
  int Fh = 0;  // Hz
};

// Band edges around fc: the lower edge is fc / sqrt(a) rounded, the upper
// edge the rounded lower edge times a, rounded (a = upper/lower ratio).
TBandEdges GetBandEdges(TMappingBands band, int fc);

// The band frequencies a map at freqToEvaluate is computed at, ascending:
// the full-band list, the evaluated frequency alone for 1/6 octave, or the
// nominal frequencies inside the band edges.
std::vector<int> CalcBandFrequencies(TMappingBands band, int freqToEvaluate);

// The frequencies the user may choose for a band width: a contiguous run of
// the nominal list, except that one-third octave leaves out 28 Hz (25, 31,
// 35, ... 18000: 57 entries). For the full band the list is cut to its
// first entry, which keeps its previous value (0 when `previous` is empty).
std::vector<int> NormalizedFrequencies(TMappingBands band,
                                       const std::vector<int>& previous);

}  // namespace lumira
