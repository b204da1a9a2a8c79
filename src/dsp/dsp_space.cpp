#include "dsp/dsp_space.h"

#include <algorithm>
#include <cmath>

#include "dsp/band_tables.h"
#include "dsp/dsp_constants.h"

namespace lumira {

int SampleRateHz(TSampleRate rate) {
  switch (rate) {
    case TSampleRate::sr44k1: return 44100;
    case TSampleRate::sr48k: return 48000;
    case TSampleRate::sr96k: return 96000;
    case TSampleRate::sr192k: return 192000;
  }
  return 0;
}

namespace {

int PowerOfTen(int decimals) {
  int m = 1;
  for (int i = 0; i < decimals; ++i) m *= 10;
  return m;
}

// The lookup tables hold one entry per hertz up to the top of the range,
// so absurd ranges or point counts (a damaged setting) are refused rather
// than allocated.
constexpr int kMaxGridFrequency = 1000000;
constexpr int kMaxGridPoints = 10000000;

// Precision fields keep whole decimals; more than 9 would overflow the
// multiplier, so larger values are limited there.
constexpr int kMaxPrecision = 9;

}  // namespace

TDSPSpace::TDSPSpace() {
  SetFilterGainPrecision(1);
  SetFilterQPrecision(1);
  SetSampleRate(TSampleRate::sr48k);
}

void TDSPSpace::SetSampleRate(TSampleRate value) {
  const int hz = SampleRateHz(value);
  if (value == FSR || hz == FiSR || hz == 0) return;
  FiSR = hz;
  FSR = value;
  FSecondsPerSample = 1.0 / hz;
  CalculateLogSpace();
}

void TDSPSpace::SetBandPerOctave(TFreqBands value) {
  if (value == FBandsPerOctave || !IsValidFreqBands(value)) return;
  FBandsPerOctave = value;
  if (value == TFreqBands::fbAlluserPoints) {
    // Provisional: the log grid replaces it with the width of its own count.
    const int n = NRealFreqPoints();
    FBandPerOctaveDouble = n != 10 ? 10.0 / (n - 10) : 0.0;
  } else {
    FBandPerOctaveDouble = BandWidthOctaves(value);
  }
  CalculateLogSpace();
}

bool TDSPSpace::LogspacePerBand(int fi, int fo, TFreqBands bands) {
  if (fi < 1 || fo <= fi || fo > kMaxGridFrequency) return false;
  FFrequencyMinValue = fi;
  FFrequencyMaxValue = fo;
  SetBandPerOctave(bands);
  return true;
}

void TDSPSpace::CalculateLogSpace() {
  if (FBandsPerOctave == TFreqBands::fbAlluserPoints) {
    Logspace(FFrequencyMinValue, FFrequencyMaxValue, FUserFPoints);
  } else if (FBandsPerOctave == TFreqBands::fbOneThirtySixOctave ||
             FBandsPerOctave == TFreqBands::fbOneFortyEigthOctave) {
    BuildComputedBands();
  } else {
    const auto table = BandCentreTable(FBandsPerOctave);
    if (!table.empty()) CustomLogspace(table);
  }
}

void TDSPSpace::SetNFrequencyPoints(int value) {
  if (value != FUserFPoints) Logspace(FFrequencyMinValue, FFrequencyMaxValue, value);
}

bool TDSPSpace::Logspace(int fi, int fo, int nPoints) {
  if (fi < 1 || fo <= fi || fo > kMaxGridFrequency || nPoints < 1 || nPoints > kMaxGridPoints)
    return false;
  const double lo = static_cast<float>(std::log10(static_cast<double>(fi)));
  const double hi = static_cast<float>(std::log10(static_cast<double>(fo)));
  const double step = (hi - lo) / nPoints;
  std::vector<int> freqs;
  freqs.reserve(static_cast<std::size_t>(nPoints));
  for (int o = 0; o < nPoints; ++o) {
    const int r = static_cast<int>(std::nearbyint(std::pow(10.0, lo + o * step)));
    if (freqs.empty() || r > freqs.back()) freqs.push_back(r);
  }
  FUserFPoints = nPoints;
  FFrequencyMinValue = fi;
  FFrequencyMaxValue = fo;
  StorePoints(std::move(freqs));
  BuildLookup(false);
  const int n = NRealFreqPoints();
  // A grid of exactly ten points has no defined width; 0 marks it.
  FBandPerOctaveDouble = n != 10 ? 10.0 / (n - 10) : 0.0;
  return true;
}

bool TDSPSpace::CustomLogspace(std::span<const int> freqs) {
  if (freqs.empty() || freqs.front() < 1 || freqs.back() > kMaxGridFrequency) return false;
  if (std::adjacent_find(freqs.begin(), freqs.end(), std::greater_equal<int>()) != freqs.end())
    return false;
  FUserFPoints = static_cast<int>(freqs.size());
  FFrequencyMinValue = freqs.front();
  FFrequencyMaxValue = freqs.back();
  StorePoints(std::vector<int>(freqs.begin(), freqs.end()));
  BuildLookup(true);
  return true;
}

void TDSPSpace::StorePoints(std::vector<int> freqs) {
  FFreqDraw = std::move(freqs);
  const std::size_t n = FFreqDraw.size();
  FHwdibu.resize(n);
  FHwz.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double w = FFreqDraw[i] * kDspTwoPi / FiSR;
    FHwdibu[i] = w;
    FHwz[i] = Complex{std::cos(w), -std::sin(w)};
  }
}

