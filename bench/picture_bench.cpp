// A zone's picture from its level plane: the rule cell by cell (ColorRow
// per cell, the picture's rows in order), the painter's loop on one
// thread, and the painter's loop on work teams of 2 and 4 threads. The
// ratios to the first are the figures of interest. The plane is the size
// of the demo hall's large zone on the finest grid.
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/work_team.h"
#include "results/color_maps.h"
#include "results/level_scale.h"
#include "results/zone_painter.h"

namespace lumira {
namespace {

constexpr int kWidth = 624;
constexpr int kDepth = 400;
constexpr double kTop = 110;
constexpr double kRange = 36;

struct TPlane {
  TPlane() : values(static_cast<std::size_t>(kWidth) * kDepth) {
    // Levels falling away from a corner, past both ends of the scale.
    for (int x = 0; x < kWidth; ++x) {
      for (int y = 0; y < kDepth; ++y) values[static_cast<std::size_t>(x) * kDepth + y] = 125.0f - 0.1f * (x + y);
    }
  }
  std::vector<float> values;
  const TColorMapTable colours = *ColorMapTable(kMapLumira);
  TBitmap picture{kWidth, kDepth};
};

void BM_PictureByTheRule(benchmark::State& state) {
  TPlane plane;
  const int count = static_cast<int>(plane.colours.size());
  const double k = count / kRange;
  for (auto _ : state) {
    for (int y = 0; y < kDepth; ++y) {
      std::span<TAlphaColor> line = plane.picture.ScanLineForWrite(y);
      for (int x = 0; x < kWidth; ++x) {
        const double level = plane.values[static_cast<std::size_t>(x) * kDepth + y];
        line[static_cast<std::size_t>(x)] =
            plane.colours[static_cast<std::size_t>(ColorRow((kTop - level) * k, count))];
      }
    }
    benchmark::DoNotOptimize(plane.picture.Pixels().data());
  }
}

void BM_PictureByThePainter(benchmark::State& state) {
  TPlane plane;
  const int threads = static_cast<int>(state.range(0));
  TWorkTeam team(threads - 1);
  for (auto _ : state) {
    TBitmap fresh;
    TBitmap& picture = state.range(1) != 0 ? fresh : plane.picture;
    if (!picture.SetSize(kWidth, kDepth)) state.SkipWithError("no memory");
    PaintLevelPlane({plane.values, kWidth, kDepth}, plane.colours, kTop, kRange, picture,
                    threads > 1 ? &team : nullptr);
    benchmark::DoNotOptimize(picture.Pixels().data());
  }
}

BENCHMARK(BM_PictureByTheRule)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PictureByThePainter)->ArgsProduct({{1, 2, 4}, {0, 1}})->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace lumira
