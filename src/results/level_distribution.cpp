// The level distribution's counts and statistics.

#include "results/level_distribution.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/acoustic_project.h"
#include "platform/number_text.h"
#include "results/map_coloring.h"
#include "results/zone_painter.h"

namespace lumira {

namespace {

constexpr double kMaxScaledB = 1e6;

// Upper edges e[0..n-1] and the closing edge e[n] = 0.
std::vector<int> BandEdges(const TDistributionScale& s, int n) {
  std::vector<int> edges(static_cast<size_t>(n) + 1, 0);
  for (int i = 0; i < n; ++i) edges[static_cast<size_t>(i)] = static_cast<int>(std::nearbyint(s.MaxdB - i * s.StepsdB));
  return edges;
}

// The bands' edges and how a level finds its band.
class TBands {
public:
  TBands(std::vector<int> edges, int step)
      : edges_(std::move(edges)), perStep_(1.0 / step), n_(static_cast<int>(edges_.size()) - 1),
        descending_(std::is_sorted(edges_.rbegin(), edges_.rend())) {}

  // The band of a level, or -1 when it falls into none. The upper edges
  // are a step apart give or take their rounding: the search starts where
  // the level would fall and steps to its band. Only a top low enough to
  // put edges below the closing 0 dB breaks their order; then every band
  // is tried in turn.
  int Of(double level) const {
    if (!descending_) return Scan(level);
    if (n_ < 1 || !(level <= edges_[0] && level > edges_[static_cast<size_t>(n_)])) return -1;
    // Not negative here: truncated, it is rounded down.
    int k = std::min(static_cast<int>((edges_[0] - level) * perStep_), n_ - 1);
    while (k > 0 && level > Edge(k)) --k;
    while (k < n_ - 1 && !(level > Edge(k + 1))) ++k;
    return k;
  }

private:
  int Edge(int k) const { return edges_[static_cast<size_t>(k)]; }
  int Scan(double level) const {
    for (int k = 0; k < n_; ++k) {
      if (Edge(k) >= level && level > Edge(k + 1)) return k;
    }
    return -1;
  }

  std::vector<int> edges_;
  double perStep_;
  int n_;
  bool descending_;
};

struct TLevelStats {
  double Mean = 0, Deviation = 0;
};

// Each counted map's levels, its plane in the order it is stored.
template <typename F>
void ForEachPlane(std::span<const TZoneData* const> maps, F visit) {
  for (const TZoneData* map : maps) {
    if (map != nullptr) visit(FirstPlane(*map, false).Values);
  }
}

// Two passes over the maps rather than a copy of every level: a render's
// maps hold millions of cells, and this runs on the interface thread.
TLevelStats MeanAndDeviation(std::span<const TZoneData* const> maps, int64_t count, double sum) {
  TLevelStats stats;
  if (count == 0) return stats;
  stats.Mean = sum / static_cast<double>(count);
  if (count < 2) return stats;
  double squares = 0;
  ForEachPlane(maps, [&](std::span<const float> levels) {
    double plane = 0;  // a local sum stays in a register; a captured one was stored at every cell
    for (const float level : levels) plane += (level - stats.Mean) * (level - stats.Mean);
    squares += plane;
  });
  stats.Deviation = std::sqrt(squares / static_cast<double>(count - 1));
  return stats;
}

std::string DecibelText(std::string_view caption, double value) {
  return std::string(caption) + FormatNumber(value, "0.0") + " dB";
}

// Counts the cells into the bands; returns the sum of their levels.
double Count(std::span<const TZoneData* const> maps, const TBands& bands, TLevelDistribution& d) {
  double sum = 0;
  std::vector<int64_t> counts(d.Bars.size(), 0);
  ForEachPlane(maps, [&](std::span<const float> levels) {
    double plane = 0;
    for (const float level : levels) {
      plane += level;
      const int band = bands.Of(level);
      if (band >= 0) ++counts[static_cast<size_t>(band)];
    }
    sum += plane;
    d.TotalCells += static_cast<int64_t>(levels.size());
  });
  for (size_t i = 0; i < counts.size(); ++i) d.Bars[i].Count = counts[i];
  return sum;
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
  const double sum = Count(maps, TBands(edges, s.StepsdB), d);
  if (d.TotalCells == 0) return d;
  const TLevelStats stats = MeanAndDeviation(maps, d.TotalCells, sum);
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
