#pragma once
// A bank of parametric equaliser sections on one grid. The bank owns its
// sections; replacing them (SetNPeqs) invalidates pointers to the old
// ones, so holders keep a section's number and resolve it with Peq(), and
// can notice a replacement through Generation().

#include <vector>

#include "dsp/complex.h"
#include "dsp/section_list.h"
#include "dsp/sos.h"
#include "platform/interface_links.h"

namespace lumira {

class TDSPSpace;

class TPeqs {
 public:
  // Ten sections, bank active.
  explicit TPeqs(const TDSPSpace* space);
  TPeqs(const TPeqs&) = delete;
  TPeqs& operator=(const TPeqs&) = delete;

  int NPeqs() const { return FPeqs.Count(); }
  // Replaces every section by `value` fresh ones and resets the bank.
  // Nothing for a count <= 0 (a damaged record) or the present count.
  void SetNPeqs(int value);

  bool Active() const { return FActive; }
  // Does not redesign the sections.
  void SetActive(bool value) { FActive = value; }

  // Section `index`, or nullptr when there is no such section.
  TSOS* Peq(int index) { return FPeqs.At(index); }
  const TSOS* Peq(int index) const { return FPeqs.At(index); }
  // Counts replacements of the sections.
  unsigned Generation() const { return FPeqs.Generation(); }

  // Bank active, every section reset, frequencies spread over the range.
  void Reset();
  void CalcAllPeqs();

  // Summed dB and unfolded phase of all sections (whatever their Active
  // flag: their current coefficients count).
  void CalcResponse(std::vector<double>& dB, std::vector<double>& phase) const;
  void CalcResponseUnWrapped(std::vector<double>& dB, std::vector<double>& phase) const;
  void CalcResponseComplex(std::vector<Complex>& h) const;

  const TDSPSpace* DSPSpace() const { return FDSPSpace; }
  // Points the bank and each of its sections at another grid.
  void SetDSPSpace(const TDSPSpace* space);

  IEditorFrame* GraphicalInterface = nullptr;  // editor back-link, not owned

 private:
  const TDSPSpace* FDSPSpace = nullptr;
  bool FActive = false;
  SectionList FPeqs;
};

}  // namespace lumira
