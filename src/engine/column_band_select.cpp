// Which version of ColumnBand runs: the widest this processor has, chosen
// when first asked (not at load time, which would come before a
// sanitizer's runtime is ready), or the one a test chose.

#include <atomic>

#include "engine/column_band.h"

namespace lumira {

// Declares each version of ColumnBand with the dispatcher's exact signature, each in its own
// namespace, so the switch below can call it by name. The AVX2 and AVX-512 versions are declared
// only in builds that define LUMIRA_COLUMN_BAND_WIDE.
#define LUMIRA_DECLARE_COLUMN_BAND(ns)                                                                        \
  namespace ns {                                                                                              \
  void ColumnBand(std::span<const TColumnCells> cells, std::span<const TSourceBands> bands, const TCellSwitches& sw, \
                  float* re, float* im, size_t plane);                                                              \
  }
LUMIRA_DECLARE_COLUMN_BAND(column_band_plain)
#if defined(LUMIRA_COLUMN_BAND_WIDE)
LUMIRA_DECLARE_COLUMN_BAND(column_band_avx2)
LUMIRA_DECLARE_COLUMN_BAND(column_band_avx512)
#endif
#undef LUMIRA_DECLARE_COLUMN_BAND

namespace {

// Plain always runs. Each wide level needs its instruction set and FMA, checked on the running
// processor. In a build without the wide versions, every other level is refused.
bool Runs(TKernelLevel level) {
  switch (level) {
    case TKernelLevel::Plain:
      return true;
#if defined(LUMIRA_COLUMN_BAND_WIDE)
    case TKernelLevel::Avx2:
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case TKernelLevel::Avx512:
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("fma");
#else
    default:
      return false;
#endif
  }
  return false;
}

std::atomic<TKernelLevel>& Level() {
  // Initialised on the first call only. Plain always passes Runs, so the list is never empty, and
  // its back() is the widest level this processor supports.
  static std::atomic<TKernelLevel> level{SupportedKernelLevels().back()};
  return level;
}

}  // namespace

const char* KernelLevelName(TKernelLevel level) {
  switch (level) {
    case TKernelLevel::Plain: return "plain";
    case TKernelLevel::Avx2: return "AVX2";
    case TKernelLevel::Avx512: return "AVX-512";
  }
  return "?";
}

std::vector<TKernelLevel> SupportedKernelLevels() {
  std::vector<TKernelLevel> levels;
  // Ascending order matters: Level takes the last entry as the widest.
  for (TKernelLevel l : {TKernelLevel::Plain, TKernelLevel::Avx2, TKernelLevel::Avx512}) {
    if (Runs(l)) levels.push_back(l);
  }
  return levels;
}

// Relaxed is enough: only the level itself is read, and no other data is published with it.
TKernelLevel ColumnBandLevel() { return Level().load(std::memory_order_relaxed); }

void SetColumnBandLevel(TKernelLevel level) {
  // An unsupported level is ignored, so dispatch never runs instructions the processor lacks.
  if (Runs(level)) Level().store(level, std::memory_order_relaxed);
}

void ColumnBand(std::span<const TColumnCells> cells, std::span<const TSourceBands> bands, const TCellSwitches& sw,
                float* re, float* im, size_t plane) {
  switch (ColumnBandLevel()) {
#if defined(LUMIRA_COLUMN_BAND_WIDE)
    case TKernelLevel::Avx512:
      column_band_avx512::ColumnBand(cells, bands, sw, re, im, plane);
      return;
    case TKernelLevel::Avx2:
      column_band_avx2::ColumnBand(cells, bands, sw, re, im, plane);
      return;
#endif
    // Takes Plain, and in a build without the wide versions every level.
    default:
      column_band_plain::ColumnBand(cells, bands, sw, re, im, plane);
      return;
  }
}

}  // namespace lumira
