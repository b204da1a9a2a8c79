#pragma once
// One entry per reader that takes outside bytes, shared by the libFuzzer
// targets (fuzz/fuzz_main.cpp, clang builds) and the replay test of the
// normal build. Each entry parses the bytes and checks the properties every
// reader must keep: a clean status with an offset inside the input, and for
// formats we also write, that writing what was read and reading it again is
// stable.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lumira::test {

enum class FuzzTarget : uint8_t {
  DspBlock,
  Base64,
  ModelHeader,
  Cabinet,
  Rigging,
  Ornament,
  Mesh,
  Project,
  Venue,
  Overlay,
  System,
};

inline constexpr std::array<FuzzTarget, 11> kAllFuzzTargets = {
    FuzzTarget::DspBlock, FuzzTarget::Base64,  FuzzTarget::ModelHeader,
    FuzzTarget::Cabinet,  FuzzTarget::Rigging, FuzzTarget::Ornament,
    FuzzTarget::Mesh,     FuzzTarget::Project, FuzzTarget::Venue,
    FuzzTarget::Overlay,  FuzzTarget::System};

const char* FuzzTargetName(FuzzTarget target);

// Empty when every property holds, else a description of the broken one.
// `accepted` (optional) tells whether the reader took the input as valid.
std::string RunFuzzInput(FuzzTarget target, std::span<const uint8_t> bytes,
                         bool* accepted = nullptr);

// Valid files of the target's format, written by our own writers.
std::vector<std::vector<uint8_t>> FuzzSeeds(FuzzTarget target);

}  // namespace lumira::test
