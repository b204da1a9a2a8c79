#pragma once
// Fixed frequency lists the engine and the user's frequency choice share.

#include <array>

namespace lumira {

// Nominal 1/6-octave frequencies, 20 Hz .. 20 kHz (1125 and 11250 are
// the program's own values, not 1120 and 11200).
inline constexpr std::array<int, 61> kNominalFrequencies = {
    20,    22,    25,    28,    31,    35,    40,    45,    50,    56,    63,
    71,    80,    90,    100,   112,   125,   140,   160,   180,   200,   224,
    250,   280,   315,   355,   400,   450,   500,   560,   630,   710,   800,
    900,   1000,  1125,  1250,  1400,  1600,  1800,  2000,  2240,  2500,  2800,
    3150,  3550,  4000,  4500,  5000,  5600,  6300,  7100,  8000,  9000,  10000,
    11250, 12500, 14000, 16000, 18000, 20000};

// Frequencies a full-band map is averaged over.
inline constexpr std::array<int, 14> kFullBandFrequencies = {
    40, 63, 100, 160, 250, 400, 630, 1000, 1600, 2500, 4000, 6300, 10000, 16000};

}  // namespace lumira
