#pragma once
// Low- or high-pass IIR crossover (Butterworth, Linkwitz-Riley or Bessel)
// as a cascade of up to MaxOrder biquad sections on one grid.

#include <string_view>
#include <vector>

#include "dsp/complex.h"
#include "dsp/dsp_enums.h"
#include "dsp/section_list.h"
#include "dsp/sos.h"
#include "platform/interface_links.h"

namespace lumira {

class TDSPSpace;

class TXoverIIR {
 public:
  // Eight sections; Linkwitz-Riley, order 2, 1000 Hz, low-pass, inactive.
  explicit TXoverIIR(const TDSPSpace* space);
  TXoverIIR(const TXoverIIR&) = delete;
  TXoverIIR& operator=(const TXoverIIR&) = delete;

  void Reset();

  int MaxOrder() const { return FXSOS.Count(); }
  // Replaces every section by `value` fresh ones (Order is kept). Nothing
  // for a count <= 0 or the present count. Pointers to the old sections
  // become invalid; holders resolve sections by number through XSOS().
  void SetMaxOrder(int value);
  unsigned Generation() const { return FXSOS.Generation(); }

  int FrequencyCut() const { return FFrequencyCut; }
  // Limited to the grid's frequency range.
  void SetFrequencyCut(int value);
  // Stores the cut-off as given.
  void StoreFrequencyCut(int value) { FFrequencyCut = value; }
  int Order() const { return FOrder; }
  void SetOrder(int value);
  TXoverType XoverType() const { return FXoverType; }
  void SetXoverType(TXoverType value);

  // Section `index`, or nullptr when there is no such section.
  TSOS* XSOS(int index) { return FXSOS.At(index); }
  const TSOS* XSOS(int index) const { return FXSOS.At(index); }

  std::string_view TypeShortString() const;
  std::string_view TypeLongString() const;

  // Designs the sections; an inactive crossover is flat.
  void CalcXover();

  void CalcResponse(std::vector<double>& dB, std::vector<double>& phase) const;
  void CalcResponseUnWrapped(std::vector<double>& dB, std::vector<double>& phase) const;
  void CalcResponseComplex(std::vector<Complex>& h) const;

  const TDSPSpace* DSPSpace() const { return FDSPSpace; }
  // Points the crossover (not its sections) at another grid.
  void SetDSPSpace(const TDSPSpace* space) { FDSPSpace = space; }

  bool Active = false;
  TXoverHPLP LpHp = TXoverHPLP::xhlLowPass;
  IEditorFrame* GraphicalInterface = nullptr;  // editor back-link, not owned

 private:
  void BypassAll();
  void DesignButterworth();
  void DesignLinkwitzRiley();
  void DesignBessel();

  const TDSPSpace* FDSPSpace = nullptr;
  int FFrequencyCut = 1000;
  int FOrder = 2;
  TXoverType FXoverType = TXoverType::XButtw;
  SectionList FXSOS;
};

}  // namespace lumira
