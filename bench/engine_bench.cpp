// The "arena" (tests/engine/arena.h): 48 cabinets of 3 sources, two zones,
// 140,000 cells, 7 band frequencies, complex summation.
//
// Figures of interest, all within one run (items/s = source x cell x
// frequency evaluations per second; every figure after a warm-up, over
// repetitions):
//   - reference formula / production on one thread / production on all
//     cores ("x_reference", "x_one_thread"; each version of the band loop:
//     kernel_bench.cpp);
//   - the summation time against the map time;
//   - the two roads of a recalculation: the kernel road (the 48 cabinets'
//     maps on all cores as a render computes many, then the summation's
//     work) and the application's road (ReCalculateZones(-1) to
//     OnReceiveAllMaps through the cabinets' map threads and the sum
//     thread, on the real clock), with the time the interface thread is
//     blocked and the map runs made per cabinet, the cabinets' map threads
//     terminated before the request (as after a project's opening) and
//     left as the last request left them ("app_kept_"); also the blocking
//     of a request half-way through a calculation;
//   - the first render of a project just built (its maps sized by that
//     render) against the next one, time and processor time, with the
//     memory the first one added.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "arena_maps.h"
#include "engine/map_bytes_ahead.h"
#include "engine/progress_reporting.h"
#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "platform/fake_clock.h"
#include "platform/headless_ui_queue.h"
#include "reference_map.h"

namespace lumira {
namespace {

using TSeconds = std::chrono::duration<double>;

double Seconds(std::chrono::steady_clock::time_point from) {
  return TSeconds(std::chrono::steady_clock::now() - from).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

using bench::ProcessCpuSeconds;
using bench::ResidentMb;
using bench::Ui;

struct TArena : bench::TMapArena {
  // The summation of every zone, its fixed pauses for the interface (1 ms,
  // then 5 ms per zone) on a virtual clock: the summation's own work.
  void Sum() {
    TFakeClock clock;
    TScopedClock clockScope(clock);
    for (const auto& z : project->MappingZones) z->StoreMapState(TCalcState::zeaNeedsSum);
    project->SumAllCabinetsInProject3D(-1);
  }
};

TArena& Arena() {
  static TArena arena;
  return arena;
}

// The fastest figures of this run, for the ratios between benchmarks (the
// least disturbed repetition of each on a shared machine).
struct TBest {
  double ReferenceRate = 0;
  double OneThreadRate = 0;
};
TBest& Best() {
  static TBest best;
  return best;
}

void BM_ArenaReferenceFormula(benchmark::State& state) {
  TArena& a = Arena();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (int z = 0; z < a.project->NMappingZones(); ++z) {
      benchmark::DoNotOptimize(ReferenceGetMap3D(*a.project, *a.cabinets.front(), z));
    }
  }
  const double rate = static_cast<double>(state.iterations() * a.Evaluations(1)) / Seconds(start);
  Best().ReferenceRate = std::max(Best().ReferenceRate, rate);
  state.SetItemsProcessed(state.iterations() * a.Evaluations(1));
}

void BM_ArenaProductionOneThread(benchmark::State& state) {
  TArena& a = Arena();
  constexpr int kCabinets = 4;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) a.ComputeMaps(kCabinets, false);
  const double rate = static_cast<double>(state.iterations() * a.Evaluations(kCabinets)) / Seconds(start);
  Best().OneThreadRate = std::max(Best().OneThreadRate, rate);
  state.SetItemsProcessed(state.iterations() * a.Evaluations(kCabinets));
  if (Best().ReferenceRate > 0) state.counters["x_reference"] = rate / Best().ReferenceRate;
}

void BM_ArenaProductionAllCores(benchmark::State& state) {
  TArena& a = Arena();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) a.ComputeMapsOnCores(48);
  const double rate = static_cast<double>(state.iterations() * a.Evaluations(48)) / Seconds(start);
  state.SetItemsProcessed(state.iterations() * a.Evaluations(48));
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
  if (Best().OneThreadRate > 0) state.counters["x_one_thread"] = rate / Best().OneThreadRate;
}

// Summing all 48 cabinets' maps of both zones (after the maps above), as a
// share of the time of those maps measured alongside.
void BM_ArenaSummation(benchmark::State& state) {
  TArena& a = Arena();
  const auto maps = std::chrono::steady_clock::now();
  a.ComputeMapsOnCores(48);
  const double mapSeconds = Seconds(maps);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) a.Sum();
  const double sumSeconds = Seconds(start) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * a.Evaluations(48));
  state.counters["of_map_time"] = sumSeconds / mapSeconds;
}

// A progress bar that only keeps its values (the steps queued to it still
// run on the interface thread).
class TKeptProgress final : public IProgressBar {
public:
  int Max() const override { return max_; }
  void SetMax(int value) override { max_ = value; }
  int Value() const override { return value_; }
  void SetValue(int value) override { value_ = value; }
  void SetStyleName(const std::string&) override {}

private:
  int max_ = 0, value_ = 0;
};

