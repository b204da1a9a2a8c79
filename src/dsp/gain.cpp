/*
 * Holds a gain in dB with its limits, a polarity and a mute, and folds them into one linear
 * factor.
 */
#include "dsp/gain.h"

#include <cmath>

#include "dsp/complex.h"
#include "platform/number_text.h"

namespace lumira {

void TGain::Reset() {
  FGain = 0.0;
  Mute = TGainMute::zegmtDisabled;
  Polarity = TGainPolarity::zegmtNormal;
  FCoef = 1.0;
}

void TGain::SetdB(double value) {
  // NaN and unchanged values are ignored; others are clamped, so 20 dB with the default limits
  // stores 12.
  if (value == FGain || std::isnan(value)) return;
  double v = value;
  if (v > MaxGain) v = MaxGain;
  if (v < MinGain) v = MinGain;
  FGain = v;
}

void TGain::InvertPolarity() {
  Polarity = Polarity == TGainPolarity::zegmtInverted ? TGainPolarity::zegmtNormal
                                                       : TGainPolarity::zegmtInverted;
}

double TGain::Lineal() const {
  // A byte outside the mute enumeration counts as muted.
  const double pass = Mute == TGainMute::zegmtDisabled ? 1.0 : 0.0;
  const double sign = Polarity == TGainPolarity::zegmtInverted ? -1.0 : 1.0;
  // Example: 6 dB, unmuted and inverted, gives about -1.995.
  return Power10(FGain / 20.0) * pass * sign;
}

std::string TGain::dBToStr() const { return FormatFixed(FGain, 1); }

}  // namespace lumira
