// Zone outline triangulation over outline sizes: ear clipping tests every
// remaining vertex for each ear, so the time grows up to the cube of the
// point count. Compare the times across sizes within one run.
#include <cmath>

#include <benchmark/benchmark.h>

#include "scene/triangulate.h"
#include "scene/ze_draw_path3d.h"

namespace {

// A star-shaped outline (alternating radii) with `points` corners: every
// other vertex is reflex, which keeps the ear search busy.
lumira::TPolygon Star(int points) {
  lumira::TPolygon p;
  for (int i = 0; i < points; ++i) {
    const double a = 6.283185307179586 * i / points;
    const double r = (i % 2 == 0) ? 10.0 : 7.0;
    p.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
  }
  return p;
}

void BM_Triangulate(benchmark::State& state) {
  lumira::TPolygon outline = Star(static_cast<int>(state.range(0)));
  outline.push_back(outline.front());
  lumira::TTriangulate t;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.Process(outline));
  }
}
BENCHMARK(BM_Triangulate)->Arg(50)->Arg(100)->Arg(200)->Arg(400);

void BM_ZoneRebuild(benchmark::State& state) {
  lumira::TZeDrawPath3D zone;
  const lumira::TPolygon outline = Star(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    zone.SetShapePolygon(outline);
    benchmark::DoNotOptimize(zone.Data().VertexCount());
  }
}
BENCHMARK(BM_ZoneRebuild)->Arg(50)->Arg(400);

}  // namespace
