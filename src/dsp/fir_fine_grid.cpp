/*
 * Builds one log-spaced space of kBins points per frequency range and sample rate, with per-bin
 * e^(-jw) values and flat magnitude and phase vectors, and hands out shared read-only instances
 * from a process-wide cache.
 */
#include "dsp/fir_fine_grid.h"

#include <map>
#include <mutex>
#include <tuple>

#include "dsp/dsp_constants.h"

namespace lumira {

FirFineGrid::FirFineGrid(int frequencyMin, int frequencyMax, TSampleRate rate) {
  FSpace.Logspace(frequencyMin, frequencyMax, kBins);
  FSpace.SetSampleRate(rate);
  const int bins = Bins();
  const int fs = SampleRate();
  const double spacing = static_cast<double>(fs / 2) / bins;
  FHwz.resize(static_cast<std::size_t>(bins));
  for (int j = 0; j < bins; ++j)
    FHwz[static_cast<std::size_t>(j)] = ComplexExp(MakeComplex(0.0, -(kDspTwoPi * spacing * j / fs)));
  FOnes.assign(static_cast<std::size_t>(bins), 1.0);
  FZeros.assign(static_cast<std::size_t>(bins), 0.0);
}

std::shared_ptr<const FirFineGrid> FirFineGrid::Get(int frequencyMin, int frequencyMax, TSampleRate rate) {
  using Key = std::tuple<int, int, TSampleRate>;
  static std::mutex mutex;
  static std::map<Key, std::shared_ptr<const FirFineGrid>> cache;
  const std::lock_guard<std::mutex> lock(mutex);
  auto& slot = cache[Key{frequencyMin, frequencyMax, rate}];
  // operator[] inserts an empty slot for a new key, so a null slot means the grid is not built
  // yet; the lock makes the check and the build one step.
  if (slot == nullptr) slot = std::make_shared<const FirFineGrid>(frequencyMin, frequencyMax, rate);
  return slot;
}

}  // namespace lumira
