// Tap windows and the grids the FIR designer rebuilds with them.
#include <algorithm>
#include <cmath>

#include "dsp/dsp_constants.h"
#include "dsp/fir.h"

namespace lumira {

namespace {
constexpr double kFourPi = 12.566370614359172;
constexpr double kSixPi = 18.84955592153876;

// Modified Bessel function of order 0 by its rational approximation.
double BesselI0(double x) {
  if (x == 0.0) return 1.0;
  const double y = x * x;
  const double p =
      1440482982.27235 +
      y * (356644482.244025 +
           y * (21641557.2361227 +
                y * (571661.130563785 +
                     y * (8307.92541809429 +
                          y * (75.4337328948189 +
                               y * (0.463076284721 +
                                    y * (0.00202591084143397 +
                                         y * (6.54858370096785e-06 +
                                              y * (1.60224679395361e-08 +
                                                   y * (3.0093112711296e-11 +
                                                        y * (4.35125971262668e-14 +
                                                             y * (4.794402575483e-17 +
                                                                  y * (3.80715242345326e-20 +
                                                                       y * 2.10580722890567e-23)))))))))))));
  const double q = y * (y * (y - 3076.46912682801) + 3476263.32405882) - 1440482982.27235;
  return -p / q;
}
}  // namespace

void TFIR::CalcWindows() {
  CalcMinUsableFreq();
  const int n = FNCoef;
  const int half = n / 2;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double m = i - half;
    FHanning_Window[k] = 0.5 + 0.5 * std::cos(kDspTwoPi * m / n);
    FHamming_Window[k] = 0.54 + 0.46 * std::cos(kDspTwoPi * m / n);
    if (n > 1) {
      const double d = n - 1;
      FBlackman_Window[k] = 0.42 + 0.5 * std::cos(kDspTwoPi * m / d) + 0.08 * std::cos(kFourPi * m / d);
      FBlackmanHarris_Window[k] = 0.35875 + 0.48829 * std::cos(kDspTwoPi * m / d) +
                                  0.14128 * std::cos(kFourPi * m / d) +
                                  0.01168 * std::cos(kSixPi * m / d);
    } else {
      // A single tap passes unchanged.
      FBlackman_Window[k] = 1.0;
      FBlackmanHarris_Window[k] = 1.0;
    }
  }
  CalcKaiserBesselWindow();
  CalcFirGrid();
  CalcFreqToFirRef();
  // The fine grid is shared and immutable; only the low-latency window is
  // rebuilt here.
  if (FFirType == TFIRType::zetfFCustomLowLatency) CalcLowLatencyWindow(FFixedLatency);
}

void TFIR::CalcLowLatencyWindow(int latency) {
  const int n = std::min(FNCoef, static_cast<int>(FHanning_Window.size()));
  const int rise = latency;
  const int fall = n - latency;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (i < rise)
      FHanning_Window[k] = 0.5 + 0.5 * std::cos(kDspPi * (i - rise) / rise);
    else
      FHanning_Window[k] = fall > 0 ? 0.5 + 0.5 * std::cos(kDspPi * (i - rise) / fall) : 1.0;
  }
}

void TFIR::CalcKaiserBesselWindow() {
  auto& w = FKaiserBessel_Window;
  const int n = std::min(FNCoef, static_cast<int>(w.size()));
  const int half = n / 2;
  const double alpha = FKBAlpha;
  double s = 0.0;
  for (int i = 0; i < half; ++i) {
    const double r = 4.0 * i / n - 1.0;
    s += BesselI0(kDspPi * alpha * std::sqrt(1.0 - r * r));
    w[static_cast<std::size_t>(i)] = s;
  }
  s += 1.0;  // the point at N/2, where the root is 0
  for (int i = 0; i < half; ++i) {
    const auto k = static_cast<std::size_t>(i);
    w[k] = std::sqrt(w[k] / s);
    w[static_cast<std::size_t>(n - 1 - i)] = w[k];
  }
  if (n % 2 == 1) w[static_cast<std::size_t>(half)] = 1.0;  // the centre of an odd window
  std::fill(w.begin() + n, w.end(), 0.0);
}

void TFIR::SetKBAlpha(double value) {
  if (value == FKBAlpha) return;
  if (value > 0.0) {
    FKBAlpha = value;
    CalcKaiserBesselWindow();
  } else {
    std::fill(FKaiserBessel_Window.begin(), FKaiserBessel_Window.end(), 1.0);
  }
}

// The lookup is a formula, not a table of every hertz (a table would cost
// each process 80 kB): its inputs are kept as they are now.
void TFIR::CalcFreqToFirRef() {
  FFirRefTop = std::max(FDSPSpace->FrequencyMaxValue(), 0);
  FFirRefBins = FNCoef / 2;
  FFirRefStep = static_cast<double>(FDSPSpace->iSampleRate() / 2) / (FFirRefBins + 1);
}

// The first bin at or above the frequency, at most the last bin.
int TFIR::FreqToFirRef(int value) const {
  if (FFirRefTop <= 0) return 0;
  value = std::clamp(value, FDSPSpace->FrequencyMinValue(), FDSPSpace->FrequencyMaxValue() - 1);
  value = std::clamp(value, 0, FFirRefTop - 1);
  const double h = value;
  const int t = FFirRefBins;
  const auto below = [&](int k) { return k < t && k * FFirRefStep < h; };
  int k = FFirRefStep > 0 ? std::clamp(static_cast<int>(std::ceil(h / FFirRefStep)), 0, std::max(t, 0)) : 0;
  while (k > 0 && !below(k - 1)) --k;
  while (below(k)) ++k;
  return k;
}

}  // namespace lumira
