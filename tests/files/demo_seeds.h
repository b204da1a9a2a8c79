#pragma once
// The demo library as fuzz seeds: each file for the reader of its format,
// the model headers and mesh blocks inside the model files, and a Base64
// text of a demo file.

#include <cstdint>
#include <vector>

#include "demo_library.h"
#include "fuzz_targets.h"

namespace lumira::test {

// From a library already built (demo::BuildDemoLibrary).
std::vector<std::vector<uint8_t>> DemoSeeds(FuzzTarget target,
                                            const std::vector<demo::DemoFile>& files);
// Builds the library first.
std::vector<std::vector<uint8_t>> DemoSeeds(FuzzTarget target);

}  // namespace lumira::test