// Index table: the smallest grid index whose frequency is >= t, the last
// index above the grid. Fraction table: position inside each run of equal
// index; band grids write every run but the last one entry lower.
void TDSPSpace::BuildLookup(bool bandVariant) {
  const int size = std::max(FFrequencyMaxValue, 0);
  const int last = NRealFreqPoints() - 1;
  FFreqToPoint.assign(static_cast<std::size_t>(size), 0);
  FFreqToNearPercent.assign(static_cast<std::size_t>(size), 0.0);
  int j = 0;
  for (int t = 0; t < size; ++t) {
    while (j < last && FFreqDraw[static_cast<std::size_t>(j)] < t) ++j;
    FFreqToPoint[static_cast<std::size_t>(t)] = j;
  }
  int u = 0;
  while (u < size) {
    const int index = FFreqToPoint[static_cast<std::size_t>(u)];
    int end = u;
    while (end < size && FFreqToPoint[static_cast<std::size_t>(end)] == index) ++end;
    const int runLength = end - u;
    const int shift = (bandVariant && index != last) ? 1 : 0;
    for (int l = 0; l < runLength; ++l) {
      const int at = u + l - shift;
      if (at >= 0) FFreqToNearPercent[static_cast<std::size_t>(at)] = static_cast<double>(l) / runLength;
    }
    u = end;
  }
}

int TDSPSpace::FreqToPoint(int freq) const {
  if (FFreqToPoint.empty()) return 0;
  const int i = std::clamp(freq, 0, static_cast<int>(FFreqToPoint.size()) - 1);
  return FFreqToPoint[static_cast<std::size_t>(i)];
}

float TDSPSpace::FreqToNearPercent(int freq) const {
  if (FFreqToNearPercent.empty()) return 0.0f;
  const int i = std::clamp(freq, 0, static_cast<int>(FFreqToNearPercent.size()) - 1);
  return static_cast<float>(FFreqToNearPercent[static_cast<std::size_t>(i)]);
}

double TDSPSpace::GetBandEdgeInf(double freq) const {
  if (FBandsPerOctave == TFreqBands::fbAlluserPoints) return 0.0;
  return freq / std::sqrt(std::pow(2.0, FBandPerOctaveDouble));
}

double TDSPSpace::GetBandEdgeSup(double freq) const {
  if (FBandsPerOctave == TFreqBands::fbAlluserPoints) return 0.0;
  return GetBandEdgeInf(freq) * std::pow(2.0, FBandPerOctaveDouble);
}

double TDSPSpace::GetBandWidth(double freq) const {
  return GetBandEdgeSup(freq) - GetBandEdgeInf(freq);
}

double TDSPSpace::BandQ() const {
  if (FBandsPerOctave == TFreqBands::fbAlluserPoints) return 0.0;
  const double q = std::pow(2.0, FBandPerOctaveDouble);
  return std::sqrt(q) / (q - 1.0);
}

int TDSPSpace::CalcFreqBands(std::vector<double>& freqs) const {
  freqs.clear();
  const double w = FBandPerOctaveDouble;
  if (FBandsPerOctave == TFreqBands::fbAlluserPoints || !(w > 0.0)) return 0;
  const double q = std::pow(2.0, w);
  const auto capacity = static_cast<std::size_t>(std::nearbyint(10.0 / w)) + 200;
  std::vector<double> c(capacity), lo(capacity), hi(capacity);
  // The limits are met in whole hertz, as the grid keeps the centres: the
  // range a band grid stores is its own first and last centre, and a grid
  // rebuilt from it (a copy switching rate, a stored range) must stop at
  // the same bands, not one further up (or one short at the bottom).
  const auto whole = [](double centre) { return std::nearbyint(centre); };
  c[0] = 1000.0;
  lo[0] = GetBandEdgeInf(1000.0);
  hi[0] = GetBandEdgeSup(1000.0);
  // Upward; the band whose centre first reaches the maximum stays.
  std::size_t p = 1;
  for (; p < capacity && whole(c[p - 1]) < FFrequencyMaxValue; ++p) {
    lo[p] = hi[p - 1];
    hi[p] = lo[p] * q;
    c[p] = std::sqrt(lo[p] * hi[p]);
  }
  // Downward from 1000 Hz, continuing in the following positions.
  std::size_t k = p;
  for (; k < capacity; ++k) {
    if (k == p) {
      hi[k] = lo[0];
    } else {
      if (whole(c[k - 1]) < FFrequencyMinValue) break;
      hi[k] = lo[k - 1];
    }
    lo[k] = hi[k] / q;
    c[k] = std::sqrt(lo[k] * hi[k]);
  }
  c.resize(k);
  std::sort(c.begin(), c.end());
  const double nyquist = std::trunc(FiSR / 2.0);
  for (const double centre : c) {
    if (whole(centre) >= FFrequencyMinValue && centre <= nyquist) freqs.push_back(centre);
  }
  return static_cast<int>(freqs.size());
}

void TDSPSpace::BuildComputedBands() {
  std::vector<double> centres;
  CalcFreqBands(centres);
  std::vector<int> whole;
  whole.reserve(centres.size());
  for (const double centre : centres) {
    const int r = static_cast<int>(std::nearbyint(centre));
    if (whole.empty() || r > whole.back()) whole.push_back(r);
  }
  CustomLogspace(whole);
}

void TDSPSpace::SetFilterGainPrecision(int value) {
  FFilterGainPrecision = std::clamp(value, 0, kMaxPrecision);
  FFilterGainPrecisionMultiplier = PowerOfTen(FFilterGainPrecision);
}

void TDSPSpace::SetFilterQPrecision(int value) {
  FFilterQPrecision = std::clamp(value, 0, kMaxPrecision);
  FFilterQPrecisionMultiplier = PowerOfTen(FFilterQPrecision);
}

}  // namespace lumira
