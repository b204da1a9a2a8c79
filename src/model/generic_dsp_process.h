#pragma once
// An external DSP process the user defines and applies to sources: gain
// with polarity, delay, an FIR stage and a bank of equalisers, combined on
// one frequency grid into a linear magnitude and a phase per grid point.

#include <memory>
#include <string>
#include <vector>

#include "dsp/delay.h"
#include "dsp/fir.h"
#include "dsp/gain.h"
#include "dsp/peqs.h"
#include "platform/interface_links.h"

namespace lumira {

class TAcousticProject;
class TCabinet;
class TDSPSpace;
class TSOS;

class TGenericDSPProcess {
public:
  TGenericDSPProcess(const TDSPSpace* dspWorkSpace, TAcousticProject* owner);
  TGenericDSPProcess(const TGenericDSPProcess&) = delete;
  TGenericDSPProcess& operator=(const TGenericDSPProcess&) = delete;

  // Active, "No Name", not selected; the ten bands active at the octave
  // centres 31 .. 16000 Hz with a maximum gain of 18 dB (not redesigned).
  void Reset();

  bool Active() const { return FActive; }
  void SetActive(bool value) { FActive = value; }  // nothing is recomputed
  int CurrentPeqNumber() const { return FCurrentPeqNumber; }
  // Selects the band being edited; an index with no band is ignored.
  void SetCurrentPeqNumber(int value);

  // Combines gain, polarity, delay, FIR and equaliser responses into
  // AllProcessResponseMg/Ph. The calculation workers read those arrays, so
  // they are paused while the arrays are rewritten.
  void CalculateProcess();
  // Recalculates every zone and microphone when a cabinet uses the process.
  void CalculateMaps();

  TAcousticProject* MyAcousticProject() const { return FMyAcousticProject; }

  int NumberID = 0;
  const TDSPSpace* DSPSpace;
  std::string Name;
  std::string Info;
  std::unique_ptr<TGain> Gain;
  std::unique_ptr<TDelay> Delay;
  std::unique_ptr<TFIR> FIR;
  std::unique_ptr<TPeqs> PEQS;
  std::vector<double> AllProcessResponseMg;  // linear
  std::vector<double> AllProcessResponsePh;  // radians, not folded
  std::vector<double> FIRResponseMg, FIRResponsePh;
  std::vector<double> PEQSResponseMg, PEQSResponsePh;
  TSOS* CurrentPEQ = nullptr;  // not owned
  std::vector<TCabinet*> AppliedOn;  // cabinets using the process, not owned
  IEditorFrame* GraphicalInterface = nullptr;
  bool IsSelected = false;

private:
  bool FActive = true;
  TAcousticProject* FMyAcousticProject;
  int FCurrentPeqNumber = -1;
};

}  // namespace lumira
