#pragma once
// External DSP processes and the DSP blocks of project and sound-system
// files: gain with polarity, delay and the equaliser bank travel; the
// rest of a block is zero.

#include <string_view>

#include "files/dsp_block.h"

namespace lumira {

class TGenericDSPProcess;

struct TBlockIdentity {
  std::string_view Brand;     // the application's brand
  std::string_view Software;  // the application's software name
};

void ProcessToDspCabinet(TDspCabinet& block, const TGenericDSPProcess& process, const TBlockIdentity& identity);

// Fills a process (already in the project) from its stored block: name,
// active flag, polarity, gain, delay and bands, then its responses. A
// stored band type outside the designs makes the band a bypass; a stored
// polarity other than inverted is normal; the bank never takes more bands
// than the block holds.
void ApplyDspCabinet(const TDspCabinet& block, bool active, TGenericDSPProcess& process);

}  // namespace lumira
