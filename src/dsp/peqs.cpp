/*
 * Keeps a resizable bank of TSOS sections on one grid. SetNPeqs replaces the sections through
 * SectionList and spreads their frequencies again, and the Calc methods design or combine the
 * sections over the grid.
 */
#include "dsp/peqs.h"

#include <cmath>

#include "dsp/dsp_space.h"
#include "dsp/section_sum.h"

namespace lumira {

TPeqs::TPeqs(const TDSPSpace* space) : FDSPSpace(space) {
  SetNPeqs(10);
  SetActive(true);
}

void TPeqs::SetNPeqs(int value) {
  // Reset runs only after a real replacement, so an equal or non-positive count keeps the present
  // sections and their settings.
  if (value == NPeqs() || !FPeqs.Replace(value, FDSPSpace, this)) return;
  Reset();
}

// Spreads the sections log-evenly, the first two steps above the bottom of
// the range, each rounded down to a multiple of 10 Hz.
void TPeqs::Reset() {
  FActive = true;
  for (auto& section : FPeqs) section->Reset();
  if (FDSPSpace == nullptr || NPeqs() == 0) return;
  const double lo = static_cast<float>(std::log10(static_cast<double>(FDSPSpace->FrequencyMinValue())));
  const double hi = static_cast<float>(std::log10(static_cast<double>(FDSPSpace->FrequencyMaxValue())));
  // For 20 Hz to 20 kHz and ten sections, step is 3 / 12 = 0.25 decade. The first section lands at
  // 63.2 Hz, which becomes 60, and the last at 11247 Hz, which becomes 11240, one step below the
  // top.
  const double step = (hi - lo) / (NPeqs() + 2);
  for (int i = 0; i < NPeqs(); ++i) {
    const double f = std::pow(10.0, lo + step * (i + 2));
    FPeqs.At(i)->SetFrequency(static_cast<int>(std::trunc(f / 10.0)) * 10);
  }
}

void TPeqs::CalcAllPeqs() {
  for (auto& section : FPeqs) section->CalcFilter();
}

void TPeqs::CalcResponse(std::vector<double>& dB, std::vector<double>& phase) const {
  if (FDSPSpace == nullptr) return;
  SumSectionResponses(FPeqs.Pointers(), *FDSPSpace, true, dB, phase);
}

void TPeqs::CalcResponseUnWrapped(std::vector<double>& dB, std::vector<double>& phase) const {
  if (FDSPSpace == nullptr) return;
  SumSectionResponses(FPeqs.Pointers(), *FDSPSpace, false, dB, phase);
}

void TPeqs::CalcResponseComplex(std::vector<Complex>& h) const {
  if (FDSPSpace == nullptr) return;
  MultiplySectionResponses(FPeqs.Pointers(), *FDSPSpace, h);
}

void TPeqs::SetDSPSpace(const TDSPSpace* space) {
  FDSPSpace = space;
  for (auto& section : FPeqs) section->SetDSPSpace(space);
}

}  // namespace lumira
