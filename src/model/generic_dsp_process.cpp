/*
 * Builds a DSP process's stages over the work space's frequency grid, resets its bands to octave
 * centres, and folds the stage responses into the combined arrays. The combined magnitude starts
 * at 1 and the phase at 0, so a process never calculated passes signal unchanged. CalculateProcess
 * sums whatever the FIR and equaliser arrays hold, in dB and radians.
 */
#include "model/generic_dsp_process.h"

#include <array>
#include <cmath>
#include <optional>

#include "dsp/dsp_space.h"
#include "dsp/sos.h"
#include "model/acoustic_project.h"

namespace lumira {

namespace {
// Ten centres in Hz; Reset gives band i the i-th one, so any band past the tenth keeps its own
// frequency.
constexpr std::array<int, 10> kOctaveCentres = {31, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.28318530717959;
// exp(dB / 20 * ln 10) equals 10^(dB / 20).
constexpr double kLn10 = 2.302585092994046;
}  // namespace

TGenericDSPProcess::TGenericDSPProcess(const TDSPSpace* dspWorkSpace, TAcousticProject* owner)
    : DSPSpace(dspWorkSpace), FMyAcousticProject(owner) {
  Delay = std::make_unique<TDelay>(dspWorkSpace);
  FIR = std::make_unique<TFIR>(dspWorkSpace);
  FIR->SetMaxTaps(1200);
  PEQS = std::make_unique<TPeqs>(dspWorkSpace);
  Gain = std::make_unique<TGain>();
  Gain->MaxGain = 18;
  // Without a work space every response array is empty.
  const size_t n = dspWorkSpace != nullptr ? static_cast<size_t>(dspWorkSpace->NRealFreqPoints()) : 0;
  AllProcessResponseMg.assign(n, 1.0);
  AllProcessResponsePh.assign(n, 0.0);
  FIRResponseMg.assign(n, 0.0);
  FIRResponsePh.assign(n, 0.0);
  PEQSResponseMg.assign(n, 0.0);
  PEQSResponsePh.assign(n, 0.0);
  // Reset comes last because it reads PEQS, which is created above.
  Reset();
}

void TGenericDSPProcess::Reset() {
  FActive = true;
  Name = "No Name";
  IsSelected = false;
  for (int i = 0; i < static_cast<int>(kOctaveCentres.size()); ++i) {
    TSOS* peq = PEQS->Peq(i);
    if (peq == nullptr) continue;
    peq->Active = true;
    peq->SetFrequency(kOctaveCentres[static_cast<size_t>(i)]);
    peq->MaxGain = 18;
  }
}

// An unchanged index returns before the lookup, so CurrentPEQ is left as it was.
void TGenericDSPProcess::SetCurrentPeqNumber(int value) {
  if (value == FCurrentPeqNumber) return;
  TSOS* peq = PEQS->Peq(value);
  if (peq == nullptr) return;
  FCurrentPeqNumber = value;
  CurrentPEQ = peq;
}

void TGenericDSPProcess::CalculateProcess() {
  // The optional keeps the pause alive until the function returns, so it covers the whole rewrite;
  // without a project nothing is paused.
  std::optional<TCalcPause> pause;
  if (FMyAcousticProject != nullptr) pause.emplace(*FMyAcousticProject);
  const size_t n = AllProcessResponseMg.size();
  const double fs = DSPSpace != nullptr ? DSPSpace->iSampleRate() : 0;
  const auto& freqs = DSPSpace->FreqDraw();
  // Inverted polarity adds pi radians to every phase; normal polarity adds nothing.
  const double polarity = Gain->Polarity == TGainPolarity::zegmtInverted ? 1 : 0;
  for (size_t i = 0; i < n; ++i) {
    if (!FActive) {
      AllProcessResponseMg[i] = 1;
      AllProcessResponsePh[i] = 0;
      continue;
    }
    // The stages add in dB: gain 6, FIR -2 and PEQ 2 give 6 dB, a linear magnitude of about 2.0.
    const double m = Gain->dB() + FIRResponseMg[i] + PEQSResponseMg[i];
    AllProcessResponseMg[i] = std::exp(m / 20 * kLn10);
    const double f = i < freqs.size() ? freqs[i] : 0;
    // A delay of d samples lags the phase by 2*pi*f*d/fs: 48 samples at 48000 Hz give -pi at 500
    // Hz.
    AllProcessResponsePh[i] = polarity * kPi + FIRResponsePh[i] + PEQSResponsePh[i] -
                              kTwoPi * f / fs * Delay->Samples();
  }
}

void TGenericDSPProcess::CalculateMaps() {
  // Nothing is recalculated when no cabinet uses the process. Zones are recalculated first, then
  // microphones.
  if (AppliedOn.empty() || FMyAcousticProject == nullptr) return;
  FMyAcousticProject->ReCalculateZones(-1);
  FMyAcousticProject->ReCalculateAllMics();
}

}  // namespace lumira
