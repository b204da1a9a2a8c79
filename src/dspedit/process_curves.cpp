/*
 * Turns a process's stored linear magnitudes and radian phases into the values its chart plots,
 * spreads band hues evenly, and places a band's Q handles from its Q. The dB conversion sends
 * non-positive and NaN magnitudes to kFloorDb. The plotted vectors have one entry per stored
 * response value and are never NaN or below the floor.
 */
#include "dspedit/process_curves.h"

#include <algorithm>
#include <cmath>

#include "dsp/dsp_space.h"
#include "dsp/peqs.h"
#include "dsp/phase_wrap.h"
#include "dsp/sos.h"
#include "model/auto_color.h"
#include "model/generic_dsp_process.h"

namespace lumira {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// With bands = 4 the hues are 0, 0.25, 0.5 and 0.75. A count of 0 or less is taken as 1.
TAlphaColor BandHue(int band, int bands, double lightness) {
  // The hue step is taken in single precision.
  const float step = 1.0f / static_cast<float>(std::max(bands, 1));
  return HSLtoRGB(static_cast<float>(band) * step, 1.0, lightness);
}

}  // namespace

double MagnitudeDb(double linear) {
  // The negated test also catches NaN, which compares false with everything.
  if (!(linear > 0)) return kFloorDb;
  return FloorDb(20 * std::log10(linear));
}

double FloorDb(double dB) { return std::isnan(dB) ? kFloorDb : std::max(dB, kFloorDb); }

std::vector<double> ProcessMagnitudeDb(const TGenericDSPProcess& process) {
  std::vector<double> dB;
  dB.reserve(process.AllProcessResponseMg.size());
  // The gain is subtracted after flooring, so the result is floored again: -200 less a 6 dB gain
  // is -206, which goes back to -200.
  for (const double m : process.AllProcessResponseMg) dB.push_back(FloorDb(MagnitudeDb(m) - process.Gain->dB()));
  return dB;
}

std::vector<double> ProcessPhaseDeg(const TGenericDSPProcess& process) {
  std::vector<double> degrees;
  degrees.reserve(process.AllProcessResponsePh.size());
  for (const double p : process.AllProcessResponsePh) degrees.push_back(WrapAngle180(p * kDegreesPerRadian));
  return degrees;
}

TAlphaColor BandColor(int band, int bands) { return BandHue(band, bands, 0.6); }

TAlphaColor PrintedBandColor(int band, int bands) { return BandHue(band, bands, 0.4); }

bool HasQHandles(TPeqType type) {
  switch (type) {
    case TPeqType::FPARAMETRICOQA:
    case TPeqType::FPARAMETRICOQC:
    case TPeqType::FSHELVINGPB12Q:
    case TPeqType::FSHELVINGPA12Q:
    case TPeqType::FPASOBAJOQ:
    case TPeqType::FPASOALTOQ:
    case TPeqType::FPASOBANDA:
    case TPeqType::FELIMINABANDA: return true;
    default: return false;
  }
}

bool ShowsQHandles(const TSOS& band) {
  return band.Gain() > 0.01 || band.Gain() < -0.01 || band.FilterType == TPeqType::FPASOBAJOQ ||
         band.FilterType == TPeqType::FPASOALTOQ;
}

TQHandles QHandleFrequencies(double frequency, double q, double bandsPerOctave, double axisMinimum,
                             double axisMaximum) {
  // Halves round to even, as the default rounding mode does.
  const int n = static_cast<int>(std::nearbyint((20 - q) * 0.5)) + 10;
  // With q = 1, n = nearbyint(9.5) + 10 = 20 and m = 40. The minimum of 10 binds only for large q:
  // q = 30 gives n = 5 and m = 10.
  const int m = std::max(2 * n, 10);
  const double g = std::pow(2.0, bandsPerOctave * m);
  // The handles sit at f/√g and f·√g, symmetric on a log axis. Each is clamped on its own, so near
  // an axis end one handle can rest on the edge while the other keeps its place.
  const double left = frequency / std::sqrt(g);
  return {std::max(left, axisMinimum), std::min(left * g, axisMaximum)};
}

void RecalcProcess(TGenericDSPProcess& process) {
  // Every band's coefficients are refreshed before the bank sums them. TOnePeqPresenter::RecalcPeq
  // recomputes one band and redraws the chart instead.
  process.PEQS->CalcAllPeqs();
  process.PEQS->CalcResponse(process.PEQSResponseMg, process.PEQSResponsePh);
  process.CalculateProcess();
}

}  // namespace lumira
