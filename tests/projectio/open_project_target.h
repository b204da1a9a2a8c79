#pragma once
// A whole project opened from bytes as the window opens it: read and
// checked, then its settings, layers, processes, sources, microphones,
// overlays, zones and ornaments built (the sources, the zones and the
// measures each in a world of their own), the zones' maps sized by the
// memory check and the memory of all maps counted. The libFuzzer target
// fuzz_open_project runs it; the normal build replays its saved inputs.

#include <cstdint>
#include <span>
#include <string>

namespace lumira::test {

// Empty when the open kept every property (a refusal that says why, or a
// project whose lists match what the file holds); else what broke.
std::string OpenProjectBytes(std::span<const uint8_t> bytes);

}  // namespace lumira::test
