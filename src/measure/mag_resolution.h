#pragma once
// The resolution of the magnitude curves: the display grid's band width
// ("High", "Mid", "Low" in Preferences) and, for every display point, the
// calculation point it reads. The read index is derived from the two grids
// whenever a curve is drawn, so it always fits them, whatever changed the
// grids and whether or not Preferences applied a resolution yet.

#include <span>
#include <string_view>
#include <vector>

namespace lumira {

class TAcousticProject;
class TDSPSpace;

inline constexpr std::string_view kMagResolutionItems[] = {"High", "Mid", "Low"};

// The display grid's bands for a resolution item: 1/48, 1/24 or 1/12
// octave. Any other item changes nothing (false).
bool SetMagResolution(TAcousticProject& project, int item);

// For each point of `display`, the index of the nearest frequency of
// `graph`; every entry lies inside `graph` (empty when `graph` is).
std::vector<int> MicMagReadIndex(const TDSPSpace& display, const TDSPSpace& graph);

}  // namespace lumira
