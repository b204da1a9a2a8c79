// Tap designs of the FIR designer: windowed ideal filters, linear-phase
// frequency sampling, the low-latency design and the external design from
// a target given point by point.
#include <algorithm>
#include <cmath>

#include "dsp/complex.h"
#include "dsp/dsp_constants.h"
#include "dsp/fir.h"
#include "dsp/fir_transform.h"
#include "dsp/sample_search.h"

namespace lumira {

namespace {
// Transition width per window in units of 1/n of normalised frequency; other types, such as the
// Blackman windows, take 5.5.
double TransitionWidth(TFIRType type) {
  switch (type) {
    case TFIRType::zetfFRectangular: return 0.9;
    case TFIRType::zetfFHanning: return 3.1;
    case TFIRType::zetfFHamming: return 3.3;
    default: return 5.5;
  }
}

// Straight line through (x0, y0) and (x1, y1) at x; y0 when x0 == x1.
double Line(double x, double x0, double x1, double y0, double y1) {
  if (x1 == x0) return y0;
  return (x - x0) * (y1 - y0) / (x1 - x0) + y0;
}
}  // namespace

// A sinc centred on tap n/2 gives a low-pass (hplp 0), high-pass (1) or band-pass (2), times the
// window, which is 1 for the rectangular type. Hamming with n = 100 gives t = 0.033, so a low-pass
// cut of 0.1 fs is designed at 0.1165 fs. Other hplp values leave the taps as they were.
void TFIR::CalculaFIRWindowed() {
  const int n = FNCoef;
  const int half = n / 2;
  const double fs = FDSPSpace->iSampleRate();
  const double t = TransitionWidth(FFirType) / n;
  const std::vector<double>* window = nullptr;
  switch (FFirType) {
    case TFIRType::zetfFHanning: window = &FHanning_Window; break;
    case TFIRType::zetfFHamming: window = &FHamming_Window; break;
    case TFIRType::zetfFBlackman: window = &FBlackman_Window; break;
    case TFIRType::zetfFBlackmanHarris: window = &FBlackmanHarris_Window; break;
    default: break;
  }
  // The cut-offs move outward from the pass band by half the transition.
  const double fLow = fc1 / fs + t / 2.0;
  const double fHigh = fc1 / fs - t / 2.0;
  const double f1 = fc1 / fs - t / 2.0;
  const double f2 = fc2 / fs + t / 2.0;
  if (hplp >= 0 && hplp <= 2) {
    for (int i = 0; i < n; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const double w = window != nullptr ? (*window)[k] : 1.0;
      const int m = i - half;
      double v = 0.0;
      // The limit of sin(2 pi f m)/(pi m) at m = 0 is 2f.
      if (m == 0) {
        v = hplp == 0 ? 2.0 * fLow : hplp == 1 ? 1.0 - 2.0 * fHigh : 2.0 * (f2 - f1);
      } else if (hplp == 0) {
        v = std::sin(kDspTwoPi * fLow * m) / (kDspPi * m);
      } else if (hplp == 1) {
        // Spectral inversion of a low-pass: negated sinc, 1 - 2f at the centre.
        v = -std::sin(kDspTwoPi * fHigh * m) / (kDspPi * m);
      } else {
        v = (std::sin(kDspTwoPi * f2 * m) - std::sin(kDspTwoPi * f1 * m)) / (kDspPi * m);
      }
      FCoef[k] = w * v;
    }
  }
  // Taps past n are zeroed so the whole buffer reads as the filter; latency is the largest tap's
  // index.
  std::fill(FCoef.begin() + n, FCoef.end(), 0.0);
  FLatency = IndexOfLargest(FCoef, FCoef.size());
}

// Frequency-sampling design from the reference magnitude and phase, recomputed first when asked,
// then Hanning-windowed; the design is centred on (n - 1) / 2, which becomes the latency.
void TFIR::CalculaFIRCustom(bool calcRefMg, bool calcRefPh) {
  if (calcRefMg) CalcReferenceMg();
  if (calcRefPh) CalcReferencePh();
  if (FRefMgBypass && FRefPhBypass && FFirType == TFIRType::zetfFCustom) {
    SetBypassCoefs();  // a flat target is the unit impulse
    return;
  }
  const int n = FNCoef;
  std::vector<double> result(static_cast<std::size_t>(FNMaxTaps), 0.0);
  CustomDesignFast(FReferenceMg, FReferencePh, n, result);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    FCoef[k] = result[k] * FHanning_Window[k];
  }
  std::fill(FCoef.begin() + n, FCoef.end(), 0.0);
  FLatency = (n - 1) / 2.0;
}

