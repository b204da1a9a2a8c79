// Further operations of the FIR designer: tap counts, latency, loaders of
// external taps, and the recalculations offered to editors.
#include <algorithm>
#include <cmath>

#include "dsp/fir.h"
#include "platform/number_text.h"
#include "dsp/sample_search.h"
#include "dsp/text_lines.h"

namespace lumira {

// Clamps to [2, FNMaxTaps], so 1 becomes 2; a maximum below 2 is used as is. External taps only
// change their used count; otherwise windows and FIR are rebuilt when the count changes.
void TFIR::SetUseNTaps(int value) {
  value = FNMaxTaps < 2 ? FNMaxTaps : std::clamp(value, 2, FNMaxTaps);
  if (FFirType == TFIRType::zetfFExternCoefs) {
    FNExternalCoef = value;
    return;
  }
  if (value == FNCoef) return;
  FNCoef = value;
  CalcWindows();
  CalcFir(true, true);
}

void TFIR::SetUseAllTaps(bool value) {
  if (value == FUseAllTaps) return;
  FUseAllTaps = value;
  // Turning it off keeps the current count.
  if (value) SetUseNTaps(FNMaxTaps);
}

void TFIR::SetMgPoints(int value) {
  // Counts <= 0 (a damaged record) are ignored, as the bank ignores them.
  if (value == FMgPoints || value <= 0) return;
  FMgPoints = value;
  PeqMg.SetNPeqs(value);
  ResetMgPoints();
}

void TFIR::ResetPhase() {
  ResetPhPoints();
  FRefPhBypass = true;
  CalcFir(false, true);
}

void TFIR::FullCalculate() {
  for (int i = 0; i < PeqMg.NPeqs(); ++i) PeqMg.Peq(i)->CalcFilter();
  XoverHpMg.CalcXover();
  XoverLpMg.CalcXover();
  for (auto& point : PhasePoints) point->SOS().CalcFilter();
  if (!Active) {
    // So that the target can be shown while the FIR is off.
    CalcReferenceMg();
    CalcReferencePh();
  }
  CalcFir(true, true);
}

// External taps get their latency recomputed on each call from the largest-magnitude used tap;
// designed filters return the FLatency set at design time.
double TFIR::SamplesLatency() const {
  if (!Active) return 0.0;
  if (FFirType != TFIRType::zetfFExternCoefs) return FLatency;
  FExternalLatency = IndexOfLargestAbs(FExternalCoef, static_cast<std::size_t>(std::max(FNExternalCoef, 0)));
  return FExternalLatency;
}

double TFIR::Latency() const {
  if (!Active) return 0.0;
  // 48 samples at 48000 Hz give 1 ms.
  return SamplesLatency() * 1000.0 / FDSPSpace->iSampleRate();
}

std::string TFIR::sLatency() const { return FormatFixed(Latency(), 2) + " ms"; }

// Clears the buffer, then copies up to nSourceCoef taps clamped to [0, FNMaxTaps]; counted taps
// past a short source stay zero.
TZeDspResult TFIR::LoadCoefFromArray(std::span<const double> source, int nSourceCoef) {
  const int count = std::clamp(nSourceCoef, 0, FNMaxTaps);
  const std::size_t copied = std::min(source.size(), static_cast<std::size_t>(count));
  std::fill(FExternalCoef.begin(), FExternalCoef.end(), 0.0);
  std::copy_n(source.begin(), copied, FExternalCoef.begin());
  FNExternalCoef = count;
  FExternalLatency = IndexOfLargestAbs(FExternalCoef, FExternalCoef.size());
  return TZeDspResult::zedOK;
}

TZeDspResult TFIR::LoadCoefFile(const std::string& sFile) {
  std::vector<std::string> lines;
  if (!LoadTextLines(sFile, lines)) {
    SetBypassCoefs();
    return TZeDspResult::zedReadFileError;
  }
  return LoadCoefLines(lines);
}

// One number per line; too many lines or an unparsable one installs the bypass taps and returns an
// error.
TZeDspResult TFIR::LoadCoefLines(const std::vector<std::string>& lines) {
  if (lines.size() > static_cast<std::size_t>(FNMaxTaps)) {
    SetBypassCoefs();
    return TZeDspResult::zedFirTapsError;
  }
  std::vector<double> taps;
  taps.reserve(lines.size());
  for (const auto& line : lines) {
    const auto value = ParseNumber(line);
    if (!value) {
      SetBypassCoefs();
      return TZeDspResult::zedReadFileError;
    }
    taps.push_back(*value);
  }
  // The buffer changes only after every line has parsed.
  std::fill(FExternalCoef.begin(), FExternalCoef.end(), 0.0);
  std::copy(taps.begin(), taps.end(), FExternalCoef.begin());
  FNExternalCoef = static_cast<int>(taps.size());
  FExternalLatency = IndexOfLargest(FExternalCoef, FExternalCoef.size());
  return TZeDspResult::zedOK;
}

// Writes outside the used count are ignored.
void TFIR::SetExternalCoef(int tap, double value) {
  if (tap < 0 || tap >= FNExternalCoef || static_cast<std::size_t>(tap) >= FExternalCoef.size()) return;
  FExternalCoef[static_cast<std::size_t>(tap)] = value;
}

}  // namespace lumira
