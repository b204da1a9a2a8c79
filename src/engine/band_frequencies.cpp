/*
 * Gives each mapping band width its edge ratio, its edges around a centre frequency, the nominal
 * frequencies a map at that centre uses, and the frequencies the user may pick. The lists are
 * filtered from the sixth-octave table in table order, except the fixed full-band list.
 */
#include "engine/band_frequencies.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/frequency_table.h"

namespace lumira {

namespace {

// Ratio of upper to lower edge; full band gives 1 but never reaches GetBandEdges' arithmetic.
double BandRatio(TMappingBands band) {
  switch (band) {
    case TMappingBands::mbTwoOctave: return 4.0;
    case TMappingBands::mbOneOctave: return 2.0;
    case TMappingBands::mbTwoThirdOctave: return std::pow(2.0, 2.0 / 3.0);
    case TMappingBands::mbOneThirdOctave: return std::pow(2.0, 1.0 / 3.0);
    case TMappingBands::mbOneSixOctave: return std::pow(2.0, 1.0 / 6.0);
    case TMappingBands::mbFullBand: break;
  }
  return 1.0;
}

// Nearest integer, ties to even, kept inside the int range.
int RoundToInt(double v) {
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  // Clamping before the cast keeps out-of-range doubles from an undefined conversion.
  return static_cast<int>(std::clamp(std::nearbyint(v), lo, hi));
}

}  // namespace

TBandEdges GetBandEdges(TMappingBands band, int fc) {
  if (band == TMappingBands::mbFullBand) return {20, 20000};
  const double a = BandRatio(band);
  TBandEdges edges;
  // One octave at 1000 Hz: a = 2, Fl = round(1000 / 1.4142) = 707, Fh = round(707 * 2) = 1414.
  edges.Fl = RoundToInt(fc / std::sqrt(a));
  edges.Fh = RoundToInt(edges.Fl * a);
  return edges;
}

std::vector<int> CalcBandFrequencies(TMappingBands band, int freqToEvaluate) {
  switch (band) {
    case TMappingBands::mbFullBand:
      return {kFullBandFrequencies.begin(), kFullBandFrequencies.end()};
    case TMappingBands::mbOneSixOctave:
      return {freqToEvaluate};
    default:
      break;
  }
  const TBandEdges e = GetBandEdges(band, freqToEvaluate);
  std::vector<int> freqs;
  std::copy_if(kSixthOctaveFrequencies.begin(), kSixthOctaveFrequencies.end(),
               std::back_inserter(freqs),
               [&](int f) { return e.Fl <= f && f <= e.Fh; });
  return freqs;
}

std::vector<int> NormalizedFrequencies(TMappingBands band,
                                       const std::vector<int>& previous) {
  struct Run {
    int first;
    int last;
    int skipped;  // a table entry inside the run that is not offered, or 0
  };
  // The default run is 20..20000 with nothing skipped, which one-sixth octave keeps.
  Run run{20, 20000, 0};
  switch (band) {
    case TMappingBands::mbFullBand:
      return {previous.empty() ? 0 : previous.front()};
    case TMappingBands::mbTwoOctave: run = {40, 10000, 0}; break;
    case TMappingBands::mbOneOctave: run = {31, 14000, 0}; break;
    case TMappingBands::mbTwoThirdOctave: run = {31, 16000, 0}; break;
    case TMappingBands::mbOneThirdOctave: run = {25, 18000, 28}; break;
    case TMappingBands::mbOneSixOctave: break;
  }
  std::vector<int> freqs;
  std::copy_if(kSixthOctaveFrequencies.begin(), kSixthOctaveFrequencies.end(),
               std::back_inserter(freqs), [&](int f) {
                 return run.first <= f && f <= run.last && f != run.skipped;
               });
  return freqs;
}

}  // namespace lumira
