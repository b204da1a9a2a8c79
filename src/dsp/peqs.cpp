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
  if (value <= 0 || value == NPeqs()) return;
  FPeqs.clear();
  FPeqs.reserve(static_cast<std::size_t>(value));
  for (int i = 0; i < value; ++i) {
    auto section = std::make_unique<TSOS>(FDSPSpace);
    section->SetParent(this);
    FPeqs.push_back(std::move(section));
  }
  ++FGeneration;
  Reset();
}

TSOS* TPeqs::Peq(int index) {
  return index >= 0 && index < NPeqs() ? FPeqs[static_cast<std::size_t>(index)].get() : nullptr;
}

const TSOS* TPeqs::Peq(int index) const {
  return index >= 0 && index < NPeqs() ? FPeqs[static_cast<std::size_t>(index)].get() : nullptr;
}

// Spreads the sections log-evenly, the first two steps above the bottom of
// the range, each rounded down to a multiple of 10 Hz.
void TPeqs::Reset() {
  FActive = true;
  for (auto& section : FPeqs) section->Reset();
  if (FDSPSpace == nullptr || FPeqs.empty()) return;
  const double lo = static_cast<float>(std::log10(static_cast<double>(FDSPSpace->FrequencyMinValue())));
  const double hi = static_cast<float>(std::log10(static_cast<double>(FDSPSpace->FrequencyMaxValue())));
  const double step = (hi - lo) / (NPeqs() + 2);
  for (int i = 0; i < NPeqs(); ++i) {
    const double f = std::pow(10.0, lo + step * (i + 2));
    FPeqs[static_cast<std::size_t>(i)]->SetFrequency(static_cast<int>(std::trunc(f / 10.0)) * 10);
  }
}

void TPeqs::CalcAllPeqs() {
  for (auto& section : FPeqs) section->CalcFilter();
}

std::vector<const TSOS*> TPeqs::Sections() const {
  std::vector<const TSOS*> list;
  list.reserve(FPeqs.size());
  for (const auto& section : FPeqs) list.push_back(section.get());
  return list;
}

void TPeqs::CalcResponse(std::vector<double>& dB, std::vector<double>& phase) const {
  if (FDSPSpace == nullptr) return;
  SumSectionResponses(Sections(), *FDSPSpace, true, dB, phase);
}

void TPeqs::CalcResponseUnWrapped(std::vector<double>& dB, std::vector<double>& phase) const {
  if (FDSPSpace == nullptr) return;
  SumSectionResponses(Sections(), *FDSPSpace, false, dB, phase);
}

void TPeqs::CalcResponseComplex(std::vector<Complex>& h) const {
  if (FDSPSpace == nullptr) return;
  MultiplySectionResponses(Sections(), *FDSPSpace, h);
}

void TPeqs::SetDSPSpace(const TDSPSpace* space) {
  FDSPSpace = space;
  for (auto& section : FPeqs) section->SetDSPSpace(space);
}

}  // namespace lumira
