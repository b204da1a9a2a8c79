// The cell kernel on the "arena" (tests/engine/arena.h: 48 cabinets of 3
// sources, 140,000 cells, 7 band frequencies, air absorption, the
// speaker's own phase), all figures within one run:
//   - each version of the band loop on one thread against the literal
//     reference formula ("x_reference", against the reference's median),
//     both on the thread's own CPU time, so that a shared machine's other
//     work does not enter the ratio (run it pinned to one core);
//   - all cores against the machine's arithmetic bound, per CPU second:
//     the kernel's flops per evaluation times the evaluations per CPU
//     second, against what one core's fused multiply-adds reach per CPU
//     second ("bound_x": how many times below the bound; 1 is the bound),
//     the cabinets computed as a render computes many (a thread per core
//     taking whole cabinets, the last few spread on the pool), and also
//     one cabinet after another, each spread on the pool;
//   - and the latter on 1, 2 and 4 of the pool's threads, whose
//     "cpu_per_eval_vs_one" says how much more CPU time an evaluation
//     takes than on one thread (the all-cores runs say it too).
//
// The bound is measured, not taken from the processor's name: while the
// kernel is not running, every core this process may use issues fused
// multiply-adds of the widest registers it has, twelve independent chains
// (more than latency times units on current x86 cores), and counts flops
// (2 per lane and instruction) per CPU second. That catches what a figure
// from /proc/cpuinfo misses: the clock a busy core runs at (the file
// states the nominal one) and whether 512-bit instructions run at full
// width or as two halves. The nominal figure (cores x stated clock x 2 FMA
// units x lanes x 2) is printed beside it.
//
// Flops per evaluation (one cell at one band frequency from one source),
// counted per lane from the source, each add, subtract, multiply, divide,
// square root, min, max or round one and each fused multiply-add two;
// conversions, shuffles, sign masks, compares, selects, loads and integer
// steps are not counted:
//   - the band loop ("flops_per_eval", the bound's figure): see
//     kBandFlopsPerEvaluation;
//   - and the cells' geometry, once per cell and source and shared by the
//     band frequencies (kGeometryFlopsPerCell / band frequencies):
//     "flops_per_eval_all" and "bound_x_all" count it too.

#include <benchmark/benchmark.h>

#include <immintrin.h>
#include <sched.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <tbb/global_control.h>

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
constexpr double kBandFlopsPerEvaluation = 9 + 15 + 2 + 14 + 2 + 10 + 1 + 20 + 11 + 2;

// The cells' geometry per cell and source (cell_kernel.cpp): the cell's
// position in the source's frame (zone rotation 9 mul + 6 add, offsets
// 3 + 3 add, metres 3 mul, the source's three rotations 3 x 15) = 69;
// distance and the two angles (squares and sums 8, two square roots, per
// arctangent min, max, fold test mul, the sub and the add (both are
// computed, one is kept), divide, the series by Estrin's scheme (3 mul for
// the powers, 8 fma), the last mul + add, two reflections (the third is a
// sign): 29) = 68; the whole tenths of both angles and their boundary test
// 2 x 4 = 8; the balloon lookup (the roll's tenths moved by 1800, then per
// angle the whole steps by an add and a multiply, and the slice's mirror
// steps likewise; the rest are integer steps) = 7; the distance terms
// (clamp, divide, d - 1 and its float split, two weights) = 6: 158.
constexpr double kGeometryFlopsPerCell = 69 + 68 + 8 + 7 + 6;

using bench::ProcessCpuSeconds;
using bench::ThreadCpuSeconds;

double WallSeconds() { return bench::ClockSeconds(CLOCK_MONOTONIC); }

// Flops per CPU second of twelve independent chains of fused multiply-adds
// on the calling thread, for the registers of one instruction set (written
// out per set: the intrinsics need the function's own target). About
// three quarters of a second per core: a tenth of one let a moment of the
// shared machine's other work set the bound, now and then 10% low.
constexpr int kChains = 12;
constexpr long kRounds = 400'000'000;
double FmaFlopsPerCpuSecond(double seconds, int lanes) { return static_cast<double>(kRounds) * kChains * lanes * 2 / seconds; }
#define LUMIRA_FMA_CHAINS(V, set1, fmadd, lanes)                  \
  V acc[kChains];                                                \
  const V m = set1(0.999f);                                      \
  for (V & a : acc) a = m;                                       \
  const double cpu = ThreadCpuSeconds();                         \
  for (long k = 0; k < kRounds; ++k) {                           \
    _Pragma("GCC unroll 12") for (V & a : acc) a = fmadd(a, m, m); \
  }                                                              \
  const double seconds = ThreadCpuSeconds() - cpu;               \
  for (V & a : acc) benchmark::DoNotOptimize(a);                 \
  return FmaFlopsPerCpuSecond(seconds, lanes)
