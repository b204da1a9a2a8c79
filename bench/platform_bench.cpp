// Parallel loop against the serial loop over the same body: the ratio of
// the two times is the figure of interest. And the interface queue dropping
// the calls of every one of n owners, one owner at a time, as a clear of n
// microphones does: the time per owner at 12,000 against 1,200 shows whether
// each removal walks the others' calls.
#include "platform/headless_ui_queue.h"
#include "platform/parallel.h"

#include <cmath>
#include <cstdint>
#include <memory>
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

void BM_RemoveQueuedOfEveryOwner(benchmark::State& state) {
  const auto owners = static_cast<std::size_t>(state.range(0));
  std::vector<char> tags(owners);
  for (auto _ : state) {
    state.PauseTiming();
    auto queue = std::make_unique<lumira::THeadlessUiQueue>();
    for (const char& tag : tags) queue->Queue([] {}, &tag);
    queue->PendingCount();  // the calls wait in the queue, not in its inbox
    state.ResumeTiming();
    for (const char& tag : tags) queue->RemoveQueued(&tag);
    state.PauseTiming();
    queue.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * owners));
}
BENCHMARK(BM_RemoveQueuedOfEveryOwner)->Arg(1200)->Arg(12000)->Unit(benchmark::kMillisecond);

}  // namespace