// The application's road on its own project: continuous rendering on, a
// progress bar, the interface thread pumping its queue as an event loop
// does.
struct TAppArena : TArena {
  std::atomic<int> mapRuns{0};
  int events = 0;
  TKeptProgress progress;

  TAppArena() {
    project->ProgressBar = &progress;
    project->ParallelCells = true;
    project->TestHooks.AfterMapRun = [this](TCabinet&) { mapRuns.fetch_add(1, std::memory_order_relaxed); };
    project->OnReceiveAllMaps = [this](TAcousticProject&) { ++events; };
    project->SetContinuousRender(true);  // sums the maps as they are
    Pump();
  }

  // Pumps until the next OnReceiveAllMaps, or for `seconds` when given;
  // returns the longest single pump (a step queued by the workers that ran
  // on the interface thread).
  double Pump(double seconds = -1) {
    const int target = events + 1;
    const auto start = std::chrono::steady_clock::now();
    double longest = 0;
    mapsDoneAfter = -1;
    while (seconds < 0 ? events < target : Seconds(start) < seconds) {
      const auto t = std::chrono::steady_clock::now();
      Ui().ProcessMessages();
      longest = std::max(longest, Seconds(t));
      if (mapsDoneAfter < 0 && AllCalculated()) mapsDoneAfter = Seconds(start);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return longest;
  }
  bool AllCalculated() const {
    return std::all_of(cabinets.begin(), cabinets.end(),
                       [](const TCabinet* c) { return c->MapState() == TCalcState::zeaCalculated; });
  }
  double mapsDoneAfter = -1;  // seconds into the last Pump

  // How long ReCalculateZones(-1) blocks when it comes `after` seconds into
  // a calculation (the workers then run: the sum thread is held).
  double RequestDuringCalculation(double after) {
    project->ReCalculateZones(-1);
    Pump(after);
    const auto start = std::chrono::steady_clock::now();
    project->ReCalculateZones(-1);
    const double block = Seconds(start);
    Pump();
    return block;
  }
};

TAppArena& AppArena() {
  static TAppArena arena;
  return arena;
}

struct TRoad {
  double Seconds = 0;
  double Cpu = 0;
  double Block = 0;        // ReCalculateZones(-1) itself
  double LongestStep = 0;  // the longest queued step run by the pump
  int MapRuns = 0;
  double BusyBlock = 0;  // ReCalculateZones(-1) half-way through a calculation
  double Maps = 0;       // until every cabinet's maps are done
};

TRoad KernelRoad() {
  TArena& a = Arena();
  const double cpu = ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  a.ComputeMapsOnCores(48);
  const double maps = Seconds(start);
  a.Sum();
  TRoad road;
  road.Seconds = Seconds(start);
  road.Cpu = ProcessCpuSeconds() - cpu;
  road.MapRuns = 48;
  road.Maps = maps;
  return road;
}

// With the threads released first when `fresh`, so that the request
// creates them as the first request of a session does.
TRoad AppRoad(bool fresh) {
  TAppArena& a = AppArena();
  if (fresh) {
    for (TCabinet* c : a.cabinets) c->MapThread().Terminate();
  }
  a.project->StopSumThreadAndWait();
  a.mapRuns = 0;
  TRoad road;
  const double cpu = ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  a.project->ReCalculateZones(-1);
  road.Block = Seconds(start);
  road.LongestStep = a.Pump();
  road.Seconds = Seconds(start);
  road.Maps = road.Block + a.mapsDoneAfter;
  road.Cpu = ProcessCpuSeconds() - cpu;
  road.MapRuns = a.mapRuns.load();
  road.BusyBlock = a.RequestDuringCalculation(road.Seconds / 2);
  return road;
}

void BM_ArenaRoads(benchmark::State& state) {
  KernelRoad();  // warm-up
  AppRoad(true);
  std::vector<double> kernel, app, appVsKernel, cpuRatio, block, blockVsCalc, busy, longest, runs, maps, tail;
  std::vector<double> kept, keptVsKernel, keptCpuRatio;
  for (auto _ : state) {
    const TRoad k = KernelRoad();
    const TRoad r = AppRoad(true);
    const TRoad kr = AppRoad(false);
    kept.push_back(kr.Seconds * 1e3);
    keptVsKernel.push_back(kr.Seconds / k.Seconds);
    keptCpuRatio.push_back(kr.Cpu / k.Cpu);
    kernel.push_back(k.Seconds * 1e3);
    app.push_back(r.Seconds * 1e3);
    appVsKernel.push_back(r.Seconds / k.Seconds);
    cpuRatio.push_back(r.Cpu / k.Cpu);
    block.push_back(r.Block * 1e3);
    blockVsCalc.push_back(r.Block / r.Seconds);
    busy.push_back(r.BusyBlock / r.Seconds);
    longest.push_back(r.LongestStep * 1e3);
    runs.push_back(static_cast<double>(r.MapRuns) / 48.0);
    maps.push_back(r.Maps / k.Maps);
    tail.push_back((r.Seconds - r.Maps) * 1e3);
  }
  state.counters["kernel_ms"] = Median(kernel);
  state.counters["app_ms"] = Median(app);
  state.counters["app_x_kernel"] = Median(appVsKernel);
  state.counters["app_cpu_x_kernel"] = Median(cpuRatio);
  state.counters["app_kept_ms"] = Median(kept);
  state.counters["app_kept_x_kernel"] = Median(keptVsKernel);
  state.counters["app_kept_cpu_x_kernel"] = Median(keptCpuRatio);
  state.counters["block_ms"] = Median(block);
  state.counters["block_of_app"] = Median(blockVsCalc);
  state.counters["busy_block_of_app"] = Median(busy);
  state.counters["longest_step_ms"] = Median(longest);
  state.counters["runs_per_cab"] = Median(runs);
  state.counters["app_maps_x_kernel"] = Median(maps);
  state.counters["app_after_maps_ms"] = Median(tail);
}


// A new arena project (its maps sized by its first render) rendered twice
// through the application's road: the first render against the next. The
// first project's maps take memory new to the process, written ahead in
// the background once the project is made (its time, processor time and
// memory are given apart); the later ones, each opened after the one
// before was closed, take its freed maps.
void BM_ArenaFirstRender(benchmark::State& state) {
  struct TFirst {
    double Ms = 0, TimeRatio = 0, CpuRatio = 0, NewMb = 0;
    double AheadMs = 0, AheadCpuMs = 0, AheadMb = 0;
  };
  std::vector<TFirst> renders;
  for (auto _ : state) {
    const double aheadCpu = ProcessCpuSeconds();
    const auto made = std::chrono::steady_clock::now();
    const double aheadResident = ResidentMb();
    TAppArena a;
    WaitForMapBytesAhead();
    const double aheadMs = Seconds(made) * 1e3;
    const double aheadCpuMs = (ProcessCpuSeconds() - aheadCpu) * 1e3;
    const double aheadMb = ResidentMb() - aheadResident;
    const auto render = [&a] {
      TRoad road;
      const double cpu = ProcessCpuSeconds();
      const auto start = std::chrono::steady_clock::now();
      a.project->ReCalculateZones(-1);
      a.Pump();
      road.Seconds = Seconds(start);
      road.Cpu = ProcessCpuSeconds() - cpu;
      return road;
    };
    const double resident = ResidentMb();
    const TRoad f = render();
    const double newMb = ResidentMb() - resident;
    const TRoad n = render();
    renders.push_back({f.Seconds * 1e3, f.Seconds / n.Seconds, f.Cpu / n.Cpu, newMb, aheadMs, aheadCpuMs, aheadMb});
    // Nothing of it left to run on the interface thread once it is gone.
    a.project->StopSumThreadAndWait();
    for (TCabinet* c : a.cabinets) c->StopMapThreadAndWait();
    Ui().ProcessMessages();
  }
  if (renders.empty()) return;
  const TFirst& fresh = renders.front();
  state.counters["new_first_ms"] = fresh.Ms;
  state.counters["new_first_x_next"] = fresh.TimeRatio;
  state.counters["new_first_cpu_x_next"] = fresh.CpuRatio;
  state.counters["new_first_mb"] = fresh.NewMb;
  state.counters["new_made_and_ahead_ms"] = fresh.AheadMs;
  state.counters["new_made_and_ahead_cpu_ms"] = fresh.AheadCpuMs;
  state.counters["new_made_and_ahead_mb"] = fresh.AheadMb;
  std::vector<double> time, cpu, mb;
  for (size_t i = 1; i < renders.size(); ++i) {
    time.push_back(renders[i].TimeRatio);
    cpu.push_back(renders[i].CpuRatio);
    mb.push_back(renders[i].NewMb);
  }
  state.counters["reopened_first_x_next"] = Median(time);
  state.counters["reopened_first_cpu_x_next"] = Median(cpu);
  state.counters["reopened_first_mb"] = Median(mb);
}

BENCHMARK(BM_ArenaReferenceFormula)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->DisplayAggregatesOnly();
BENCHMARK(BM_ArenaProductionOneThread)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3)->MinTime(0.5)
    ->Repetitions(5)->DisplayAggregatesOnly();
BENCHMARK(BM_ArenaProductionAllCores)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.3)->MinTime(0.5)
    ->Repetitions(5)->DisplayAggregatesOnly()->UseRealTime();
BENCHMARK(BM_ArenaSummation)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->DisplayAggregatesOnly()->UseRealTime();
BENCHMARK(BM_ArenaRoads)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();
BENCHMARK(BM_ArenaFirstRender)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

}  // namespace
}  // namespace lumira
