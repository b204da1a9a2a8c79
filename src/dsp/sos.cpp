/*
 * Designs one biquad section's coefficients from its type, frequency, gain and Q, and evaluates
 * its response on a grid. Setters only store settings after rounding or limiting them; the
 * coefficients change only when CalcFilter runs. CalcFilter picks a design routine by filter type,
 * or the bypass when the section or its parent bank is inactive or the grid has no positive sample
 * rate. Each design ends in SetCoefs with the header's feedback-sign convention. The response
 * methods hand the section to the shared cascade code as a one-element list.
 */
#include "dsp/sos.h"

#include <algorithm>
#include <cmath>

#include "dsp/dsp_constants.h"
#include "dsp/dsp_space.h"
#include "dsp/peqs.h"
#include "dsp/section_sum.h"
#include "platform/parallel.h"

namespace lumira {

namespace {

constexpr double kSqrt2 = 1.4142135623730951;
// 2*pi*sqrt(2): the 12 dB shelves of ordinals 5 and 6 sit at f*sqrt(2).
constexpr double kTwoPiSqrt2 = 8.885765876316738;
// The constant-Q peak at exactly 12000 Hz is designed for 12000.5 Hz.
constexpr double kPiAt12000_5 = 37700.68263940431;

// Rounds to `multiplier` steps (ties to even), then limits (the upper limit
// first, so the public limits cannot make it undefined); NaN is refused.
bool RoundAndLimit(double value, int multiplier, double lo, double hi, double& out) {
  if (std::isnan(value)) return false;
  const double m = multiplier;
  // With multiplier 10, 2.25 becomes nearbyint(22.5) / 10 = 2.2 in the default rounding mode.
  double v = std::nearbyint(value * m) / m;
  if (v > hi) v = hi;
  if (v < lo) v = lo;
  out = v;
  return true;
}

}  // namespace

Complex SosResponseAt(const SosCoefs& c, Complex z) {
  // With z standing for e^(-jw), (b2 z + b1) z + b0 is the numerator b0 + b1 z^-1 + b2 z^-2.
  const Complex num = ComplexAdd(ComplexMul(ComplexAdd(ComplexMul(MakeComplex(c.b2, 0.0), z),
                                                       MakeComplex(c.b1, 0.0)),
                                            z),
                                 MakeComplex(c.b0, 0.0));
  // a1 and a2 are negated here because the stored values add in the difference equation.
  const Complex den = ComplexAdd(ComplexMul(ComplexAdd(ComplexMul(MakeComplex(-c.a2, 0.0), z),
                                                       MakeComplex(-c.a1, 0.0)),
                                            z),
                                 MakeComplex(1.0, 0.0));
  return ComplexDiv(num, den);
}

TSOS::TSOS(const TDSPSpace* space) : FDSPSpace(space) { Reset(); }

void TSOS::Reset() {
  FilterType = TPeqType::FPARAMETRICOQA;
  SetQ(0.7);
  FGain = 0.0;
  FFrequency = 1000;
  SetBypass();
  Active = false;
  // Active is false here, so this only confirms the bypass. The section stays flat until Active is
  // set and CalcFilter runs again.
  CalcFilter();
}

void TSOS::SetFrequency(int value) {
  // An unchanged value returns before the clamp. Without a grid the value is stored unlimited.
  if (value == FFrequency) return;
  FFrequency = FDSPSpace != nullptr
                   ? std::clamp(value, FDSPSpace->FrequencyMinValue(), FDSPSpace->FrequencyMaxValue())
                   : value;
}

void TSOS::SetGain(double value) {
  if (value == FGain) return;
  const int m = FDSPSpace != nullptr ? FDSPSpace->FilterGainPrecisionMultiplier() : 10;
  // The result of RoundAndLimit is ignored, so a NaN gain leaves FGain as it was. Without a grid
  // the precision multiplier is 10.
  RoundAndLimit(value, m, MinGain, MaxGain, FGain);
}

void TSOS::SetQ(double value) {
  if (value == FQ) return;
  const int m = FDSPSpace != nullptr ? FDSPSpace->FilterQPrecisionMultiplier() : 10;
  RoundAndLimit(value, m, MinQ, MaxQ, FQ);
}

double TSOS::BandwidthOct() const {
  double q = FQ;
  if (FilterType == TPeqType::FPARAMETRICOQC) {
    // For the constant-Q design, the stored Q is divided by V/2, where V = 10^(|gain|/20). At 6.02
    // dB V is about 2, so the bandwidth follows the stored Q unchanged.
    q = FQ / (Power10(std::fabs(FGain) / 20.0) / 2.0);
  } else if (FilterType != TPeqType::FPARAMETRICOQA) {
    return -1.0;
  }
  const double q2 = q * q;
  const double t = (1.0 / q2 + 2.0);
  // Q = sqrt(2) gives q2 = 2 and t = 2.5, so the result is log2(1.25 + 0.75) = 1 octave.
  return std::log2((2.0 * q2 + 1.0) / (2.0 * q2) + std::sqrt(t * t / 4.0 - 1.0));
}

void TSOS::SetBandwidthOct(double octaves) {
  // This inverts BandwidthOct: 1 octave gives sqrt(2) / (2 - 1) = sqrt(2). Filter types other than
  // the two peaking designs keep their Q.
  const double q = std::pow(2.0, octaves / 2.0) / (std::pow(2.0, octaves) - 1.0);
  if (FilterType == TPeqType::FPARAMETRICOQA) {
    SetQ(q);
  } else if (FilterType == TPeqType::FPARAMETRICOQC) {
    SetQ(q * Power10(std::fabs(FGain) / 20.0) / 2.0);
  }
}

void TSOS::SetCustomCoef(double ca0, double ca1, double ca2, double cb0, double cb1, double cb2) {
  Fa0_Custom = ca0;
  Fa1_Custom = ca1;
  Fa2_Custom = ca2;
  Fb0_Custom = cb0;
  Fb1_Custom = cb1;
  Fb2_Custom = cb2;
}

void TSOS::SetCoefs(const SosCoefs& c) {
  b0 = c.b0;
  b1 = c.b1;
  b2 = c.b2;
  a1 = c.a1;
  a2 = c.a2;
}

bool TSOS::ParentActive() const { return FParent == nullptr || FParent->Active(); }

void TSOS::CalcFilter() {
  // Every design divides by the sample rate, so a grid without a positive rate also yields the
  // bypass.
  if (!Active || !ParentActive() || FDSPSpace == nullptr || FDSPSpace->iSampleRate() <= 0) {
    SetBypass();
    return;
  }
  Design();
}

void TSOS::Design() {
  switch (FilterType) {
    case TPeqType::FPARAMETRICOQA: DesignPeaking(); break;
    case TPeqType::FPARAMETRICOQC: DesignConstantQPeaking(); break;
    case TPeqType::FSHELVINGPB6:
    case TPeqType::FSHELVINGPA6:
    case TPeqType::FSHELVINGPB12:
    case TPeqType::FSHELVINGPA12:
    case TPeqType::FSHELVINGPB12Q:
    case TPeqType::FSHELVINGPA12Q:
    case TPeqType::FSHELVINGPB12STD:
    case TPeqType::FSHELVINGPA12STD: DesignShelf(); break;
    case TPeqType::FPASOBAJO:
    case TPeqType::FPASOALTO:
    case TPeqType::FPASOBAJOQ:
    case TPeqType::FPASOALTOQ: DesignPass(); break;
    case TPeqType::FPASOBANDA:
    case TPeqType::FELIMINABANDA: DesignBand(); break;
    case TPeqType::FBYPASS180:
    case TPeqType::FBYPASS360: DesignAllPass(); break;
    case TPeqType::FCoefIIR: DesignCustom(); break;
    // Types without a design routine pass the signal unchanged.
    default: SetBypass(); break;
  }
}

void TSOS::DesignPeaking() {
  const double w = kDspTwoPi * FFrequency / FDSPSpace->iSampleRate();
  const double sn = std::sin(w);
  const double cs = std::cos(w);
  // A is the square root of the linear gain. At 0 dB A is 1, the numerator equals the denominator,
  // and the response is flat.
  const double A = Power10(FGain / 40.0);
  const double alpha = sn / (2.0 * FQ);
  const double d = 1.0 + alpha / A;
  SetCoefs({(1.0 + alpha * A) / d, -2.0 * cs / d, (1.0 - alpha * A) / d, 2.0 * cs / d,
            -(1.0 - alpha / A) / d});
}

void TSOS::DesignConstantQPeaking() {
  const double fs = FDSPSpace->iSampleRate();
  const double K = FFrequency == 12000 ? 1.0 / std::tan(kPiAt12000_5 / fs)
                                       : 1.0 / std::tan(kDspPi * FFrequency / fs);
  const double V = Power10(std::fabs(FGain) / 20.0);
  // A boost puts V/Q in the numerator and 1/Q in the denominator, and a cut swaps them. So a cut
  // of g dB is the exact inverse of a boost of g dB at the same Q.
  const double n = FGain >= 0.0 ? V / FQ : 1.0 / FQ;
  const double dq = FGain >= 0.0 ? 1.0 / FQ : V / FQ;
  const double K2 = K * K;
  const double D = 1.0 + dq * K + K2;
  SetCoefs({(1.0 + n * K + K2) / D, 2.0 * (1.0 - K2) / D, (1.0 - n * K + K2) / D,
            -2.0 * (1.0 - K2) / D, -(1.0 - dq * K + K2) / D});
}

void TSOS::DesignShelf() {
  const TPeqType t = FilterType;
  const bool low = t == TPeqType::FSHELVINGPB6 || t == TPeqType::FSHELVINGPB12 ||
                   t == TPeqType::FSHELVINGPB12Q || t == TPeqType::FSHELVINGPB12STD;
  const bool atSqrt2 = t == TPeqType::FSHELVINGPB12 || t == TPeqType::FSHELVINGPA12;
  const double fs = FDSPSpace->iSampleRate();
  const double w = atSqrt2 ? kTwoPiSqrt2 * FFrequency / fs : kDspTwoPi * FFrequency / fs;
  const double sn = std::sin(w);
  const double cs = std::cos(w);
  const double A = Power10(FGain / 40.0);
  double beta = 0.0;
  if (t == TPeqType::FSHELVINGPB6 || t == TPeqType::FSHELVINGPA6 ||
      t == TPeqType::FSHELVINGPB12Q || t == TPeqType::FSHELVINGPA12Q) {
    const double slope = (t == TPeqType::FSHELVINGPB6 || t == TPeqType::FSHELVINGPA6) ? 0.5 : FQ;
    const double r = (A * A + 1.0) / slope - (A - 1.0) * (A - 1.0);
    // When r is below 0.1, beta is set to exactly 0.1, so a steep slope or a large gain never
    // takes the square root of a negative number.
    beta = r < 0.1 ? 0.1 : std::sqrt(r);
  } else {
    // The plain 12 dB and STD shelves ignore Q and use beta = sqrt(A) / 0.7.
    beta = std::sqrt(A) / 0.7;
  }
  const double ap = A + 1.0;
  const double am = A - 1.0;
  // At 0 dB A is 1 and am is 0, so both branches give a numerator equal to the denominator and the
  // shelf is flat.
  if (low) {
    const double D = ap + am * cs + beta * sn;
    SetCoefs({A * (ap - am * cs + beta * sn) / D, 2.0 * A * (am - ap * cs) / D,
              A * (ap - am * cs - beta * sn) / D, 2.0 * (am + ap * cs) / D,
              -(ap + am * cs - beta * sn) / D});
  } else {
    const double D = ap - am * cs + beta * sn;
    SetCoefs({A * (ap + am * cs + beta * sn) / D, -2.0 * A * (am + ap * cs) / D,
              A * (ap + am * cs - beta * sn) / D, -2.0 * (am - ap * cs) / D,
              -(ap - am * cs - beta * sn) / D});
  }
}

void TSOS::DesignPass() {
  FGain = 0.0;
  const double w = kDspTwoPi * FFrequency / FDSPSpace->iSampleRate();
  const double sn = std::sin(w);
  const double cs = std::cos(w);
  const bool low = FilterType == TPeqType::FPASOBAJO || FilterType == TPeqType::FPASOBAJOQ;
  const bool butterworth = FilterType == TPeqType::FPASOBAJO || FilterType == TPeqType::FPASOALTO;
  double B = 0.0;
  double na2 = 0.0;
  if (butterworth) {
    // Butterworth is the Q form with Q fixed at 1/sqrt(2): then alpha = sn/sqrt(2), which turns
    // 2(1 + alpha) into 2 + sqrt(2) sn.
    B = 2.0 + kSqrt2 * sn;
    na2 = -(2.0 - kSqrt2 * sn) / B;
  } else {
    const double alpha = sn / (2.0 * FQ);
    B = 2.0 * (1.0 + alpha);
    na2 = -2.0 * (1.0 - alpha) / B;
  }
  // Low-pass and high-pass share b0 and b2 and differ only in the sign of b1. b0 is (1 - cs) / B
  // for the low-pass and (1 + cs) / B for the high-pass.
  const double c0 = low ? (1.0 - cs) / B : (1.0 + cs) / B;
  SetCoefs({c0, low ? 2.0 * c0 : -2.0 * c0, c0, 4.0 * cs / B, na2});
}

void TSOS::DesignBand() {
  const double fs = FDSPSpace->iSampleRate();
  const double w = kDspTwoPi * FFrequency / fs;
  const double cs = std::cos(w);
  // Q is raised to at least 1 and to at least 2f/fs. This keeps w/(2qe) at or below pi/2 for the
  // tangent.
  const double qe = std::max(std::max(FQ, 1.0), 2.0 * FFrequency / fs);
  const double k = 1.0 / (std::tan(w / (2.0 * qe)) + 1.0);
  if (FilterType == TPeqType::FPASOBANDA) {
    const double V = Power10(FGain / 20.0);
    // The band-pass scales its numerator by the linear gain V. The notch has unit gain and puts
    // its zero pair at w.
    SetCoefs({(1.0 - k) * V, 0.0, -(1.0 - k) * V, 2.0 * k * cs, -(2.0 * k - 1.0)});
  } else {
    SetCoefs({k, -2.0 * k * cs, k, 2.0 * k * cs, -(2.0 * k - 1.0)});
  }
}

void TSOS::DesignAllPass() {
  FGain = 0.0;
  const double K = 1.0 / std::tan(kDspPi * FFrequency / FDSPSpace->iSampleRate());
  if (FilterType == TPeqType::FBYPASS180) {
    const double r = (1.0 - K) / (1.0 + K);
    // This is the first-order all-pass (r + z^-1) / (1 + r z^-1). Its numerator is the denominator
    // reversed, so |H| is 1 at every frequency.
    SetCoefs({r, 1.0, 0.0, -r, 0.0});
    return;
  }
  const double K2 = K * K;
  const double D = 1.0 + K / FQ + K2;
  // Second order: b2 = 1 and b0 equals the denominator's z^-2 term, so again the numerator is the
  // denominator reversed.
  SetCoefs({(1.0 - K / FQ + K2) / D, 2.0 * (1.0 - K2) / D, 1.0, -2.0 * (1.0 - K2) / D,
            -(1.0 - K / FQ + K2) / D});
}

void TSOS::DesignCustom() {
  // Custom coefficients never set (a0 = 0) have no design: pass unchanged.
  if (Fa0_Custom == 0.0) {
    SetBypass();
    return;
  }
  // Every coefficient is divided by a0. The given a1 and a2 are otherwise stored as they are, so
  // they must already carry the sign that makes them add.
  SetCoefs({Fb0_Custom / Fa0_Custom, Fb1_Custom / Fa0_Custom, Fb2_Custom / Fa0_Custom,
            Fa1_Custom / Fa0_Custom, Fa2_Custom / Fa0_Custom});
}

void TSOS::CalcResponse(std::vector<double>& dB, std::vector<double>& phase) const {
  const TSOS* self = this;
  if (FDSPSpace == nullptr) {
    dB.clear();
    phase.clear();
    return;
  }
  // The section is evaluated as a one-element cascade using the running-sum threshold. Without a
  // grid both vectors are emptied.
  SumSectionResponses(std::span<const TSOS* const>(&self, 1), *FDSPSpace, true, dB, phase);
}

void TSOS::CalcResponseUnWrapped(std::vector<double>& dB, std::vector<double>& phase) const {
  // This delegates to CalcResponse. For a single section the two threshold modes give the same
  // result anyway.
  CalcResponse(dB, phase);
}

void TSOS::CalcResponseComplex(std::vector<Complex>& h) const {
  const TSOS* self = this;
  if (FDSPSpace == nullptr) {
    h.clear();
    return;
  }
  MultiplySectionResponses(std::span<const TSOS* const>(&self, 1), *FDSPSpace, h);
}

}  // namespace lumira
