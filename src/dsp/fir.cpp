/*
 * Builds and keeps the taps of one FIR filter and the target they are designed from. The
 * constructor and Reset set defaults. They place the equaliser sections and phase points
 * log-spaced between the lowest usable frequency and the main grid's top. SetMaxTaps and
 * SetFirType resize or switch, then redesign through CalcFir, which hands each type to its design
 * or writes a unit impulse when inactive. The reference builders multiply the magnitudes of the
 * active target sections over the FIR grid or the fine grid. While they run, every section is
 * pointed at the grid in use, and each builder ends by pointing them back at the main grid.
 */
#include "dsp/fir.h"

#include <algorithm>
#include <cmath>

#include "dsp/dsp_constants.h"
#include "dsp/sos.h"

namespace lumira {

namespace {
constexpr double kThreePi = 9.42477796076938;
constexpr double kTwentyPi = 62.83185307179586;

// log10 kept in single precision, as the placement of the target needs.
double SingleLog10(int value) {
  return static_cast<float>(std::log10(static_cast<double>(value)));
}

// 10 * Trunc(10^x / 10): a frequency rounded down to 10 Hz.
int TenHzBelow(double exponent) {
  // For example, exponent 2.5 gives 316.2 Hz, then 31.62, truncated to 31, so 310 Hz.
  return 10 * static_cast<int>(std::trunc(std::pow(10.0, exponent) / 10.0));
}

// |H| of a section's current coefficients at z, quotient by ComplexDiv.
double SectionMagnitude(const TSOS& s, Complex z) { return ComplexAbs(SosResponseAt(s.Coefs(), z)); }
}  // namespace

TFIR::TFIR(const TDSPSpace* dspSpace)
    : PeqMg(dspSpace), XoverHpMg(dspSpace), XoverLpMg(dspSpace), FDSPSpace(dspSpace) {
  // Held as a shared pointer to const, so the FIR only reads the fine grid and other holders may
  // share it.
  FHiResDSPSpace = FirFineGrid::Get(FDSPSpace->FrequencyMinValue(), FDSPSpace->FrequencyMaxValue(),
                                    FDSPSpace->SampleRate());
  Active = false;
  FFirType = TFIRType::zetfFCustom;
  FMgPoints = 10;
  XoverHpMg.LpHp = TXoverHPLP::xhlHighPass;
  XoverHpMg.StoreFrequencyCut(1000);
  fc1 = 1000;
  XoverLpMg.LpHp = TXoverHPLP::xhlLowPass;
  XoverLpMg.StoreFrequencyCut(5000);
  fc2 = 5000;
  // Placed while the tap count is still unset; Reset at the end places them again once SetMaxTaps
  // has run.
  SetPhPoints(10);
  FphSegments = 10;
  FKBAlpha = 1.0;
  SetMaxTaps(255);
  // With 255 taps, 0.1 * 255 = 25.5 rounds to 26 samples.
  FFixedLatency = static_cast<int>(std::nearbyint(0.1 * FNMaxTaps));
  Calculando = false;
  Reset();
}

TFIR::~TFIR() = default;

void TFIR::Reset() {
  SetFirType(TFIRType::zetfFCustom);
  fc1 = 1000;
  fc2 = 5000;
  hplp = 0;
  Active = false;
  ResetMgPoints();
  ResetPhPoints();
  MeasureData = nullptr;
  FInfluenceMgLevel = -20.0;
  FInfluenceAutoXover = -6.0;
  FAutoEqXover = false;
  FCalMinMg = 1.0;
  FCalMinPh = 10.0;
  FRefPhBypass = true;
  FRefMgBypass = true;
  FUseAllTaps = true;
  FNCoef = FNMaxTaps;
  std::fill(FReferenceMg.begin(), FReferenceMg.end(), 1.0);
  std::fill(FReferencePh.begin(), FReferencePh.end(), 0.0);
  // Flat again: the fine grid's own arrays serve.
  FHiResRefMg = {};
  FHiResRefPh = {};
  ResetExtenalCoef();
  FKBAlpha = 1.0;
  CalcWindows();
  CalcFir(true, true);
}

void TFIR::ResetExtenalCoef() {
  // Keeps tap 0 present even before the tap arrays are sized, so the external taps become a
  // one-tap unit impulse with no latency.
  if (FExternalCoef.empty()) FExternalCoef.resize(1);
  std::fill(FExternalCoef.begin(), FExternalCoef.end(), 0.0);
  FExternalCoef[0] = 1.0;
  FNExternalCoef = 1;
  FExternalLatency = 0.0;
}

void TFIR::CalcMinUsableFreq() {
  const double fs = FDSPSpace->iSampleRate();
  // The lowest frequency the tap count can shape. For example, 255 taps at 48 kHz: 3π / 511 *
  // 48000 = 885.3, truncated, plus 1, gives 886 Hz, and 443 Hz for the phase.
  FMinUsableFreq = static_cast<int>(std::trunc(kThreePi / (2.0 * FNCoef + 1.0) * fs)) + 1;
  FMinUsablePhFreq = FMinUsableFreq / 2;
}

void TFIR::ResetPeqs() {
  PeqMg.Reset();
  CalcMinUsableFreq();
  const double l0 = SingleLog10(FMinUsableFreq);
  const double l1 = SingleLog10(FDSPSpace->FrequencyMaxValue());
  // The span is cut into NPeqs + 1 steps and section i sits at step i + 1, so no section lands on
  // either end.
  const double step = (l1 - l0) / (PeqMg.NPeqs() + 1);
  for (int i = 0; i < PeqMg.NPeqs(); ++i) {
    TSOS* section = PeqMg.Peq(i);
    section->Reset();
    section->SetFrequency(TenHzBelow(l0 + step * (i + 1)));
  }
  CalcFir(true, false);
}

void TFIR::ResetMgPoints() {
  PeqMg.Reset();
  XoverHpMg.Reset();
  XoverLpMg.Reset();
  CalcMinUsableFreq();
  ResetPeqs();
  XoverHpMg.SetFrequencyCut(FMinUsableFreq);
  if (const TSOS* last = PeqMg.Peq(PeqMg.NPeqs() - 1)) {
    const int f = last->Frequency();
    // Halfway from the last section to the top, kept on 10 Hz steps by integer division. For
    // example, a last section at 10000 Hz with a top of 20000 Hz gives 10000 + 10 * 500 = 15000
    // Hz.
    XoverLpMg.SetFrequencyCut(f + 10 * ((FDSPSpace->FrequencyMaxValue() - f) / 20));
  }
}

void TFIR::ResetPhPoints() {
  CalcMinUsableFreq();
  const double l0 = SingleLog10(FMinUsableFreq);
  const double l1 = SingleLog10(FDSPSpace->FrequencyMaxValue());
  // There are FPhPoints + 2 steps and point i sits at step i + 2. The first point is two steps
  // above the minimum, and the last is one step below the top.
  const double step = (l1 - l0) / (FPhPoints + 2);
  for (int i = 0; i < FPhPoints; ++i) {
    TFrPhPoint* point = PhasePoints[static_cast<std::size_t>(i)].get();
    point->SetActive(false);
    point->CalcPoint();
    point->SetFrequency(TenHzBelow(l0 + step * (i + 2)));
  }
}

void TFIR::SetPhPoints(int value) {
  if (value == FPhPoints || value <= 0) return;
  value = std::min(value, kMaxPhPoints);
  PhasePoints.clear();
  FPhPoints = value;
  for (int i = 0; i < value; ++i) PhasePoints.push_back(std::make_unique<TFrPhPoint>(FDSPSpace));
  ResetPhPoints();
}

TFrPhPoint* TFIR::PhasePoint(int index) {
  if (index < 0 || index >= static_cast<int>(PhasePoints.size())) return nullptr;
  return PhasePoints[static_cast<std::size_t>(index)].get();
}

const TFrPhPoint* TFIR::PhasePoint(int index) const {
  if (index < 0 || index >= static_cast<int>(PhasePoints.size())) return nullptr;
  return PhasePoints[static_cast<std::size_t>(index)].get();
}

double TFIR::Coef(int tap) const {
  if (tap < 0 || tap >= FNMaxTaps) return 0.0;
  if (!Active) return tap == 0 ? 1.0 : 0.0;
  const auto& taps = FFirType == TFIRType::zetfFExternCoefs ? FExternalCoef : FCoef;
  // A tap past the end of the chosen array reads as 0.
  return static_cast<std::size_t>(tap) < taps.size() ? taps[static_cast<std::size_t>(tap)] : 0.0;
}

int TFIR::UseNTaps() const {
  return FFirType == TFIRType::zetfFExternCoefs ? FNExternalCoef : FNCoef;
}

void TFIR::ResizeTapArrays() {
  const auto n = static_cast<std::size_t>(FNMaxTaps);
  for (auto* a : {&FCoef, &FExternalCoef, &FReferenceMg, &FReferencePh, &FHanning_Window,
                  &FHamming_Window, &FBlackman_Window, &FBlackmanHarris_Window, &FKaiserBessel_Window})
    a->resize(n, 0.0);
  FFreqDrawFIR.assign(n / 2 + 1, 0);
}

void TFIR::SetMaxTaps(int value) {
  if (value == FNMaxTaps) return;
  value = std::clamp(value, 1, kMaxTaps);  // 0 (or a damaged count) taken as 1
  // The clamped value may equal the current count, and then nothing is rebuilt.
  if (value == FNMaxTaps) return;
  FNMaxTaps = value;
  FNCoef = value;
  FFixedLatency = static_cast<int>(std::nearbyint(0.1 * FNMaxTaps));
  ResizeTapArrays();
  // The external count never exceeds the taps that exist.
  FNExternalCoef = std::min(FNExternalCoef, FNMaxTaps);
  CalcWindows();
  const bool wasActive = Active;
  // Forced active so CalcFir designs real taps instead of the bypass impulse. The taps are then
  // ready when the FIR is switched on, and the caller's state is restored afterwards.
  Active = true;
  CalcFir(true, true);
  Active = wasActive;
}

void TFIR::SetFirType(TFIRType value) {
  if (value == FFirType) return;
  FFirType = value;
  CalcWindows();
  CalcFir(true, true);
}

void TFIR::CalcFirGrid() {
  const int n = FNCoef;
  const int t = n / 2;
  HwzFIR.assign(static_cast<std::size_t>(t), Complex{});
  HwdibuFIR.assign(static_cast<std::size_t>(t), 0.0);
  if (n <= 0) return;
  const double fs = FDSPSpace->iSampleRate();
  // Bins run from 0 Hz in steps of half the rate over t + 1. For example, 255 taps at 48 kHz give
  // t = 127 and a step of 24000 / 128 = 187.5 Hz, so the last bin is 23625 Hz.
  const double step = static_cast<double>(FDSPSpace->iSampleRate() / 2) / (t + 1);
  for (int k = 0; k < t; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const double f = k * step;
    if (i < FFreqDrawFIR.size()) FFreqDrawFIR[i] = static_cast<int>(std::trunc(f));
    HwdibuFIR[i] = kDspTwoPi * f / fs;
    // Each bin holds e^(-j*w), the point at which the sections' responses are evaluated.
    HwzFIR[i] = ComplexExp(MakeComplex(0.0, -HwdibuFIR[i]));
  }
}

void TFIR::PointTargetAt(const TDSPSpace* space) {
  PeqMg.SetDSPSpace(space);
  XoverHpMg.SetDSPSpace(space);
  XoverLpMg.SetDSPSpace(space);
  for (auto& p : PhasePoints) p->SetDSPSpace(space);
}

void TFIR::AttachMainSpace() {
  // The equaliser bank's grid stands for every target section's grid, and repointing happens only
  // when it is off the main grid.
  if (PeqMg.DSPSpace() != FDSPSpace) PointTargetAt(FDSPSpace);
}

void TFIR::AttachHiResSpace() { PointTargetAt(&FHiResDSPSpace->Space()); }

const std::vector<double>& TFIR::HiResRefMg() const {
  // An empty reference means flat, so the fine grid's own flat arrays are returned.
  return FHiResRefMg.empty() ? FHiResDSPSpace->FlatMagnitude() : FHiResRefMg;
}

const std::vector<double>& TFIR::HiResRefPh() const {
  return FHiResRefPh.empty() ? FHiResDSPSpace->FlatPhase() : FHiResRefPh;
}

void TFIR::CalcReferenceMg() {
  FRefMgBypass = true;
  // The low-latency type designs on the fine grid's bins, and every other type on the FIR grid.
  const bool fine = FFirType == TFIRType::zetfFCustomLowLatency;
  if (fine) FHiResRefMg.resize(static_cast<std::size_t>(FHiResDSPSpace->Bins()));
  std::vector<double>& ref = fine ? FHiResRefMg : FReferenceMg;
  const std::vector<Complex>& z = fine ? FHiResDSPSpace->HiResHwzFIR() : HwzFIR;
  if (fine) AttachHiResSpace(); else AttachMainSpace();
  // Starts at unity so each active section multiplies in its magnitude. With no active section,
  // the reference stays flat and the bypass flag stays set.
  std::fill(ref.begin(), ref.end(), 1.0);
  // Only bins present in both arrays are written.
  const std::size_t bins = std::min(z.size(), ref.size());
  const auto apply = [&](const TSOS& s) {
    FRefMgBypass = false;
    for (std::size_t b = 0; b < bins; ++b) ref[b] *= SectionMagnitude(s, z[b]);
  };
  for (const TXoverIIR* x : {&XoverHpMg, &XoverLpMg})
    if (x->Active)
      for (int s = 0; s < x->MaxOrder(); ++s) apply(*x->XSOS(s));
  for (int s = 0; s < PeqMg.NPeqs(); ++s)
    if (PeqMg.Peq(s)->Active) apply(*PeqMg.Peq(s));
  for (double& v : ref)
    if (v > 0.999 && v < 1.001) v = 1.0;
  AttachMainSpace();
}

void TFIR::CalcReferencePh() {
  FRefPhBypass = true;
  const bool fine = FFirType == TFIRType::zetfFCustomLowLatency;
  if (fine) FHiResRefPh.resize(static_cast<std::size_t>(FHiResDSPSpace->Bins()));
  std::vector<double>& ref = fine ? FHiResRefPh : FReferencePh;
  const std::vector<Complex>& z = fine ? FHiResDSPSpace->HiResHwzFIR() : HwzFIR;
  if (fine) AttachHiResSpace(); else AttachMainSpace();
  std::fill(ref.begin(), ref.end(), 1.0);
  const std::size_t bins = std::min(z.size(), ref.size());
  for (const auto& point : PhasePoints) {
    if (!point->SOS().Active) continue;
    FRefPhBypass = false;
    for (std::size_t b = 0; b < bins; ++b) ref[b] *= SectionMagnitude(point->SOS(), z[b]);
  }
  // A section gain of MaxGain dB stands for pi radians.
  const double maxGain = PhasePoints.empty() ? 15.0 : PhasePoints.front()->SOS().MaxGain;
  for (double& v : ref) {
    // A section magnitude is read as a phase: π times its dB gain over MaxGain. For example, with
    // MaxGain 15 a factor of 5.623 (15 dB) gives 20π * 0.75 / 15 = π. A product of zero or below
    // is replaced by 1e-11 to keep the log finite.
    v = kTwentyPi * std::log10(v > 0.0 ? v : 1e-11) / maxGain;
    if (v > -0.001 && v < 0.001) v = 0.0;
  }
  // Every section reads the main grid again before other calls use it.
  AttachMainSpace();
}

void TFIR::CalcFir(bool calcRefMg, bool calcRefPh) {
  Calculando = true;
  if (!Active) {
    SetBypassCoefs();
  } else {
    switch (FFirType) {
      case TFIRType::zetfFRectangular:
      case TFIRType::zetfFHanning:
      case TFIRType::zetfFHamming:
      case TFIRType::zetfFBlackman:
      case TFIRType::zetfFBlackmanHarris: CalculaFIRWindowed(); break;
      case TFIRType::zetfFCustom: CalculaFIRCustom(calcRefMg, calcRefPh); break;
      case TFIRType::zetfFExternCoefs: break;  // the external taps stand
      case TFIRType::zetfFCustomLowLatency: CalculaFIRCustomLowLatency(calcRefMg, calcRefPh); break;
    }
  }
  Calculando = false;
}

// The unit impulse: the signal passes unchanged, with no latency.
void TFIR::SetBypassCoefs() {
  std::fill(FCoef.begin(), FCoef.end(), 0.0);
  if (!FCoef.empty()) FCoef[0] = 1.0;
  FLatency = 0.0;
}

}  // namespace lumira
