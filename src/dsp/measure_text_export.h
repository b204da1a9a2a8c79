#pragma once
// Text exports of outside analysers: header check, data lines and the
// split of each line into frequency, level and phase.

#include <string>
#include <vector>

#include "dsp/fir_types.h"
#include "dsp/measure_system_brand.h"

namespace lumira {

struct TextExportRows {
  std::vector<double> F, Mg, Ph;  // Hz, dB, phase in the unit below
  bool PhaseInDegrees = true;
  float FLo = 0.0f;  // lowest and highest frequency used by the resampling
  float FHi = 0.0f;
};

// True for the analysers whose exports are read by ParseTextExport.
bool IsTextExportBrand(TMeasureSystemBrand brand);

// Checks the header and reads the data rows of `mgLines` (and, for the
// Audio Precision pair, `phLines`). zedError for a failed header check;
// zedReadFileError for an analyser without a text export, a missing header
// line, a number that does not read, fewer than two rows, two equal
// consecutive frequencies, or a phase beyond kMaxFilePhase; zedOK otherwise.
TZeDspResult ParseTextExport(TMeasureSystemBrand brand, const std::vector<std::string>& mgLines,
                             const std::vector<std::string>& phLines, TextExportRows& rows);

}  // namespace lumira
