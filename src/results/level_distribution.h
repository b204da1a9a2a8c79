#pragma once
// The level distribution: how many map cells of the counted zones fall
// into each level band of the current range, with the mean level and the
// sample standard deviation of every counted cell. Bars are coloured like
// the map.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/scene3d/alpha_color.h"

namespace lumira {

class TAcousticProject;
class TMappingZone;
class TZoneData;

struct TDistributionBar {
  int UpperEdge = 0;   // dB, also the level axis' label of the band
  double X = 0;        // the bar's position: the band's middle
  int64_t Count = 0;   // cells
  TAlphaColor Color = 0;
  std::string Label;   // the general number text of X
};

struct TLevelDistribution {
  // False when no zone counts or no cell does: the chart is hidden.
  bool Visible = false;
  std::vector<TDistributionBar> Bars;
  int AxisMin = 0, AxisMax = 0;
  int64_t TotalCells = 0;
  double Mean = 0, Deviation = 0;
  // "Average: ", "Av+Std dev: ", "Av-Std dev: " with "0.0" and " dB";
  // empty without a level.
  std::string AvText, AvPlusText, AvMinusText;
};

struct TDistributionScale {
  double MaxdB = 0;
  double RangedB = 0;
  int StepsdB = 3;
};

// The distribution of the levels in plane 0 of `maps` (all cells of each).
// n = round(range / step) bands; band i has the upper edge
// round(max - i x step), the last band's lower edge is 0 dB, and a level L
// falls into the first band k with e[k] >= L > e[k + 1]; levels above the
// first edge count in the mean but in no band. Band i takes the colour
// colours[trunc(i x c)], c = colours / (range / step). A single level has a
// deviation of 0.
TLevelDistribution ComputeLevelDistribution(std::span<const TZoneData* const> maps,
                                            const TDistributionScale& scale,
                                            std::span<const TAlphaColor> colours);

// Zones whose levels count: the selected zones when any is selected, else
// every zone of the project; of those, only zones with a map side whose
// sum is complete (state summed).
std::vector<const TZoneData*> DistributionMaps(const TAcousticProject& project,
                                               std::span<const TMappingZone* const> selectedZones);

// Marks go on every second bar when the step is 1 dB and the chart is
// narrower than 1000 pixels, else on every bar.
bool MarksOnEverySecondBar(int stepsdB, int chartWidth);

}  // namespace lumira
