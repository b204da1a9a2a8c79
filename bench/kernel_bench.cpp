// The cell kernel on the "arena" (tests/engine/arena.h: 48 cabinets of 3
// sources, 140,000 cells, 7 band frequencies, air absorption, the
// speaker's own phase), all figures within one run:
//   - each version of the band loop on one thread against the literal
//     reference formula ("x_reference", against the reference's median),
//     both on the thread's own CPU time, so that a shared machine's other
//     work does not enter the ratio (run it pinned to one core);
//   - all cores against the machine's arithmetic bound: the kernel's flops
//     per evaluation times the evaluations per second, over cores x clock
//     x FMA units x vector lanes x 2 ("of_bound"; "bound_x" is its
//     inverse). The cores are those this process may run on; the clock is
//     the one /proc/cpuinfo states.
//
// Flops per evaluation (one cell at one band frequency from one source):
// the band loop's floating-point instructions per lane, each add, subtract,
// multiply, min, max or round counted as one and each fused multiply-add as
// two; the sine, cosine and power of two are the series they are computed
// with, counted the same way. Conversions, shuffles, loads and integer
// steps are not counted, nor the cells' geometry (distance, angles, balloon
// lookup: once per cell and source, shared by the band frequencies), whose
// time is in the measured figure.

#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "arena_maps.h"
#include "engine/column_band.h"

