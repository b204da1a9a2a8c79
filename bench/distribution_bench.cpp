// The level distribution of the demo hall's large zone on the finest grid:
// the rule cell by cell (the cells read row by row, each level tried
// against every band in turn) and the distribution as the results compute
// it. The ratio of the two is the figure of interest.
#include <cmath>
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/zone_data.h"
#include "results/color_maps.h"
#include "results/level_distribution.h"

namespace lumira {
namespace {

constexpr int kWidth = 624;
constexpr int kDepth = 400;
constexpr TDistributionScale kScale{110, 36, 3};

struct TZone {
  TZone() : map(1, kWidth, kDepth, 0, false) {
    // Levels falling away from a corner, past both ends of the scale.
    for (int x = 0; x < kWidth; ++x) {
      for (int y = 0; y < kDepth; ++y) map.Real(0, x, y) = 125.0f - 0.1f * static_cast<float>(x + y);
    }
  }
  TZoneData map;
  const TColorMapTable colours = *ColorMapTable(kMapLumira);
};

void BM_DistributionByTheRule(benchmark::State& state) {
  const TZone zone;
  const int n = static_cast<int>(std::nearbyint(kScale.RangedB / kScale.StepsdB));
  std::vector<int> edges(static_cast<std::size_t>(n) + 1, 0);
  for (int i = 0; i < n; ++i) edges[static_cast<std::size_t>(i)] = static_cast<int>(std::nearbyint(kScale.MaxdB - i * kScale.StepsdB));
  for (auto _ : state) {
    std::vector<long long> counts(static_cast<std::size_t>(n), 0);
    double sum = 0;
    for (int y = 0; y < kDepth; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const double level = zone.map.Real(0, x, y);
        sum += level;
        for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
          if (edges[k] >= level && level > edges[k + 1]) {
            ++counts[k];
            break;
          }
        }
      }
    }
    const double mean = sum / (kWidth * kDepth);
    double squares = 0;
    for (int y = 0; y < kDepth; ++y) {
      for (int x = 0; x < kWidth; ++x) squares += (zone.map.Real(0, x, y) - mean) * (zone.map.Real(0, x, y) - mean);
    }
    benchmark::DoNotOptimize(counts.data());
    benchmark::DoNotOptimize(squares);
  }
}

void BM_DistributionByTheResults(benchmark::State& state) {
  const TZone zone;
  const std::vector<const TZoneData*> maps{&zone.map};
  for (auto _ : state) benchmark::DoNotOptimize(ComputeLevelDistribution(maps, kScale, zone.colours));
}

BENCHMARK(BM_DistributionByTheRule)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DistributionByTheResults)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace lumira
