/*
 * Keeps one delay in whole samples and derives seconds, milliseconds and four distances from it at
 * the current speed of sound. Each unit setter converts to samples, limits the value and rounds
 * it. Recompute then rebuilds all six views from that count, so a unit read back shows the rounded
 * delay actually held. Without a grid the unit setters do nothing and Recompute sets every view to
 * zero.
 */
#include "dsp/delay.h"

#include <cmath>

#include "dsp/dsp_space.h"
#include "platform/number_text.h"

namespace lumira {

namespace {

constexpr double kFeetPerMetre = 3.2808399;
constexpr double kInchesPerCm = 0.3937;
constexpr double kCmPerInch = 2.54;

}  // namespace

TDelay::TDelay(const TDSPSpace* space) : FDSPSpace(space) {}

TSampleRate TDelay::SampleRate() const {
  return FDSPSpace != nullptr ? FDSPSpace->SampleRate() : TSampleRate::sr48k;
}

void TDelay::SetMaxSamples(int value) {
  if (value == FMaxDelaySamples || value < 0) return;
  FMaxDelaySamples = value;
  // Lowering goes through SetSamples so the views are rebuilt for the new delay.
  if (value < FDelaySamples) SetSamples(value);
}

void TDelay::SetSamples(int value) {
  // A value above the maximum is stored here and then lowered by Recompute.
  if (value == FDelaySamples || value < 0) return;
  FDelaySamples = value;
  Recompute();
}

// `converted` is the delay in samples before rounding. It is limited to
// [0, MaxSamples] first so that a huge or infinite value cannot overflow.
void TDelay::SetFromUnit(double value, double current, double converted) {
  // The test !(value >= 0.0) rejects negative values and NaN alike. A value equal to the current
  // view changes nothing.
  if (value == current || !(value >= 0.0) || std::isnan(converted)) return;
  double samples = converted;
  if (samples < 0.0) samples = 0.0;
  if (samples > FMaxDelaySamples) samples = FMaxDelaySamples;
  FDelaySamples = static_cast<int>(std::nearbyint(samples));
  Recompute();
}

void TDelay::Setseg(double value) {
  if (FDSPSpace == nullptr) return;
  SetFromUnit(value, FDelaySeg, value * FDSPSpace->iSampleRate());
}

void TDelay::Setms(double value) {
  if (FDSPSpace == nullptr) return;
  SetFromUnit(value, FDelayMs, value * (FDSPSpace->iSampleRate() / 1000.0));
}

void TDelay::Setcm(double value) {
  if (FDSPSpace == nullptr) return;
  SetFromUnit(value, FDelayCm, value / (FDSPSpace->SecondsPerSample() * FSoundSpeed * 100.0));
}

void TDelay::Setmeters(double value) {
  if (FDSPSpace == nullptr) return;
  // At 25 degrees C and 1/48000 s per sample, 1 metre is 1 / (346.4456 / 48000), about 138.55
  // samples, which is stored as 139.
  SetFromUnit(value, FDelayMeters, value / (FDSPSpace->SecondsPerSample() * FSoundSpeed));
}

void TDelay::Setinches(double value) {
  if (FDSPSpace == nullptr) return;
  SetFromUnit(value, FDelayInches,
              value * kCmPerInch / (FDSPSpace->SecondsPerSample() * FSoundSpeed * 100.0));
}

void TDelay::Setfeet(double value) {
  if (FDSPSpace == nullptr) return;
  SetFromUnit(value, FDelayFeet, value / kFeetPerMetre / (FDSPSpace->SecondsPerSample() * FSoundSpeed));
}

void TDelay::SetTempCelsious(double value) {
  if (value == FTempC || std::isnan(value)) return;
  FTempC = value;
  // At 25 degrees C this gives 0.6 * 25 + 331.4455955 = 346.4455955, the default FSoundSpeed. The
  // unit views are not rebuilt here.
  FSoundSpeed = 0.6 * value + 331.4455955;
}

void TDelay::Recompute() {
  // This clamp keeps the delay within the maximum whichever setter stored it.
  if (FDelaySamples > FMaxDelaySamples) FDelaySamples = FMaxDelaySamples;
  const double T = FDSPSpace != nullptr ? FDSPSpace->SecondsPerSample() : 0.0;
  const double s = FDelaySamples;
  FDelaySeg = s * T;
  FDelayMs = s * T * 1000.0;
  FDelayCm = s * T * 100.0 * FSoundSpeed;
  FDelayMeters = s * T * FSoundSpeed;
  // Inches come from the centimetre view rather than from the sample count.
  FDelayInches = FDelayCm * kInchesPerCm;
  FDelayFeet = s * T * FSoundSpeed * kFeetPerMetre;
}

void TDelay::Reset() {
  SetTempCelsious(25.0);
  SetSamples(0);
}

// Each view is formatted with two decimals.
std::string TDelay::segToString() const { return FormatFixed(FDelaySeg, 2); }
std::string TDelay::msToString() const { return FormatFixed(FDelayMs, 2); }
std::string TDelay::cmToString() const { return FormatFixed(FDelayCm, 2); }
std::string TDelay::metersToString() const { return FormatFixed(FDelayMeters, 2); }
std::string TDelay::inchesToString() const { return FormatFixed(FDelayInches, 2); }
std::string TDelay::feetToString() const { return FormatFixed(FDelayFeet, 2); }

}  // namespace lumira
