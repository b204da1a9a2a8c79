#pragma once
// External DSP processes and the DSP blocks of project and sound-system
// files: gain with polarity, delay and the equaliser bank travel; the
// rest of a block is zero.

#include <span>
#include <string_view>
#include <vector>

#include "files/dsp_block.h"

namespace lumira {

class TAcousticProject;
class TGenericDSPProcess;
struct rDSPProcessEntry;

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

// A process of a file added to the project: on the grid of its stored
// sample rate (the graph grid's points at that rate; a rate the program
// does not know keeps the graph grid), then filled from its block.
TGenericDSPProcess& AddStoredProcess(const rDSPProcessEntry& entry, TAcousticProject& project);
// The processes of a file, in order.
std::vector<TGenericDSPProcess*> AddStoredProcesses(std::span<const rDSPProcessEntry> entries,
                                                    TAcousticProject& project);

}  // namespace lumira
