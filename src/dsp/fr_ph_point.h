#pragma once
// A phase point of the FIR designer's target: one section whose gain
// encodes a phase, 15 dB standing for 180 degrees.

#include <vector>

#include "dsp/dsp_enums.h"
#include "dsp/sos.h"
#include "platform/interface_links.h"

namespace lumira {

class TDSPSpace;

class TFrPhPoint {
 public:
  explicit TFrPhPoint(const TDSPSpace* space);

  double Degrees() const { return FDegrees; }
  // Limited to [-180, 180]; the section's gain becomes degrees*15/180.
  void SetDegrees(double value);

  TSOS& SOS() { return FSOS; }
  const TSOS& SOS() const { return FSOS; }

  int Frequency() const { return FSOS.Frequency(); }
  void SetFrequency(int value) { FSOS.SetFrequency(value); }
  double Q() const { return FSOS.Q(); }
  void SetQ(double value) { FSOS.SetQ(value); }
  bool Active() const { return FSOS.Active; }
  void SetActive(bool value) { FSOS.Active = value; }
  TPointFirType PointType() const;
  void SetPointType(TPointFirType value);

  void CalcPoint() { FSOS.CalcFilter(); }

  // Flat magnitude and, as phase, the section's dB curve.
  void CalcResponse(std::vector<double>& dB, std::vector<double>& phase) const;
  void CalcResponseUnWrapped(std::vector<double>& dB, std::vector<double>& phase) const;

  const TDSPSpace* DSPSpace() const { return FDSPSpace; }
  // Points the phase point (not its section) at another grid.
  void SetDSPSpace(const TDSPSpace* space) { FDSPSpace = space; }

  IEditorFrame* GraphicalInterface = nullptr;  // editor back-link, not owned

 private:
  const TDSPSpace* FDSPSpace = nullptr;
  double FDegrees = 0.0;
  TSOS FSOS;
};

}  // namespace lumira
