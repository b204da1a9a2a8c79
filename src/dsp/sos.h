#pragma once
// One second-order IIR section: a design type, frequency, gain and Q, the
// five coefficients designed from them and the response on a grid.
//
// y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] + a1 y[n-1] + a2 y[n-2], so
// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 - a1 z^-1 - a2 z^-2): the feedback
// coefficients carry the sign that makes them add.

#include <vector>

#include "dsp/complex.h"
#include "dsp/dsp_enums.h"
#include "platform/interface_links.h"

namespace lumira {

class TDSPSpace;
class TPeqs;

// The five designed coefficients; the default is the bypass.
struct SosCoefs {
  double b0 = 1.0;
  double b1 = 0.0;
  double b2 = 0.0;
  double a1 = 0.0;
  double a2 = 0.0;
};

// H at z = e^(-jw) (a grid's Hwz entry), by Horner's rule.
Complex SosResponseAt(const SosCoefs& c, Complex z);

class TSOS {
 public:
  // The grid is not owned and must outlive the section (or be replaced
  // through SetDSPSpace).
  explicit TSOS(const TDSPSpace* space);

  // Peaking, 1000 Hz, 0 dB, Q 0.7, inactive, bypass coefficients.
  void Reset();

  int Frequency() const { return FFrequency; }
  // Limited to the grid's frequency range.
  void SetFrequency(int value);
  double Gain() const { return FGain; }
  // Rounded to the grid's gain precision (ties to even), then limited.
  void SetGain(double value);
  // Stores the gain as given, without rounding or limits.
  void StoreGain(double value) { FGain = value; }
  double Q() const { return FQ; }
  // Rounded to the grid's Q precision (ties to even), then limited.
  void SetQ(double value);

  // Bandwidth in octaves of the two peaking designs; -1 for other types.
  double BandwidthOct() const;
  void SetBandwidthOct(double octaves);

  // Coefficients of the FCoefIIR design, in the order a0..a2, b0..b2.
  void SetCustomCoef(double ca0, double ca1, double ca2, double cb0, double cb1, double cb2);

  const TPeqs* Parent() const { return FParent; }
  void SetParent(const TPeqs* parent) { FParent = parent; }
  const TDSPSpace* DSPSpace() const { return FDSPSpace; }
  void SetDSPSpace(const TDSPSpace* space) { FDSPSpace = space; }

  int IdFilterType() const { return static_cast<int>(FilterType); }

  // Designs the coefficients from the current settings. An inactive
  // section, or one inside an inactive bank, becomes the bypass.
  void CalcFilter();

  SosCoefs Coefs() const { return SosCoefs{b0, b1, b2, a1, a2}; }
  void SetCoefs(const SosCoefs& c);
  void SetBypass() { SetCoefs(SosCoefs{}); }

  // Magnitude in dB and phase in radians at every grid point; the vectors
  // are resized to the grid. |dB| below 0.001 is written as 0.
  void CalcResponse(std::vector<double>& dB, std::vector<double>& phase) const;
  void CalcResponseUnWrapped(std::vector<double>& dB, std::vector<double>& phase) const;
  void CalcResponseComplex(std::vector<Complex>& h) const;

  double b0 = 1.0;
  double b1 = 0.0;
  double b2 = 0.0;
  double a1 = 0.0;
  double a2 = 0.0;
  TPeqType FilterType = TPeqType::FPARAMETRICOQA;
  bool Active = false;
  double Slew = 0.05;  // kept for stored settings; nothing reads it
  double MaxGain = 15.0;
  double MinGain = -15.0;
  double MaxQ = 20.0;
  double MinQ = 0.1;
  IEditorFrame* GraphicalInterface = nullptr;  // editor back-link, not owned

 private:
  bool ParentActive() const;
  void Design();
  void DesignPeaking();
  void DesignConstantQPeaking();
  void DesignShelf();
  void DesignPass();
  void DesignBand();
  void DesignAllPass();
  void DesignCustom();

  const TDSPSpace* FDSPSpace = nullptr;
  int FFrequency = 1000;
  double FGain = 0.0;
  double FQ = 0.7;
  double Fa0_Custom = 0.0;
  double Fa1_Custom = 0.0;
  double Fa2_Custom = 0.0;
  double Fb0_Custom = 0.0;
  double Fb1_Custom = 0.0;
  double Fb2_Custom = 0.0;
  const TPeqs* FParent = nullptr;
};

}  // namespace lumira