void TFIR::CalculaFIRCustomLowLatency(bool calcRefMg, bool calcRefPh) {
  const int n = FNCoef;
  // A tenth of the taps, rounded: 1000 taps give 100 samples instead of the centre.
  FFixedLatency = static_cast<int>(std::nearbyint(0.1 * n));
  const int m = FHiResDSPSpace->Bins();
  if (calcRefMg) CalcReferenceMg();
  if (calcRefPh) CalcReferencePh();
  AttachMainSpace();
  std::vector<double> result(static_cast<std::size_t>(n), 0.0);
  LowLatencyDesignFast(HiResRefMg(), HiResRefPh(), m, n, FFixedLatency, result);
  CalcLowLatencyWindow(FFixedLatency);
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    FCoef[k] = result[k] * FHanning_Window[k];
  }
  std::fill(FCoef.begin() + n, FCoef.end(), 0.0);
  FLatency = FFixedLatency;
}

// Resamples a target given at arbitrary frequencies onto t = FNCoef / 2 bins: dB becomes linear
// and degrees radians unless flagged, the end bins take the end points, and bins between are
// interpolated linearly. The taps are then designed as a custom FIR and copied into the external
// taps.
void TFIR::ConvertToCoefs(std::span<const int> freqRef, std::span<const double> mgRef,
                          std::span<const double> phRef, bool isLineal, bool isRadSeg) {
  const std::size_t count = std::min({freqRef.size(), mgRef.size(), phRef.size()});
  if (count == 0) return;  // no target: the taps stay as they are
  std::vector<double> mg(mgRef.begin(), mgRef.begin() + static_cast<std::ptrdiff_t>(count));
  std::vector<double> ph(phRef.begin(), phRef.begin() + static_cast<std::ptrdiff_t>(count));
  if (!isLineal)
    for (double& m : mg) m = Power10(m / 20.0);
  if (!isRadSeg)
    for (double& p : ph) p *= kDegToRad;

  const int t = FNCoef / 2;
  const std::size_t last = count - 1;
  if (t >= 1) {
    FReferenceMg[0] = mg[0];
    FReferencePh[0] = ph[0];
    FReferenceMg[static_cast<std::size_t>(t - 1)] = mg[last];
    FReferencePh[static_cast<std::size_t>(t - 1)] = ph[last];
  }
  std::size_t J = 1;
  for (int k = 1; k <= t - 2; ++k) {
    const auto b = static_cast<std::size_t>(k);
    const double f = FFreqDrawFIR[b];
    while (J < last && freqRef[J] < f) ++J;
    if (count < 2 || f > freqRef[last] || J >= last) {
      // Past the last target point, or in its last segment: held there.
      FReferenceMg[b] = mg[last];
      FReferencePh[b] = ph[last];
      continue;
    }
    const std::size_t j = J - 1;
    FReferenceMg[b] = Line(f, freqRef[j], freqRef[J], mg[j], mg[J]);
    FReferencePh[b] = Line(f, freqRef[j], freqRef[J], ph[j], ph[J]);
  }
  SetFirType(TFIRType::zetfFExternCoefs);
  CalculaFIRCustom(false, false);
  std::copy(FCoef.begin(), FCoef.end(), FExternalCoef.begin());
  FNExternalCoef = FNCoef;
  FExternalLatency = IndexOfLargest(FExternalCoef, FExternalCoef.size());
}

}  // namespace lumira
