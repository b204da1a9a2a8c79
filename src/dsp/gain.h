#pragma once
// Gain block of a user DSP process: decibels with polarity and mute.

#include <string>

#include "dsp/dsp_enums.h"
#include "platform/interface_links.h"

namespace lumira {

class TGain {
 public:
  TGain() { Reset(); }

  // 0 dB, mute off (zegmtDisabled), normal polarity.
  void Reset();

  double dB() const { return FGain; }
  // Limited to [MinGain, MaxGain].
  void SetdB(double value);
  void InvertPolarity();

  // 10^(dB/20) times the mute ordinal, negated when inverted.
  double Lineal() const;
  double Coef() const { return Lineal(); }
  std::string dBToStr() const;

  TGainPolarity Polarity = TGainPolarity::zegmtNormal;
  TGainMute Mute = TGainMute::zegmtDisabled;
  double MaxGain = 12.0;
  double MinGain = -40.0;
  IEditorFrame* GraphicalInterface = nullptr;  // editor back-link, not owned

 private:
  double FCoef = 1.0;  // kept for stored settings; nothing reads it
  double FGain = 0.0;
};

}  // namespace lumira
