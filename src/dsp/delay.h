#pragma once
// Delay block of a user DSP process. The delay is held in whole samples of
// the grid's rate; the six time and distance views are derived from it.

#include <string>

#include "dsp/dsp_enums.h"
#include "platform/interface_links.h"

namespace lumira {

class TDSPSpace;

class TDelay {
 public:
  // 25 degrees C, at most 10000 samples, no delay. The grid is not owned.
  explicit TDelay(const TDSPSpace* space);

  int MaxSamples() const { return FMaxDelaySamples; }
  // A new maximum below the delay lowers the delay to it. Negative values
  // are ignored.
  void SetMaxSamples(int value);
  int Samples() const { return FDelaySamples; }
  // Negative values are ignored; values above MaxSamples are lowered to it.
  void SetSamples(int value);

  // Unit setters: negative or NaN values are ignored; the converted delay
  // is limited to [0, MaxSamples] before it is rounded to whole samples.
  double seg() const { return FDelaySeg; }
  void Setseg(double value);
  double ms() const { return FDelayMs; }
  void Setms(double value);
  double cm() const { return FDelayCm; }
  void Setcm(double value);
  double meters() const { return FDelayMeters; }
  void Setmeters(double value);
  double inches() const { return FDelayInches; }
  void Setinches(double value);
  double feet() const { return FDelayFeet; }
  void Setfeet(double value);

  double TempCelsious() const { return FTempC; }
  // Changes the speed of sound; the unit views follow at the next change
  // of the delay.
  void SetTempCelsious(double value);
  double SoundSpeed() const { return FSoundSpeed; }

  TSampleRate SampleRate() const;

  std::string segToString() const;
  std::string msToString() const;
  std::string cmToString() const;
  std::string metersToString() const;
  std::string inchesToString() const;
  std::string feetToString() const;

  // 25 degrees C and no delay.
  void Reset();

  IEditorFrame* GraphicalInterface = nullptr;  // editor back-link, not owned

 private:
  void SetFromUnit(double value, double current, double samplesPerUnit);
  void Recompute();

  const TDSPSpace* FDSPSpace = nullptr;
  int FMaxDelaySamples = 10000;
  int FDelaySamples = 0;
  double FDelaySeg = 0.0;
  double FDelayMs = 0.0;
  double FDelayCm = 0.0;
  double FDelayMeters = 0.0;
  double FDelayInches = 0.0;
  double FDelayFeet = 0.0;
  double FSoundSpeed = 346.4455955;
  double FTempC = 25.0;
};

}  // namespace lumira
