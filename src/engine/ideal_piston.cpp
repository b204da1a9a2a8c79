/*
 * Tabulates the polar magnitude of an ideal baffled piston for each frequency band.
 * CreateIdealPolar steps the shared physical space through each FreqsNormalized entry. FillBand
 * reads that space's Freq and SpeedOfSound to fill one row, and the original frequency is restored
 * afterwards. Each row covers a half turn in NPoints_Pi steps: 2J1(x)/x up to the quarter turn,
 * then a linear taper from the cover edge toward a frequency-dependent rear level.
 */
#include "engine/ideal_piston.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_constants.h"
#include "engine/physical_space.h"

namespace lumira {

namespace {

constexpr double kPi = kPiSingle;
constexpr double kHalfPi = kHalfPiSingle;
constexpr double kTwoPi = kTwoPiSingle;
constexpr float kNotANumberSubstitute = 1e-5f;

// J1 series: sum of (-1)^m x^(2m+1) / (2^(2m+1) m! (m+1)!), giving 2 J1(x)/x.
float PistonDirectivity(double x, int terms) {
  // The divisor c starts at 2^1·0!·1! = 2. Each step multiplies it by 4m(m+1), giving
  // 2^(2m+1)·m!·(m+1)!.
  double sum = 0;
  double c = 2;
  for (int m = 0; m < terms; ++m) {
    if (m > 0) c = c * (2.0 * m) * (2.0 * (m + 1));
    const double term = std::pow(x, 2 * m + 1) / c;
    sum += (m % 2 == 0) ? term : -term;
  }
  const float value = static_cast<float>(2 * sum / x);
  // At x = 0 the quotient is 0/0. For a large x the series can overflow to inf − inf. Either NaN
  // comes back as kNotANumberSubstitute.
  return std::isnan(value) ? kNotANumberSubstitute : value;
}

// Level the rear keeps relative to the side, by frequency.
double RearFactor(int freq) {
  // For example, 1000 Hz gives min(0.1, 1) = 0.1, and the step above 800 Hz scales it to 0.01. At
  // 250 Hz, v stays 0.4.
  double v = freq > 0 ? std::min(100.0 / freq, 1.0) : 1.0;
  if (freq > 800) return v * 0.1;
  if (freq > 700) return v * 0.2;
  if (freq > 600) return v * 0.3;
  if (freq > 500) return v * 0.4;
  if (freq > 400) return v * 0.5;
  if (freq > 300) return v * 0.6;
  return v;
}

}  // namespace

TPiston::TPiston(TPhysicalSpace& physicalSpace) : FPhysicalSpace(physicalSpace) {
  // Points are set before bands, so the rows created by SetNFreqBands already have their full
  // length.
  SetNPoints_HalfPi(90);
  FFreq = physicalSpace.Freq();
  SetNFreqBands(31);
}

void TPiston::SetNPoints_HalfPi(int value) {
  if (value == FNPoints_HalfPi || value < 1) return;
  FNPoints_HalfPi = value;
  FNPoints_Pi = 2 * value;
  ResizeTable();
}

void TPiston::SetNFreqBands(int value) {
  if (value == FNFreqBands || value < 0) return;
  FNFreqBands = value;
  ResizeTable();
}

void TPiston::SetPistonCoverAngle(int value) {
  if (value == FPistonCoverAngle) return;
  FPistonCoverAngle = std::clamp(value, 0, 180);
  CreateIdealPolar();
}

void TPiston::ResizeTable() {
  FIdealSpkPolarMag.resize(static_cast<size_t>(FNFreqBands));
  // Existing values are kept, and new cells start at zero.
  for (auto& row : FIdealSpkPolarMag) row.resize(static_cast<size_t>(FNPoints_Pi), 0.0f);
}

void TPiston::CreateIdealPolar() {
  const int f0 = FPhysicalSpace.Freq();
  // Copy: setting Freq on the space must not disturb the list we walk.
  const std::vector<int> freqs = FPhysicalSpace.FreqsNormalized;
  // The table only grows. Rows past the list's length keep their old values.
  if (static_cast<int>(freqs.size()) > FNFreqBands) {
    SetNFreqBands(static_cast<int>(freqs.size()));
  }
  for (size_t b = 0; b < freqs.size(); ++b) {
    FPhysicalSpace.SetFreq(freqs[b]);
    FillBand(FIdealSpkPolarMag[b]);
  }
  FPhysicalSpace.SetFreq(f0);
}

void TPiston::FillBand(std::vector<float>& row) const {
  const int h = FNPoints_HalfPi;
  const int p = FNPoints_Pi;
  const int freq = FPhysicalSpace.Freq();
  const double k = kTwoPi * freq / FPhysicalSpace.SpeedOfSound();
  const double a = FInchesSize * 0.0254 / 2;
  const double dTheta = kHalfPi / h;
  // e is the index of half the cover angle. For cover 90 and h = 90, (π/4)/(π/180) = 45, so e = 45
  // and d = 135.
  const int e = static_cast<int>(std::trunc(kPi * FPistonCoverAngle / 360 * h / kHalfPi));
  const int d = p - e;

  row[0] = 1.0f;
  for (int t = 1; t < h; ++t) {
    row[t] = PistonDirectivity(k * a * std::sin(t * dTheta), NPolBessel);
  }
  const double v = RearFactor(freq);
  // taper(e) = 1 and taper(p) = 1 − d·c = v², so the level falls linearly to the rear factor
  // squared at the full half turn.
  const double c = (1 - v * v) / d;
  const auto taper = [&](int t) { return 1 - (t - e) * c; };
  for (int t = e; t < h; ++t) {
    row[t] = static_cast<float>(taper(t) * row[t]);
  }
  // The rear continues from the untapered side level; with half the cover
  // at the quarter turn no taper was applied inside it.
  const double g = e >= h ? row[h - 1] : row[h - 1] / taper(h - 1);
  for (int t = h; t < p; ++t) {
    row[t] = static_cast<float>(g * taper(t));
  }
}

}  // namespace lumira
