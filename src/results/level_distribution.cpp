// The level distribution's counts and statistics.

#include "results/level_distribution.h"

#include <algorithm>
#include <cmath>

#include "model/acoustic_project.h"
#include "platform/number_text.h"
#include "results/map_coloring.h"

namespace lumira {

namespace {

constexpr double kMaxScaledB = 1e6;

// Upper edges e[0..n-1] and the closing edge e[n] = 0.
std::vector<int> BandEdges(const TDistributionScale& s, int n) {
  std::vector<int> edges(static_cast<size_t>(n) + 1, 0);
  for (int i = 0; i < n; ++i) edges[static_cast<size_t>(i)] = static_cast<int>(std::nearbyint(s.MaxdB - i * s.StepsdB));
  return edges;
}

// The band of a level, or -1 when it falls into none.
int BandOf(double level, const std::vector<int>& edges) {
  for (size_t k = 0; k + 1 < edges.size(); ++k) {
    if (edges[k] >= level && level > edges[k + 1]) return static_cast<int>(k);
  }
  return -1;
}

struct TLevelStats {
  double Mean = 0, Deviation = 0;
};

TLevelStats MeanAndDeviation(const std::vector<double>& levels) {
  TLevelStats stats;
  if (levels.empty()) return stats;
  double sum = 0;
  for (double l : levels) sum += l;
  stats.Mean = sum / static_cast<double>(levels.size());
  if (levels.size() < 2) return stats;
  double squares = 0;
  for (double l : levels) squares += (l - stats.Mean) * (l - stats.Mean);
  stats.Deviation = std::sqrt(squares / static_cast<double>(levels.size() - 1));
  return stats;
}

std::string DecibelText(std::string_view caption, double value) {
  return std::string(caption) + FormatNumber(value, "0.0") + " dB";
}

void Count(const TZoneData& map, const std::vector<int>& edges, TLevelDistribution& d, std::vector<double>& levels) {
  if (!map.HasStorage()) return;
  for (int y = 0; y < map.DepthPixels(); ++y) {
    for (int x = 0; x < map.WidthPixels(); ++x) {
      const double level = map.Real(0, x, y);
      ++d.TotalCells;
      levels.push_back(level);
      const int band = BandOf(level, edges);
      if (band >= 0) ++d.Bars[static_cast<size_t>(band)].Count;
    }
  }
}

}  // namespace

TLevelDistribution ComputeLevelDistribution(std::span<const TZoneData* const> maps, const TDistributionScale& s,
                                            std::span<const TAlphaColor> colours) {
  TLevelDistribution d;
  // Bounds keep the band arithmetic within whole numbers of dB.
  if (maps.empty() || s.StepsdB <= 0 || !(s.RangedB > 0 && s.RangedB <= kMaxScaledB) ||
      !(std::abs(s.MaxdB) <= kMaxScaledB)) {
    return d;
  }
  const int n = static_cast<int>(std::nearbyint(s.RangedB / s.StepsdB));
  const double c = static_cast<double>(colours.size()) / (s.RangedB / s.StepsdB);
  const std::vector<int> edges = BandEdges(s, n);
  for (int i = 0; i < n; ++i) {
    TDistributionBar bar;
    bar.UpperEdge = edges[static_cast<size_t>(i)];
    bar.X = bar.UpperEdge - s.StepsdB / 2.0;
    bar.Label = FormatGeneral(bar.X);
    const auto row = static_cast<size_t>(std::trunc(i * c));
    if (row < colours.size()) bar.Color = colours[row];
    d.Bars.push_back(std::move(bar));
  }
  d.AxisMin = static_cast<int>(std::nearbyint(s.MaxdB - s.StepsdB * n));
  d.AxisMax = static_cast<int>(std::nearbyint(s.MaxdB));
  std::vector<double> levels;
  for (const TZoneData* map : maps) {
    if (map != nullptr) Count(*map, edges, d, levels);
  }
  if (levels.empty()) return d;
  const TLevelStats stats = MeanAndDeviation(levels);
  d.Visible = true;
  d.Mean = stats.Mean;
  d.Deviation = stats.Deviation;
  d.AvText = DecibelText("Average: ", d.Mean);
  d.AvPlusText = DecibelText("Av+Std dev: ", d.Mean + d.Deviation);
  d.AvMinusText = DecibelText("Av-Std dev: ", d.Mean - d.Deviation);
  return d;
}

std::vector<const TZoneData*> DistributionMaps(const TAcousticProject& project,
                                               std::span<const TMappingZone* const> selectedZones) {
  std::vector<const TMappingZone*> zones(selectedZones.begin(), selectedZones.end());
  if (zones.empty()) {
    for (const auto& zone : project.MappingZones) zones.push_back(zone.get());
  }
  std::vector<const TZoneData*> maps;
  for (const TMappingZone* zone : zones) {
    if (zone != nullptr && zone->MapSum && HasSummedMap(*zone)) maps.push_back(zone->MapSum.get());
  }
  return maps;
}

bool MarksOnEverySecondBar(int stepsdB, int chartWidth) { return stepsdB == 1 && chartWidth < 1000; }

}  // namespace lumira
