// Frequency responses of the FIR's taps on the main grid.
#include <algorithm>
#include <cmath>

#include "dsp/complex.h"
#include "dsp/dsp_constants.h"
#include "dsp/fir.h"
#include "dsp/fir_transform.h"
#include "dsp/phase_wrap.h"
#include "dsp/sample_search.h"

namespace lumira {

namespace {
// Floor of |H| before its logarithm, so a zero stays finite.
constexpr double kMinMagnitude = 1e-11;

// |H| = 0.5 gives about -6.02 dB; a zero gives -220 dB.
double Decibels(Complex h) { return 20.0 * std::log10(std::max(ComplexAbs(h), kMinMagnitude)); }
}  // namespace

std::vector<double> TFIR::ResponseTaps(int count) const {
  const int n = std::clamp(count, 0, FNMaxTaps);
  std::vector<double> taps(static_cast<std::size_t>(n));
  for (int t = 0; t < n; ++t) taps[static_cast<std::size_t>(t)] = Coef(t);
  return taps;
}

// Horner's rule over the grid's z values, one value per real frequency point, using the used tap
// count.
void TFIR::ResponseAtGrid(std::vector<Complex>& h) const {
  h.assign(static_cast<std::size_t>(FDSPSpace->NRealFreqPoints()), Complex{});
  TapResponseHorner(ResponseTaps(UseNTaps()), FDSPSpace->Hwz(), h, FDSPSpace->UseParallelFor());
}

void TFIR::CalcResponseLineal(std::vector<double>& grafLinIn, std::vector<double>& grafPhin) const {
  std::vector<Complex> h;
  ResponseAtGrid(h);
  grafLinIn.resize(h.size());
  grafPhin.resize(h.size());
  for (std::size_t i = 0; i < h.size(); ++i) {
    grafLinIn[i] = ComplexAbs(h[i]);
    grafPhin[i] = ComplexPhase(h[i].Re, h[i].Im);
  }
}

void TFIR::CalcResponseLinealDirect(std::vector<double>& grafLinIn, std::vector<double>& grafPhin) const {
  std::vector<Complex> h(static_cast<std::size_t>(FDSPSpace->NRealFreqPoints()));
  TapResponseDirect(ResponseTaps(UseNTaps()), FDSPSpace->Hwdibu(), h, FDSPSpace->UseParallelFor());
  grafLinIn.resize(h.size());
  grafPhin.resize(h.size());
  for (std::size_t i = 0; i < h.size(); ++i) {
    grafLinIn[i] = ComplexAbs(h[i]);
    grafPhin[i] = ComplexPhase(h[i].Re, h[i].Im);
  }
}

// Magnitudes within 0.1 dB of zero read as exactly 0 dB.
void TFIR::CalcResponse(std::vector<double>& grafdBin, std::vector<double>& grafPhin) const {
  std::vector<Complex> h;
  ResponseAtGrid(h);
  grafdBin.resize(h.size());
  grafPhin.resize(h.size());
  for (std::size_t i = 0; i < h.size(); ++i) {
    const double db = Decibels(h[i]);
    grafdBin[i] = std::fabs(db) < 0.1 ? 0.0 : db;
    grafPhin[i] = ComplexPhase(h[i].Re, h[i].Im);
  }
}

// Removes the latency's linear phase, wraps to ±180 degrees, adds or subtracts 360 when neighbours
// jump from above 90 to below -90 or back, then restores the latency phase, in radians.
void TFIR::CalcResponseUnWrapped(std::vector<double>& grafdBin, std::vector<double>& grafPhin) const {
  std::vector<double> phase;
  CalcResponse(grafdBin, phase);
  grafPhin.resize(phase.size());
  // The latency is taken out before unwrapping and put back after.
  const double tau = SamplesLatency() * kDspTwoPi / FDSPSpace->iSampleRate();
  const auto& freq = FDSPSpace->FreqDraw();
  double offset = 0.0;
  double previous = 0.0;
  for (std::size_t i = 0; i < phase.size(); ++i) {
    const double fi = freq[i];
    const double phi = WrapAngle180((phase[i] + tau * fi) * kRadToDeg);
    if (i > 0) {
      if (previous > 90.0 && phi < -90.0) offset += 360.0;
      if (previous < -90.0 && phi > 90.0) offset -= 360.0;
    }
    previous = phi;
    grafPhin[i] = (phi + offset) * kDegToRad - tau * fi;
  }
}

void TFIR::CalcResponseComplex(std::vector<Complex>& graf) const {
  ResponseAtGrid(graf);
  // Negating the imaginary part gives the conjugate of the grid response.
  for (Complex& h : graf) h.Im = -h.Im;
}

// dB magnitude at one grid point using FNCoef taps, not the used count; out-of-range points and
// values under 0.001 dB return 0.
double TFIR::CalculaHw_ph_FIR_pto(int punto) const {
  if (punto < 0 || punto >= FDSPSpace->NRealFreqPoints()) return 0.0;
  const auto i = static_cast<std::size_t>(punto);
  Complex h;
  TapResponseHorner(ResponseTaps(FNCoef), std::span(FDSPSpace->Hwz()).subspan(i, 1), std::span(&h, 1), false);
  const double db = Decibels(h);
  return std::fabs(db) < 0.001 ? 0.0 : db;
}

}  // namespace lumira
