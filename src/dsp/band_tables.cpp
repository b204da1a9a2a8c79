/*
 * Holds the fixed band-centre lists, in Hz, of the tabulated fractional-octave sets, and maps a
 * band set to its centre list and to its width in octaves. The arrays live for the whole program,
 * so the spans handed out stay valid. Centre lists exist only for ordinals 1 to 8. The 1/36 and
 * 1/48 octave sets have a width but no list.
 */
#include "dsp/band_tables.h"

namespace lumira {

namespace {

// Each list rises from its first entry to its last; the one-octave list has ten centres, from 31
// to 16000 Hz.
const std::array<int, 10> kOneOctave = {
    31, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000
};

const std::array<int, 15> kTwoThirdOctave = {
    25, 40, 63, 100, 160, 250, 400, 630, 1000, 1600, 2500, 4000, 6300, 10000,
    16000
};

// Half-octave centres, returned for fbMediumOctave.
const std::array<int, 20> kHalfOctave = {
    22, 31, 45, 63, 90, 125, 180, 250, 355, 500, 710, 1000, 1400, 2000, 2800,
    4000, 5600, 8000, 11200, 16000
};

const std::array<int, 31> kOneThirdOctave = {
    20, 25, 31, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630,
    800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000,
    12500, 16000, 20000
};

const std::array<int, 121> kOneTwelfthOctave = {
    20, 21, 22, 23, 25, 26, 28, 30, 31, 33, 35, 37, 40, 42, 45, 47, 50, 53, 56,
    60, 63, 67, 71, 75, 80, 85, 90, 95, 100, 106, 112, 118, 125, 132, 140, 150,
    160, 170, 180, 190, 200, 212, 224, 236, 250, 265, 280, 300, 315, 335, 355,
    375, 400, 425, 450, 475, 500, 530, 560, 600, 630, 670, 710, 750, 800, 850,
    900, 950, 1000, 1060, 1125, 1180, 1250, 1315, 1400, 1500, 1600, 1700, 1800,
    1900, 2000, 2120, 2240, 2360, 2500, 2650, 2800, 3000, 3150, 3350, 3550,
    3750, 4000, 4250, 4500, 4750, 5000, 5300, 5600, 6000, 6300, 6700, 7100,
    7500, 8000, 8500, 9000, 9500, 10000, 10600, 11250, 11800, 12500, 13150,
    14000, 15000, 16000, 17000, 18000, 19000, 20000
};

const std::array<int, 238> kOneTwentyFourthOctave = {
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
    39, 40, 41, 42, 44, 45, 46, 47, 48, 49, 50, 51, 53, 54, 56, 58, 60, 61, 63,
    65, 67, 69, 71, 73, 75, 77, 80, 82, 85, 87, 90, 92, 95, 97, 100, 103, 106,
    109, 112, 115, 118, 122, 125, 128, 132, 136, 140, 145, 150, 155, 160, 165,
    170, 175, 180, 185, 190, 195, 200, 206, 212, 218, 224, 230, 236, 243, 250,
    258, 265, 272, 280, 290, 300, 307, 315, 325, 335, 345, 355, 365, 375, 387,
    400, 412, 425, 437, 450, 462, 475, 487, 500, 515, 530, 545, 560, 580, 600,
    615, 630, 650, 670, 690, 710, 730, 750, 775, 800, 825, 850, 875, 900, 925,
    950, 975, 1000, 1030, 1060, 1090, 1125, 1150, 1180, 1220, 1250, 1280, 1315,
    1360, 1400, 1450, 1500, 1550, 1600, 1650, 1700, 1750, 1800, 1850, 1900,
    1950, 2000, 2060, 2120, 2180, 2240, 2300, 2360, 2430, 2500, 2580, 2650,
    2720, 2800, 2900, 3000, 3070, 3150, 3250, 3350, 3450, 3550, 3650, 3750,
    3870, 4000, 4120, 4250, 4370, 4500, 4620, 4750, 4870, 5000, 5150, 5300,
    5450, 5600, 5800, 6000, 6150, 6300, 6500, 6700, 6900, 7100, 7300, 7500,
    7750, 8000, 8250, 8500, 8750, 9000, 9250, 9500, 9750, 10000, 10300, 10600,
    10900, 11250, 11500, 11800, 12200, 12500, 12800, 13150, 13600, 14000,
    14500, 15000, 15500, 16000, 16500, 17000, 17500, 18000, 18500, 19000,
    19500, 20000
};

// Two-octave centres: every other entry of the one-octave list, starting at 63.
const std::array<int, 5> kTwoOctave = {
    63, 250, 1000, 4000, 16000
};


}  // namespace

// This list sits outside the unnamed namespace so other files can reach it through the header's
// extern declaration.
const std::array<int, 61> kSixthOctaveFrequencies = {
    20, 22, 25, 28, 31, 35, 40, 45, 50, 56, 63, 71, 80, 90, 100, 112, 125, 140,
    160, 180, 200, 224, 250, 280, 315, 355, 400, 450, 500, 560, 630, 710, 800,
    900, 1000, 1125, 1250, 1400, 1600, 1800, 2000, 2240, 2500, 2800, 3150,
    3550, 4000, 4500, 5000, 5600, 6300, 7100, 8000, 9000, 10000, 11250, 12500,
    14000, 16000, 18000, 20000
};

// Returns a view of the chosen array. fbAlluserPoints, the 1/36 and 1/48 sets and any byte outside
// the enumeration all get an empty span of size zero.
std::span<const int> BandCentreTable(TFreqBands bands) {
  switch (bands) {
    case TFreqBands::fbOneOctave: return kOneOctave;
    case TFreqBands::fbTwoThirdOctave: return kTwoThirdOctave;
    case TFreqBands::fbMediumOctave: return kHalfOctave;
    case TFreqBands::fbOneThirdOctave: return kOneThirdOctave;
    case TFreqBands::fbOneSixOctave: return kSixthOctaveFrequencies;
    case TFreqBands::fbOneTwelveOctave: return kOneTwelfthOctave;
    case TFreqBands::fbOneTwentyFourOctave: return kOneTwentyFourthOctave;
    case TFreqBands::fbTwoOctave: return kTwoOctave;
    default: return {};
  }
}

// A zero width makes q = 2^0 = 1 in GetFractionalOctaveEdges, so lo and hi both equal the centre.
// fbTwoOctave gives 2, so q = 4 and the band around 1000 Hz runs from 500 to 2000 Hz.
double BandWidthOctaves(TFreqBands bands) {
  switch (bands) {
    case TFreqBands::fbOneOctave: return 1.0;
    case TFreqBands::fbTwoThirdOctave: return 2.0 / 3.0;
    case TFreqBands::fbMediumOctave: return 1.0 / 2.0;
    case TFreqBands::fbOneThirdOctave: return 1.0 / 3.0;
    case TFreqBands::fbOneSixOctave: return 1.0 / 6.0;
    case TFreqBands::fbOneTwelveOctave: return 1.0 / 12.0;
    case TFreqBands::fbOneTwentyFourOctave: return 1.0 / 24.0;
    case TFreqBands::fbTwoOctave: return 2.0;
    case TFreqBands::fbOneThirtySixOctave: return 1.0 / 36.0;
    case TFreqBands::fbOneFortyEigthOctave: return 1.0 / 48.0;
    default: return 0.0;
  }
}

// The enumeration's base type is an unsigned byte, so only the upper bound needs a test. Ordinals
// 0 to 10 pass, and any byte from 11 to 255 fails.
bool IsValidFreqBands(TFreqBands bands) {
  return static_cast<int>(bands) <= static_cast<int>(TFreqBands::fbOneFortyEigthOctave);
}

}  // namespace lumira
