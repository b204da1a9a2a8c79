#pragma once
// One entry per reader that takes outside bytes, shared by the libFuzzer
// targets (fuzz/fuzz_main.cpp, clang builds) and the replay test of the
// normal build. Each entry parses the bytes and checks the properties every
// reader must keep: a clean status with an offset inside the input, and for
// formats we also write, that writing what was read and reading it again is
// stable. Besides the file library's readers: the measurement imports and
// FIR coefficient files (fuzz_measure_targets.cpp), and the settings file,
// the identity file, typed numbers and the update list
// (fuzz_settings_targets.cpp).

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
  MeasureFiles,  // MLS, WinMF spectrum and transfer-function files
  MeasureText,   // analyser text exports, impulse texts, FIR coefficients
  Settings,      // INI text and the settings read from it
  AppIdentity,   // "app.dat" and the folders named by it
  Number,        // typed numbers
  UpdateList,    // the update list from the network and the names it gives
};

inline constexpr std::array<FuzzTarget, 17> kAllFuzzTargets = {
    FuzzTarget::DspBlock,     FuzzTarget::Base64,      FuzzTarget::ModelHeader,
    FuzzTarget::Cabinet,      FuzzTarget::Rigging,     FuzzTarget::Ornament,
    FuzzTarget::Mesh,         FuzzTarget::Project,     FuzzTarget::Venue,
    FuzzTarget::Overlay,      FuzzTarget::System,      FuzzTarget::MeasureFiles,
    FuzzTarget::MeasureText,  FuzzTarget::Settings,    FuzzTarget::AppIdentity,
    FuzzTarget::Number,       FuzzTarget::UpdateList};

const char* FuzzTargetName(FuzzTarget target);

// Empty when every property holds, else a description of the broken one.
// `accepted` (optional) tells whether the reader took the input as valid.
std::string RunFuzzInput(FuzzTarget target, std::span<const uint8_t> bytes,
                         bool* accepted = nullptr);

// Valid files of the target's format, written by our own writers.
std::vector<std::vector<uint8_t>> FuzzSeeds(FuzzTarget target);

// For the targets' own files: marks the current input as accepted.
void AcceptFuzzInput();

// The targets outside the file library (see the top of this file); their
// seeds are valid inputs of each.
std::string RunMeasureTarget(FuzzTarget target, std::span<const uint8_t> bytes);
std::vector<std::vector<uint8_t>> MeasureSeeds(FuzzTarget target);
std::string RunSettingsTarget(FuzzTarget target, std::span<const uint8_t> bytes);
std::vector<std::vector<uint8_t>> SettingsSeeds(FuzzTarget target);

}  // namespace lumira::test