namespace lumira {
namespace {

// The wide versions of the band loop per lane with the arena's switches
// (speaker phase, air absorption); see column_band.cpp. AVX2:
//   bilinear magnitude 3 x (sub + fma) = 9; bilinear turns 3 x (sub + round
//   + sub + fma) = 15; gain 2 mul = 2; air absorption (mul, max, min, round,
//   sub, 4 fma, gain mul) = 14; speaker phase fma = 2; distance turns (mul,
//   fms, 2 fma, round, sub, add) = 10; phase sub = 1; sine and cosine (fold
//   round + sub, quarter mul + round + fma, r^2 mul, sine 3 fma + mul,
//   cosine 3 fma) = 20; the quarter turn and the gain (sub, fma, 2 mul, then
//   2 x (mul + fma)) = 11; adding to the map 2 add = 2: 86.
// AVX-512 rounds to the quarter turn in one step (sine and cosine 18, the
// quarter turn and the gain 12) and scales the power of two with one
// instruction (air absorption 15): 86 as well.
constexpr double kFlopsPerEvaluation = 9 + 15 + 2 + 14 + 2 + 10 + 1 + 20 + 11 + 2;

using bench::ProcessCpuSeconds;
using bench::ThreadCpuSeconds;

double WallSeconds() { return bench::ClockSeconds(CLOCK_MONOTONIC); }

// Peak single-precision flops per second of the cores this process may run
// on, from what /proc/cpuinfo states: its clock, and the widest vectors its
// flags name (AVX-512: 16 lanes, AVX2: 8, else 4). Two FMA units per core:
// what the x86 cores with these vector units issue per cycle.
struct TBound {
  int Cores = 0;
  double Hz = 0;
  int Lanes = 4;
  static constexpr int kFmaUnits = 2;
  double FlopsPerSecond() const { return Cores * Hz * kFmaUnits * Lanes * 2.0; }
};

TBound MachineBound() {
  TBound b;
  cpu_set_t set;
  CPU_ZERO(&set);
  b.Cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    const auto value = [&line] { return line.substr(line.find(':') + 1); };
    if (b.Hz == 0 && line.rfind("cpu MHz", 0) == 0) b.Hz = std::stod(value()) * 1e6;
    if (line.rfind("flags", 0) == 0) {
      const std::string flags = value() + " ";
      b.Lanes = flags.find(" avx512f ") != std::string::npos ? 16 : flags.find(" avx2 ") != std::string::npos ? 8 : 4;
    }
  }
  return b;
}

bench::TMapArena& KernelArena() {
  static bench::TMapArena arena;
  return arena;
}

// The reference's rates in this run (evaluations per CPU second), and
// their median.
std::vector<double>& ReferenceRates() {
  static std::vector<double> rates;
  return rates;
}
double ReferenceRate() {
  std::vector<double> r = ReferenceRates();
  if (r.empty()) return 0;
  std::nth_element(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(r.size() / 2), r.end());
  return r[r.size() / 2];
}

void BM_KernelReference(benchmark::State& state) {
  bench::TMapArena& a = KernelArena();
  for (auto _ : state) {
    const double cpu = ThreadCpuSeconds();
    for (int z = 0; z < a.project->NMappingZones(); ++z) {
      benchmark::DoNotOptimize(ReferenceGetMap3D(*a.project, *a.cabinets.front(), z));
    }
    const double seconds = ThreadCpuSeconds() - cpu;
    state.SetIterationTime(seconds);
    ReferenceRates().push_back(static_cast<double>(a.Evaluations(1)) / seconds);
  }
  state.SetItemsProcessed(a.Evaluations(1) * state.iterations());
}

// One version of the band loop on one thread (the cells' geometry is the
// processor's widest whichever version runs).
void BM_KernelOneThread(benchmark::State& state) {
  const auto level = static_cast<TKernelLevel>(state.range(0));
  const std::vector<TKernelLevel> levels = SupportedKernelLevels();
  if (std::find(levels.begin(), levels.end(), level) == levels.end()) {
    state.SkipWithError("not run by this processor");
    return;
  }
  state.SetLabel(KernelLevelName(level));
  const TKernelLevel inUse = ColumnBandLevel();
  SetColumnBandLevel(level);
  bench::TMapArena& a = KernelArena();
  constexpr int kCabinets = 4;
  double seconds = 0;
  for (auto _ : state) {
    const double cpu = ThreadCpuSeconds();
    a.ComputeMaps(kCabinets, false);
    const double s = ThreadCpuSeconds() - cpu;
    state.SetIterationTime(s);
    seconds += s;
  }
  SetColumnBandLevel(inUse);
  const double evaluations = static_cast<double>(a.Evaluations(kCabinets) * state.iterations());
  state.SetItemsProcessed(a.Evaluations(kCabinets) * state.iterations());
  // Against the reference's median rate (this repetition's rate; the
  // aggregates give the median of the repetitions).
  if (ReferenceRate() > 0) state.counters["x_reference"] = evaluations / seconds / ReferenceRate();
}

// Every cabinet's maps on all cores with the version in use.
void BM_KernelAllCores(benchmark::State& state) {
  bench::TMapArena& a = KernelArena();
  const TBound bound = MachineBound();
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    const double w = WallSeconds(), c = ProcessCpuSeconds();
    a.ComputeMaps(48, true);
    wall += WallSeconds() - w;
    cpu += ProcessCpuSeconds() - c;
  }
  const double flops = static_cast<double>(a.Evaluations(48) * state.iterations()) * kFlopsPerEvaluation;
  state.SetItemsProcessed(a.Evaluations(48) * state.iterations());
  state.SetLabel(KernelLevelName(ColumnBandLevel()));
  state.counters["flops_per_eval"] = kFlopsPerEvaluation;
  state.counters["gflops"] = flops / wall * 1e-9;
  state.counters["bound_gflops"] = bound.FlopsPerSecond() * 1e-9;
  state.counters["of_bound"] = flops / wall / bound.FlopsPerSecond();
  state.counters["bound_x"] = bound.FlopsPerSecond() * wall / flops;
  // The cores the run actually got on a shared machine (CPU seconds per
  // second), and the bound's share per CPU second it got.
  state.counters["cores_busy"] = cpu / wall;
  state.counters["of_bound_per_cpu"] = flops / cpu / (bound.FlopsPerSecond() / bound.Cores);
}

BENCHMARK(BM_KernelReference)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime()
    ->DisplayAggregatesOnly();
BENCHMARK(BM_KernelOneThread)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3)->MinTime(0.5)->Repetitions(5)
    ->UseManualTime()->DisplayAggregatesOnly()
    ->DenseRange(static_cast<int>(TKernelLevel::Plain), static_cast<int>(TKernelLevel::Avx512));
BENCHMARK(BM_KernelAllCores)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3)->MinTime(1.0)->Repetitions(5)
    ->UseRealTime()->DisplayAggregatesOnly();

}  // namespace
}  // namespace lumira
