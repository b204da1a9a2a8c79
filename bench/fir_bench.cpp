// FIR designer: the plain sums against the fast forms, in one run. The
// ratio of the times is the figure of interest (the fast form must be at
// least 20 times faster).
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "dsp/dsp_space.h"
#include "dsp/fir.h"
#include "dsp/fir_transform.h"

namespace {

using lumira::TDSPSpace;
using lumira::TFIR;

constexpr int kLowLatencyTaps = 1200;
constexpr int kFineBins = 24000;
constexpr int kSources = 32;
constexpr int kResponseTaps = 1024;

// Seeds the generator with 1, so each call gives the same target and every form designs from
// identical data: magnitudes in [0.5, 2.0), phases in [-3.0, 3.0).
void RandomTarget(std::size_t size, std::vector<double>& mg, std::vector<double>& ph) {
  std::mt19937 gen(1);
  std::uniform_real_distribution<double> m(0.5, 2.0), p(-3.0, 3.0);
  mg.resize(size);
  ph.resize(size);
  for (std::size_t i = 0; i < size; ++i) {
    mg[i] = m(gen);
    ph[i] = p(gen);
  }
}

// `form` picks the design: 2 runs the fast form, 1 the direct form with its last argument true,
// and 0 (or any other value) the direct form with it false.
void LowLatency(benchmark::State& state, int form) {
  // The target and `out` are built once outside the timed loop, so only the design call is
  // measured.
  std::vector<double> mg, ph, out(kLowLatencyTaps);
  RandomTarget(kFineBins, mg, ph);
  // The latency is a tenth of the taps: 1200 / 10 = 120.
  const int latency = kLowLatencyTaps / 10;
  for (auto _ : state) {
    if (form == 2)
      lumira::LowLatencyDesignFast(mg, ph, kFineBins, kLowLatencyTaps, latency, out);
    else
      lumira::LowLatencyDesignDirect(mg, ph, kFineBins, kLowLatencyTaps, latency, out, form == 1);
    // Keeps the compiler from dropping the design as dead work, since its result is otherwise
    // never read.
    benchmark::DoNotOptimize(out.data());
  }
}
void BM_LowLatency1200_DirectSerial(benchmark::State& s) { LowLatency(s, 0); }
void BM_LowLatency1200_DirectParallel(benchmark::State& s) { LowLatency(s, 1); }
void BM_LowLatency1200_Fast(benchmark::State& s) { LowLatency(s, 2); }
BENCHMARK(BM_LowLatency1200_DirectSerial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowLatency1200_DirectParallel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowLatency1200_Fast)->Unit(benchmark::kMillisecond);

// The whole low-latency design of a FIR with an equaliser target.
void BM_LowLatency1200_FirDesign(benchmark::State& state) {
  // The FIR and its equaliser target are set up once; each iteration times only CalcFir on that
  // fixed state.
  TDSPSpace grid;
  TFIR fir(&grid);
  fir.SetMaxTaps(kLowLatencyTaps);
  fir.PeqMg.Peq(3)->Active = true;
  fir.PeqMg.Peq(3)->SetGain(6);
  fir.PeqMg.Peq(3)->CalcFilter();
  fir.Active = true;
  fir.SetFirType(lumira::TFIRType::zetfFCustomLowLatency);
  for (auto _ : state) {
    fir.CalcFir(true, true);
    benchmark::DoNotOptimize(fir.DesignedCoefs().data());
  }
}
BENCHMARK(BM_LowLatency1200_FirDesign)->Unit(benchmark::kMillisecond);

// 32 sources of 1024 external taps on the default 376-point grid.
struct Sources {
  TDSPSpace grid;
  std::vector<std::unique_ptr<TFIR>> firs;
  // Each of the 32 FIRs shares `grid`, so the parallel flag set here applies to all of them. Their
  // 1024 taps come from a generator seeded with 2, so every run draws the same taps.
  explicit Sources(bool parallel) {
    grid.SetUseParallelFor(parallel);
    std::mt19937 gen(2);
    std::uniform_real_distribution<double> tap(-0.1, 0.1);
    for (int s = 0; s < kSources; ++s) {
      auto fir = std::make_unique<TFIR>(&grid);
      fir->SetMaxTaps(kResponseTaps);
      std::vector<double> taps(kResponseTaps);
      for (double& t : taps) t = tap(gen);
      fir->LoadCoefFromArray(taps, kResponseTaps);
      fir->SetFirType(lumira::TFIRType::zetfFExternCoefs);
      fir->Active = true;
      firs.push_back(std::move(fir));
    }
  }
};

void Responses(benchmark::State& state, bool fast, bool parallel) {
  // Building the sources stays outside the timed loop. `mg` and `ph` are reused across all 32 FIRs
  // and every iteration, so each call overwrites the previous response.
  Sources sources(parallel);
  std::vector<double> mg, ph;
  for (auto _ : state) {
    for (const auto& fir : sources.firs) {
      if (fast)
        fir->CalcResponseLineal(mg, ph);
      else
        fir->CalcResponseLinealDirect(mg, ph);
      // Marks the response as used, so the response call is not optimised away.
      benchmark::DoNotOptimize(mg.data());
    }
  }
}
void BM_Responses32x1024x376_DirectSerial(benchmark::State& s) { Responses(s, false, false); }
void BM_Responses32x1024x376_FastSerial(benchmark::State& s) { Responses(s, true, false); }
void BM_Responses32x1024x376_DirectParallel(benchmark::State& s) { Responses(s, false, true); }
void BM_Responses32x1024x376_FastParallel(benchmark::State& s) { Responses(s, true, true); }
BENCHMARK(BM_Responses32x1024x376_DirectSerial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Responses32x1024x376_FastSerial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Responses32x1024x376_DirectParallel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Responses32x1024x376_FastParallel)->Unit(benchmark::kMillisecond);

}  // namespace
