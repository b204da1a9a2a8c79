// Parallel loop against the serial loop over the same body: the ratio of
// the two times is the figure of interest.
#include "platform/parallel.h"

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

void Body(benchmark::State& state, bool parallel) {
  std::vector<double> out(200000);
  for (auto _ : state) {
    lumira::ParallelFor(0, static_cast<int>(out.size()) - 1,
                        [&](int i) { out[i] = std::sin(1e-3 * i) * std::cos(2e-3 * i); }, parallel);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_ParallelForSerial(benchmark::State& s) { Body(s, false); }
void BM_ParallelForParallel(benchmark::State& s) { Body(s, true); }
BENCHMARK(BM_ParallelForSerial);
BENCHMARK(BM_ParallelForParallel);

}  // namespace