__attribute__((target("avx512f"))) double FmaPeak512() { LUMIRA_FMA_CHAINS(__m512, _mm512_set1_ps, _mm512_fmadd_ps, 16); }
__attribute__((target("avx2,fma"))) double FmaPeak256() { LUMIRA_FMA_CHAINS(__m256, _mm256_set1_ps, _mm256_fmadd_ps, 8); }
#undef LUMIRA_FMA_CHAINS

// The machine's arithmetic bound for single precision: measured per core
// (all the process's cores at once, so at the clock they hold together),
// and the nominal one from /proc/cpuinfo for comparison.
struct TBound {
  int Cores = 0;
  int Lanes = 4;
  const char* Registers = "SSE";
  double CoreFlopsPerCpuSecond = 0;  // measured
  double NominalHz = 0;              // as /proc/cpuinfo states it
  double NominalFlopsPerSecond() const { return Cores * NominalHz * 2 * Lanes * 2.0; }
};

TBound MeasureBound() {
  TBound b;
  cpu_set_t set;
  CPU_ZERO(&set);
  b.Cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (b.NominalHz == 0 && std::getline(in, line)) {
    if (line.rfind("cpu MHz", 0) == 0) b.NominalHz = std::stod(line.substr(line.find(':') + 1)) * 1e6;
  }
  const bool wide = __builtin_cpu_supports("avx512f");
  if (!wide && !(__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))) return b;
  b.Lanes = wide ? 16 : 8;
  b.Registers = wide ? "AVX-512" : "AVX2";
  std::vector<double> perCore(static_cast<size_t>(b.Cores));
  {
    std::vector<std::jthread> threads;
    for (int c = 0; c < b.Cores; ++c) {
      threads.emplace_back([&perCore, c, wide] { perCore[static_cast<size_t>(c)] = wide ? FmaPeak512() : FmaPeak256(); });
    }
  }
  // The median core: one that the shared machine slowed does not set it.
  std::nth_element(perCore.begin(), perCore.begin() + static_cast<std::ptrdiff_t>(perCore.size() / 2), perCore.end());
  b.CoreFlopsPerCpuSecond = perCore[perCore.size() / 2];
  return b;
}

const TBound& MachineBound() {
  static const TBound bound = MeasureBound();
  return bound;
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
  state.counters["bound_x"] = MachineBound().CoreFlopsPerCpuSecond / (evaluations * kBandFlopsPerEvaluation / seconds);
}

// The CPU time per evaluation of every cabinet's maps as `compute` makes
// them (the thread pool held to `threads` threads, 0 for all), against the
// bound per CPU second (so a shared machine's other work does not enter
// it; "cores_busy" says how many cores the run got).
template <typename Compute>
void KernelOnThreads(benchmark::State& state, int threads, Compute compute) {
  bench::TMapArena& a = KernelArena();
  const TBound& bound = MachineBound();
  std::optional<tbb::global_control> limit;
  if (threads > 0) limit.emplace(tbb::global_control::max_allowed_parallelism, static_cast<size_t>(threads));
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    const double w = WallSeconds(), c = ProcessCpuSeconds();
    compute(a);
    wall += WallSeconds() - w;
    cpu += ProcessCpuSeconds() - c;
  }
  const double evaluations = static_cast<double>(a.Evaluations(48) * state.iterations());
  const double perEvalAll =
      kBandFlopsPerEvaluation + kGeometryFlopsPerCell / static_cast<double>(a.project->FreqsAverage.size());
  const double gflopsPerCpu = evaluations * kBandFlopsPerEvaluation / cpu * 1e-9;
  const double boundGflops = bound.CoreFlopsPerCpuSecond * 1e-9;
  state.SetItemsProcessed(a.Evaluations(48) * state.iterations());
  state.SetLabel(KernelLevelName(ColumnBandLevel()));
  state.counters["cores"] = threads > 0 ? threads : bound.Cores;
  state.counters["cores_busy"] = cpu / wall;
  state.counters["flops_per_eval"] = kBandFlopsPerEvaluation;
  state.counters["flops_per_eval_all"] = perEvalAll;
  state.counters["gflops_per_cpu_s"] = gflopsPerCpu;
  state.counters["bound_gflops_per_core"] = boundGflops;
  state.counters["bound_x"] = boundGflops / gflopsPerCpu;
  state.counters["bound_x_all"] = boundGflops / (gflopsPerCpu * perEvalAll / kBandFlopsPerEvaluation);
  state.counters["wall_ms_per_pass"] = wall / static_cast<double>(state.iterations()) * 1e3;
  // Against one thread's CPU time per evaluation in this run (1 when the
  // threads cost nothing beyond their share of the work).
  static double oneThread = 0;
  if (threads == 1) oneThread = gflopsPerCpu;
  if (oneThread > 0) state.counters["cpu_per_eval_vs_one"] = oneThread / gflopsPerCpu;
}

