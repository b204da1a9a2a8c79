#pragma once
// The level scale of the colour maps: the range and maximum-level boxes'
// rules, the colour steps, and the colour row a level takes.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/scene3d/alpha_color.h"

namespace lumira {

// The range box: 6 to 54 dB in steps of 6, 36 as designed.
inline constexpr double kMinRangedB = 6;
inline constexpr double kMaxRangedB = 54;
inline constexpr double kRangeStepdB = 6;
inline constexpr double kDefaultRangedB = 36;
// The maximum-level box: 6 to 200 dB, 110 as designed.
inline constexpr int kMinMaxLevel = 6;
inline constexpr int kMaxMaxLevel = 200;
inline constexpr int kDesignedMaxLevel = 110;
// At or below this maximum a map is painted in its lowest colour alone.
inline constexpr double kMinPaintedMaxdB = 30;

// A range read from a file, as the range box can hold it: clamped to
// 6..54 dB; a value that is not a number gives the designed 36.
double ClampLevelRange(double rangedB);

// A typed range: the nearest multiple of 6 (ties to even), within 6..54.
double SnapLevelRange(double typed);

// The maximum-level box's text as a whole number of dB: a decimal text is
// rounded, a value below the box's minimum raised to it and one above its
// maximum lowered to it; nullopt when the text is not a number.
std::optional<int> MaxLevelFromText(std::string_view text);

// The colour-steps box ("None", "1 dB", "3 dB", "6 dB") and the
// distribution's step box ("1 dB", "3 dB", "6 dB").
inline constexpr std::string_view kColorStepsItems[] = {"None", "1 dB", "3 dB", "6 dB"};
inline constexpr std::string_view kDistributionStepsItems[] = {"1 dB", "3 dB", "6 dB"};

// The step in dB an item text gives: the number its first character
// reads as; 0 for "None", an empty text or one that starts otherwise.
int StepsdBOfItemText(std::string_view text);

// The item of `items` whose step is `stepsdB` ("None" for 0); nullopt
// when none is.
std::optional<int> StepsItemOf(std::span<const std::string_view> items, int stepsdB);

// Colours per band: 1 for a continuous map (stepsdB 0), else the table's
// size divided by the number of bands in the range.
double ColorsPerBand(int colorCount, double rangedB, int stepsdB);

// The colour table of a map with colour steps: entry i takes the raw
// colour at trunc(trunc(i / b) x b), b the colours per band, so each band
// shows the colour of its first row.
std::vector<TAlphaColor> SteppedColors(std::span<const TAlphaColor> raw, double rangedB, int stepsdB);

// The row a level takes in a table of `colorCount` colours, given its
// distance from the top in rows (not yet rounded): rounded (ties to even)
// and kept within the table. A distance that is not a number gives the
// last row.
int ColorRow(double rows, int colorCount);

}  // namespace lumira
