// DSP products against their plain forms in one run: the ratios are the
// figures of interest (the fast impulse transform must be at least 20
// times faster than the direct cosine sum at 2000 x 200).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "dsp/dsp_space.h"
#include "dsp/impulse_transform.h"
#include "dsp/peqs.h"

namespace {

using lumira::TDSPSpace;

struct GridResponse {
  std::vector<double> mag;
  std::vector<double> phase;
};

GridResponse SampleResponse(const TDSPSpace& grid) {
  GridResponse r;
  for (int i = 0; i < grid.NRealFreqPoints(); ++i) {
    r.mag.push_back(1.0 + 0.5 * std::sin(0.05 * i));
    r.phase.push_back(-0.02 * i);
  }
  return r;
}

constexpr int kImpulseSize = 2000;
constexpr int kOutLength = 200;

void BM_ImpulseDirect(benchmark::State& state) {
  TDSPSpace grid;
  grid.SetUseParallelFor(false);
  const GridResponse r = SampleResponse(grid);
  for (auto _ : state) {
    benchmark::DoNotOptimize(lumira::FreqResponseToImpulseDirect(
        r.mag, r.phase, grid, 10.0, kImpulseSize, kOutLength, 48000, false));
  }
}

void BM_ImpulseFast(benchmark::State& state) {
  TDSPSpace grid;
  grid.SetUseParallelFor(false);
  const GridResponse r = SampleResponse(grid);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        lumira::FreqResponseToImpulse(r.mag, r.phase, grid, 10.0, kImpulseSize, kOutLength, 48000));
  }
}

// A bank of ten active peaks on the default grid, serial and parallel.
void BankResponse(benchmark::State& state, bool parallel) {
  TDSPSpace grid;
  grid.SetUseParallelFor(parallel);
  lumira::TPeqs bank(&grid);
  for (int i = 0; i < bank.NPeqs(); ++i) {
    lumira::TSOS* s = bank.Peq(i);
    s->SetGain(i % 2 ? 4.0 : -4.0);
    s->Active = true;
  }
  bank.CalcAllPeqs();
  std::vector<double> dB, phase;
  for (auto _ : state) {
    bank.CalcResponse(dB, phase);
    benchmark::DoNotOptimize(dB.data());
  }
}

void BM_BankResponseSerial(benchmark::State& s) { BankResponse(s, false); }
void BM_BankResponseParallel(benchmark::State& s) { BankResponse(s, true); }

BENCHMARK(BM_ImpulseDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImpulseFast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BankResponseSerial)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BankResponseParallel)->Unit(benchmark::kMicrosecond);

}  // namespace