// Every cabinet's maps on all cores with the version in use, as a render
// computes many cabinets.
void BM_KernelAllCores(benchmark::State& state) {
  KernelOnThreads(state, 0, [](bench::TMapArena& a) { a.ComputeMapsOnCores(48); });
}

// The same one cabinet after another, each spread on the pool: what the
// pool's hand-offs cost.
void BM_KernelAllCoresCabinetByCabinet(benchmark::State& state) {
  KernelOnThreads(state, 0, [](bench::TMapArena& a) { a.ComputeMaps(48, true); });
}

// One cabinet after another on 1, 2 and 4 of the pool's threads: how the
// CPU time per evaluation grows with the threads.
void BM_KernelScaling(benchmark::State& state) {
  KernelOnThreads(state, static_cast<int>(state.range(0)), [](bench::TMapArena& a) { a.ComputeMaps(48, true); });
}

std::string Fixed(double v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// The bound and the flops per evaluation, in the run's header (the bound
// is measured before the benchmarks run).
const bool kBoundInContext = [] {
  const TBound& b = MachineBound();
  const double perCore = b.CoreFlopsPerCpuSecond * 1e-9;
  benchmark::AddCustomContext("arithmetic_bound",
                              std::to_string(b.Cores) + " cores x " + Fixed(perCore, 1) +
                                  " GFLOP/s per core per CPU second (measured, " + b.Registers +
                                  " fused multiply-adds) = " + Fixed(b.Cores * perCore, 0) + " GFLOP/s");
  benchmark::AddCustomContext("arithmetic_bound_nominal",
                              Fixed(b.NominalFlopsPerSecond() * 1e-9, 0) + " GFLOP/s (" + Fixed(b.NominalHz * 1e-6, 0) +
                                  " MHz as /proc/cpuinfo states x 2 FMA units x " + std::to_string(b.Lanes) +
                                  " lanes x 2 x " + std::to_string(b.Cores) + " cores)");
  benchmark::AddCustomContext("kernel_flops_per_evaluation",
                              Fixed(kBandFlopsPerEvaluation, 0) + " in the band loop (bound_x); with the cells' geometry (" +
                                  Fixed(kGeometryFlopsPerCell, 0) +
                                  " per cell and source, shared by the band frequencies) flops_per_eval_all (bound_x_all)");
  return true;
}();

BENCHMARK(BM_KernelReference)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime()
    ->DisplayAggregatesOnly();
BENCHMARK(BM_KernelOneThread)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3)->MinTime(0.5)->Repetitions(5)
    ->UseManualTime()->DisplayAggregatesOnly()
    ->DenseRange(static_cast<int>(TKernelLevel::Plain), static_cast<int>(TKernelLevel::Avx512));
BENCHMARK(BM_KernelScaling)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3)->MinTime(1.0)->Repetitions(5)
    ->UseRealTime()->DisplayAggregatesOnly()->Arg(1)->Arg(2)->Arg(4);
BENCHMARK(BM_KernelAllCores)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3)->MinTime(1.0)->Repetitions(5)
    ->UseRealTime()->DisplayAggregatesOnly();
BENCHMARK(BM_KernelAllCoresCabinetByCabinet)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3)->MinTime(1.0)
    ->Repetitions(5)->UseRealTime()->DisplayAggregatesOnly();

}  // namespace
}  // namespace lumira
