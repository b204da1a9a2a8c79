/*
 * Builds a low- or high-pass crossover by writing coefficients directly into a numbered list of
 * sections. The setters only store the cut-off, order and type; they keep the order even for
 * Linkwitz-Riley and no higher than the section count. CalcXover first makes every section a flat,
 * active bypass. One design routine then fills the sections the current order needs, skipping
 * numbers the list lacks. The response methods treat all sections, designed or flat, as one
 * cascade.
 */
#include "dsp/xover_iir.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "dsp/dsp_constants.h"
#include "dsp/dsp_space.h"
#include "dsp/section_sum.h"

namespace lumira {

namespace {

constexpr int kDefaultMaxOrder = 8;

struct BesselStage {
  double a;
  double b;
};

struct BesselOrder {
  double firstOrderT;  // 0 for even orders
  std::array<BesselStage, 4> stages;
  int stageCount;
  // DesignBessel lowers a low-pass cut-off above this value down to it.
  int maxLowPassCut;
};

// Normalised low-pass factors 1 / (1 + a s + b s^2) per order 1..8.
constexpr std::array<BesselOrder, 8> kBessel = {{
    {1.0, {}, 0, 20000},
    {0.0, {{{1.3617, 0.618}}}, 1, 18800},
    {1.323, {{{0.9996, 0.4772}}}, 1, 16500},
    {0.0, {{{1.3397, 0.4889}, {0.7743, 0.389}}}, 2, 14900},
    {1.502, {{{1.1402, 0.4128}, {0.6216, 0.3245}}}, 2, 13650},
    {0.0, {{{1.2217, 0.3887}, {0.9686, 0.3505}, {0.5131, 0.2756}}}, 3, 12550},
    {1.684, {{{1.0944, 0.3395}, {0.8304, 0.3011}, {0.4332, 0.2381}}}, 3, 11650},
    {0.0, {{{1.1112, 0.3162}, {0.9754, 0.2979}, {0.7202, 0.2621}, {0.3728, 0.2087}}}, 4, 10900},
}};

struct PlacedStage {
  int index;
  SosCoefs coefs;
};

// Butterworth of order n by the bilinear transform: an optional first-order
// stage in section 1, then the second-order stages (section 0 unused).
std::vector<PlacedStage> ButterworthStages(int n, double fc, double fs, bool lowPass) {
  // K is tan(pi fc / fs) for a low-pass and its reciprocal for a high-pass. s flips the sign of
  // the odd-power terms, so the same formulas serve both.
  const double t = std::tan(kDspTwoPi * fc / fs / 2.0);
  const double K = lowPass ? t : 1.0 / t;
  const double s = lowPass ? 1.0 : -1.0;
  // Order n = 3 gives r = 1 and m = 1: a first-order stage in section 1 and one second-order stage
  // in section 2.
  const int r = n % 2;
  const int m = (n - r) / 2;
  std::vector<PlacedStage> stages;
  int index = 1;
  if (r == 1) {
    stages.push_back({index++, {K / (K + 1.0), s * K / (K + 1.0), 0.0, -s * (K - 1.0) / (K + 1.0), 0.0}});
  }
  const double K2 = K * K;
  for (int k = 1; k <= m; ++k) {
    // For n = 2 the single stage has theta = 3pi/4, so c = -sqrt(2)/2 and D = 1 + sqrt(2) K + K^2.
    const double theta = (n + 2 * k - 1) * kDspPi / (2.0 * n);
    const double c = std::cos(theta);
    const double D = 1.0 - 2.0 * K * c + K2;
    stages.push_back({index++,
                      {K2 / D, 2.0 * s * K2 / D, K2 / D, -2.0 * s * (K2 - 1.0) / D,
                       -(1.0 + 2.0 * K * c + K2) / D}});
  }
  return stages;
}

}  // namespace

TXoverIIR::TXoverIIR(const TDSPSpace* space) : FDSPSpace(space) {
  // Replacing the empty list creates eight fresh sections with no parent bank.
  SetMaxOrder(kDefaultMaxOrder);
  Reset();
}

void TXoverIIR::Reset() {
  for (auto& section : FXSOS) section->Reset();
  FFrequencyCut = 1000;
  FOrder = 2;
  Active = false;
  // BypassAll marks every section Active. DesignBessel needs this so that CalcFilter designs its
  // sections instead of bypassing them.
  BypassAll();
  SetXoverType(TXoverType::XLRiley);
}

void TXoverIIR::SetMaxOrder(int value) {
  // Replace refuses counts of 0 or less. The order is not lowered along with the count.
  if (value != MaxOrder()) FXSOS.Replace(value, FDSPSpace, nullptr);
}

void TXoverIIR::SetFrequencyCut(int value) {
  if (value == FFrequencyCut) return;
  FFrequencyCut = FDSPSpace != nullptr
                      ? std::clamp(value, FDSPSpace->FrequencyMinValue(), FDSPSpace->FrequencyMaxValue())
                      : value;
}

void TXoverIIR::SetOrder(int value) {
  if (value == FOrder) return;
  if (value <= 0) value = 1;
  // For example, with Linkwitz-Riley, 3 becomes 4, and 0 becomes 1 and then 2. The result is then
  // capped at MaxOrder.
  if (FXoverType == TXoverType::XLRiley && value % 2 == 1) value += 1;
  FOrder = std::min(value, MaxOrder());
}

void TXoverIIR::SetXoverType(TXoverType value) {
  if (value == FXoverType) return;
  if (FOrder <= 0) FOrder = 1;
  // Switching to Linkwitz-Riley raises an odd order by one, for example 5 to 6.
  if (value == TXoverType::XLRiley && FOrder % 2 == 1) FOrder += 1;
  FOrder = std::min(FOrder, MaxOrder());
  FXoverType = value;
}

std::string_view TXoverIIR::TypeShortString() const {
  switch (FXoverType) {
    case TXoverType::XButtw: return "Butterw";
    case TXoverType::XLRiley: return "L-Riley";
    case TXoverType::XBessel: return "Bessel";
  }
  return {};
}

std::string_view TXoverIIR::TypeLongString() const {
  switch (FXoverType) {
    case TXoverType::XButtw: return "Butterworth";
    case TXoverType::XLRiley: return "Linkwitz Riley";
    case TXoverType::XBessel: return "Bessel";
  }
  return {};
}

void TXoverIIR::BypassAll() {
  for (auto& section : FXSOS) {
    section->SetBypass();
    section->Active = true;
  }
}

void TXoverIIR::CalcXover() {
  // Bypassing first leaves every section the current order does not use flat.
  BypassAll();
  if (!Active || FDSPSpace == nullptr || FDSPSpace->iSampleRate() <= 0) return;
  switch (FXoverType) {
    case TXoverType::XButtw: DesignButterworth(); break;
    case TXoverType::XLRiley: DesignLinkwitzRiley(); break;
    case TXoverType::XBessel: DesignBessel(); break;
  }
}

// Sections beyond MaxOrder (a crossover shrunk by SetMaxOrder) are skipped.
void TXoverIIR::DesignButterworth() {
  const bool low = LpHp == TXoverHPLP::xhlLowPass;
  for (const auto& stage : ButterworthStages(FOrder, FFrequencyCut, FDSPSpace->iSampleRate(), low)) {
    if (TSOS* section = XSOS(stage.index)) {
      section->SetCoefs(stage.coefs);
      section->SetFrequency(FFrequencyCut);
    }
  }
}

// The square of a Butterworth of half the order: its stages twice in a row
// from section 0.
void TXoverIIR::DesignLinkwitzRiley() {
  // Each half is a Butterworth of order FOrder / 2. For example, order 6 gives a first-order and a
  // second-order stage, copied into sections 0-1 and again into 2-3.
  if (FOrder % 2 == 1) FOrder += 1;
  const bool low = LpHp == TXoverHPLP::xhlLowPass;
  const auto stages = ButterworthStages(FOrder / 2, FFrequencyCut, FDSPSpace->iSampleRate(), low);
  for (const auto& stage : stages) {
    if (TSOS* section = XSOS(stage.index)) section->SetFrequency(FFrequencyCut);
  }
  int index = 0;
  for (int copy = 0; copy < 2; ++copy) {
    for (const auto& stage : stages) {
      if (TSOS* section = XSOS(index++)) section->SetCoefs(stage.coefs);
    }
  }
}

void TXoverIIR::DesignBessel() {
  if (FOrder < 1 || FOrder > static_cast<int>(kBessel.size())) return;
  const BesselOrder& table = kBessel[static_cast<std::size_t>(FOrder - 1)];
  const bool low = LpHp == TXoverHPLP::xhlLowPass;
  // The lowered cut-off is stored, so it remains in FFrequencyCut after the design.
  if (low && FFrequencyCut > table.maxLowPassCut) FFrequencyCut = table.maxLowPassCut;
  const double fc = FFrequencyCut;
  int index = 1;
  if (table.firstOrderT > 0.0) {
    if (TSOS* section = XSOS(index)) {
      const double f = low ? fc * table.firstOrderT : fc / table.firstOrderT;
      section->SetFrequency(static_cast<int>(std::nearbyint(f)));
      // The coefficients use the section's frequency after SetFrequency has limited it to the
      // grid's range, not the unrounded f.
      const double u = std::tan(kDspTwoPi * section->Frequency() / FDSPSpace->iSampleRate() / 2.0);
      const double r = (1.0 - u) / (1.0 + u);
      const double c0 = low ? (1.0 - r) / 2.0 : (1.0 + r) / 2.0;
      // H = c0 (1 +/- z^-1) / (1 - r z^-1). The low-pass has its zero at z = -1 and the high-pass
      // at z = 1.
      section->SetCoefs({c0, low ? c0 : -c0, 0.0, r, 0.0});
      section->StoreGain(0.0);
    }
    ++index;
  }
  for (int k = 0; k < table.stageCount; ++k, ++index) {
    TSOS* section = XSOS(index);
    if (section == nullptr) continue;
    const BesselStage& st = table.stages[static_cast<std::size_t>(k)];
    const double root = std::sqrt(st.b);
    // With fc = 1000 and b = 0.25 the root is 0.5. That places a low-pass stage at 2000 Hz or a
    // high-pass stage at 500 Hz, and its Q is root / a.
    section->SetFrequency(static_cast<int>(std::nearbyint(low ? fc / root : fc * root)));
    section->SetQ(root / st.a);
    section->FilterType = low ? TPeqType::FPASOBAJOQ : TPeqType::FPASOALTOQ;
    // The section's Q pass design computes the coefficients, using the Q that SetQ has already
    // rounded and limited to the section's range.
    section->CalcFilter();
  }
}

void TXoverIIR::CalcResponse(std::vector<double>& dB, std::vector<double>& phase) const {
  if (FDSPSpace == nullptr) return;
  // Bypassed sections have |H| = 1 and add 0 dB, so unused sections do not change the dB sum.
  SumSectionResponses(FXSOS.Pointers(), *FDSPSpace, true, dB, phase);
}

void TXoverIIR::CalcResponseUnWrapped(std::vector<double>& dB, std::vector<double>& phase) const {
  if (FDSPSpace == nullptr) return;
  // Unlike CalcResponse, this thresholds each section's dB value before adding it.
  SumSectionResponses(FXSOS.Pointers(), *FDSPSpace, false, dB, phase);
}

void TXoverIIR::CalcResponseComplex(std::vector<Complex>& h) const {
  if (FDSPSpace == nullptr) return;
  MultiplySectionResponses(FXSOS.Pointers(), *FDSPSpace, h);
}

}  // namespace lumira
