// Summation of all cabinets' maps into one level map per zone, and the
// energy compensation of magnitude-summed maps.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/physical_space.h"
#include "engine/vector_clones.h"
#include "model/acoustic_project.h"
#include "platform/logger.h"
#include "platform/parallel.h"
#include "platform/ui_queue.h"

namespace lumira {

namespace {

constexpr double kWaitLimitSeconds = 600;
constexpr float kEmpty = TZoneData::kEmptyValue;

int Decimation(TRenderQuality q) {
  switch (q) {
    case TRenderQuality::zeaVeryLow: return 1;
    case TRenderQuality::zeaLow: return 2;
    case TRenderQuality::zeaMedium: return 5;
    case TRenderQuality::zeaHigh: return 10;
    case TRenderQuality::zeaVeryHigh: return 20;
  }
  return 5;
}

// A W' x D' grid of complex values (the coarse grid and the line arrays'
// coherent sums).
struct TComplexGrid {
  int W = 0, D = 0;
  std::vector<float> Re, Im;
  void Reset(int w, int d) {
    W = w;
    D = d;
    Re.assign(static_cast<size_t>(w) * static_cast<size_t>(d), kEmpty);
    Im.assign(Re.size(), kEmpty);
  }
  void Clear() {
    std::fill(Re.begin(), Re.end(), kEmpty);
    std::fill(Im.begin(), Im.end(), kEmpty);
  }
};

// One cabinet's map of the zone, or null when it does not match the zone's
// grid (an emptied or stale map is never read).
const TZoneData* UsableMap(const TCabinet& cab, int zone, int w, int d) {
  if (zone < 0 || zone >= static_cast<int>(cab.MapData.size())) return nullptr;
  const TZoneData* data = cab.MapData[static_cast<size_t>(zone)];
  if (data == nullptr || !data->HasStorage() || data->WidthPixels() != w || data->DepthPixels() != d) return nullptr;
  return data;
}

float Modulus(float re, float im) {
  const double r = re, i = im;
  return static_cast<float>(std::sqrt(r * r + i * i));
}

// One step of a zone's summation at one band frequency: a cabinet's plane
// added as it is (complex sum), as 0.71 times its modulus, or into the
// coherent sum of its line array; or the start and end of a line array.
enum class TSumKind { Complex, Magnitude, ArrayAdd, ArrayReset, ArrayFlush };

struct TSumStep {
  TSumKind Kind;
  const float* Re;
  const float* Im;
};

// Cells summed together; small enough for the stack of a pool thread.
constexpr size_t kSumBlock = 2048;

// One step on n cells starting at `first`: into the sum (re, im) or the
// line array's coherent sum (arrayRe, arrayIm).
LUMIRA_KERNEL_CLONES
void ApplyStep(const TSumStep& step, size_t first, size_t n, float* re, float* im, float* arrayRe, float* arrayIm) {
  const float* pRe = step.Re == nullptr ? nullptr : step.Re + first;
  const float* pIm = step.Im == nullptr ? nullptr : step.Im + first;
  switch (step.Kind) {
    case TSumKind::Complex:
      for (size_t i = 0; i < n; ++i) {
        re[i] = static_cast<float>(static_cast<double>(re[i]) + pRe[i]);
        im[i] = static_cast<float>(static_cast<double>(im[i]) + pIm[i]);
      }
      break;
    case TSumKind::Magnitude:
      for (size_t i = 0; i < n; ++i) {
        re[i] = static_cast<float>(static_cast<double>(re[i]) + 0.71 * Modulus(pRe[i], pIm[i]));
      }
      break;
    case TSumKind::ArrayReset:
      std::fill_n(arrayRe, n, kEmpty);
      std::fill_n(arrayIm, n, kEmpty);
      break;
    case TSumKind::ArrayAdd:
      for (size_t i = 0; i < n; ++i) {
        arrayRe[i] = static_cast<float>(static_cast<double>(arrayRe[i]) + pRe[i]);
        arrayIm[i] = static_cast<float>(static_cast<double>(arrayIm[i]) + pIm[i]);
      }
      break;
    case TSumKind::ArrayFlush:
      for (size_t i = 0; i < n; ++i) {
        re[i] = static_cast<float>(static_cast<double>(re[i]) + Modulus(arrayRe[i], arrayIm[i]));
      }
      break;
  }
}

// Cells [first, last) of the summed map: every band frequency's steps into
// plane 0, the moduli accumulated over the band frequencies and their mean
// left in the real part (the imaginary part keeps the last frequency's
// sum). Left half-summed, for a zone that is summed again, when `stop`
// holds between two frequencies: a block reads every cabinet's map at every
// frequency, milliseconds on a low-priority thread, and whoever stopped the
// summation waits for the blocks in progress.
LUMIRA_KERNEL_CLONES
void SumBlock(const std::vector<std::vector<TSumStep>>& steps, size_t first, size_t last, float* sRe, float* sIm,
              const std::function<bool()>& stop) {
  const size_t n = last - first;
  float* re = sRe + first;
  float* im = sIm + first;
  float acc[kSumBlock], arrayRe[kSumBlock], arrayIm[kSumBlock];
  std::fill_n(acc, n, kEmpty);
  for (const std::vector<TSumStep>& list : steps) {
    if (stop()) return;
    std::fill_n(re, n, kEmpty);
    std::fill_n(im, n, kEmpty);
    for (const TSumStep& step : list) ApplyStep(step, first, n, re, im, arrayRe, arrayIm);
    for (size_t i = 0; i < n; ++i) acc[i] = static_cast<float>(static_cast<double>(acc[i]) + Modulus(re[i], im[i]));
  }
  const double nFreqs = static_cast<double>(steps.size());
  for (size_t i = 0; i < n; ++i) re[i] = static_cast<float>(static_cast<double>(acc[i]) / nFreqs);
}

// The energy path's largest level: the complex sum of every map at every
// dec-th cell, its modulus averaged over the band frequencies.
double CoarseMaximum(const std::vector<std::vector<TSumStep>>& steps, int w, int d, int dec) {
  const int wc = w / dec, dc = d / dec;
  std::vector<float> coarseAcc(static_cast<size_t>(wc + 1) * static_cast<size_t>(dc + 1), kEmpty);
  TComplexGrid coarse;
  for (const std::vector<TSumStep>& list : steps) {
    coarse.Reset(wc + 1, dc + 1);
    for (const TSumStep& step : list) {
      if (step.Re == nullptr) continue;
      for (int y = 0; y < d - 1; y += dec) {
        for (int x = 0; x < w - 1; x += dec) {
          const size_t from = static_cast<size_t>(x) * static_cast<size_t>(d) + static_cast<size_t>(y);
          const size_t to = static_cast<size_t>(x / dec) * static_cast<size_t>(dc + 1) + static_cast<size_t>(y / dec);
          coarse.Re[to] = static_cast<float>(static_cast<double>(coarse.Re[to]) + step.Re[from]);
          coarse.Im[to] = static_cast<float>(static_cast<double>(coarse.Im[to]) + step.Im[from]);
        }
      }
    }
    for (int x = 0; x < wc; ++x) {
      for (int y = 0; y < dc; ++y) {
        const size_t i = static_cast<size_t>(x) * static_cast<size_t>(dc + 1) + static_cast<size_t>(y);
        coarseAcc[i] = static_cast<float>(static_cast<double>(coarseAcc[i]) + Modulus(coarse.Re[i], coarse.Im[i]));
      }
    }
  }
  const int nFreqs = static_cast<int>(steps.size());
  double maxCoarse = 0;
  for (int x = 0; x < wc; ++x) {
    for (int y = 0; y < dc; ++y) {
      const size_t i = static_cast<size_t>(x) * static_cast<size_t>(dc + 1) + static_cast<size_t>(y);
      maxCoarse = std::max(maxCoarse, static_cast<double>(coarseAcc[i]) / nFreqs);
    }
  }
  return maxCoarse;
}

}  // namespace

TSumOutcome TAcousticProject::SumAllCabinetsInProject3D(int zoneIndex) {
  SumPassWait(1);
  if (!EventsEnabled()) return TSumOutcome::GaveUp;
  const bool onSumThread = FAllMapsThread->InWorkerThread();
  // Taken before the cabinets are awaited: a request after this point
  // makes these sums an older render's.
  const std::uint64_t render = AllMapsState.Render();
  const int dec = Decimation(RenderQuality());
  const int totalCabinets = TotalCabinets();
  const bool energy = (AvoidPhaseAliasing() || !IsComplexSum()) && totalCabinets != 1;

  Logger::Log("SumAllCabinetsInProject3D:  Esperando a tener todas las cabinets calculadas");
  const auto waitFor = [&](const TCabinet& cab, const char* text) -> TSumOutcome {
    TimeWatch.Reset();
    TimeWatch.Start();
    while (cab.MapState() != TCalcState::zeaCalculated) {
      // Woken as soon as a cabinet is done, else it looks again after 2 ms.
      SumPassWait(2, [&cab] { return cab.MapState() == TCalcState::zeaCalculated; });
      if (AbortCalculation) {
        AllMapsState = TCalcState::zeaNeedsCalculate;
        return TSumOutcome::Aborted;
      }
      if (onSumThread && FAllMapsThread->Stopped()) return TSumOutcome::Interrupted;
      const double seconds = TimeWatch.ElapsedMilliseconds() / 1000.0;
      if (seconds > kWaitLimitSeconds) {
        Logger::Log(std::string(text) + std::to_string(static_cast<int64_t>(seconds)) + " Seg");
        return TSumOutcome::GaveUp;
      }
    }
    return TSumOutcome::Summed;
  };
  for (const auto& c : Cabinets) {
    const TSumOutcome o =
        waitFor(*c, "Me he quedado en la Suma de cajas. Esperando a que todas estén calculadas... Wait TIME: ");
    if (o != TSumOutcome::Summed) return o;
  }
  const std::pair<const std::vector<std::unique_ptr<TCabinetGroup>>*, const char*> groups[] = {
      {&CabArrays, "Me he quedado en la Suma de arrays. Esperando a que todas estén calculadas... Wait TIME: "},
      {&Clusters, "Me he quedado en la Suma de clusters. Esperando a que todas estén calculadas... Wait TIME: "},
      {&Beams, "Me he quedado en la Suma de Beams. Esperando a que sus cajas estén calculadas... Wait TIME: "}};
  for (const auto& [list, text] : groups) {
    for (const auto& g : *list) {
      if (AbortCalculation) {
        AllMapsState = TCalcState::zeaNeedsCalculate;
        return TSumOutcome::Aborted;
      }
      for (const auto& c : g->CabinetList) {
        const TSumOutcome o = waitFor(*c, text);
        if (o != TSumOutcome::Summed) return o;
      }
    }
  }
  Logger::Log("AcousticProject.SumAllCabinetsInProject3D");
  FMaxFreqNoAliasing = static_cast<int>(std::nearbyint(347 / (2 * FPhysicalSpace.PixelToMeters())));

  const TThreadComponent* stoppable = onSumThread ? FAllMapsThread.get() : nullptr;
  const std::vector<int> zones = ZonesToSum(zoneIndex);
  for (size_t first = 0; first < zones.size();) {
    if (onSumThread && FAllMapsThread->Stopped()) return TSumOutcome::Interrupted;
    const size_t last = LastZoneSummedWith(zones, first);
    const TMappingZone& shownZone = *MappingZones[static_cast<size_t>(zones[first])];
    // Up to 5 ms for the interface to show the zones' progress before the
    // summation takes the processor.
    const auto shown = QueueProgress(NMappingZones(), shownZone.ZoneIndexID, "progressbarlumirastyle",
                                     "Calculating Maps in Zone : " + std::to_string(shownZone.ZoneIndexID));
    if (shown) SumPassWait(5, [&shown] { return shown->load(); });
    std::vector<char> summed(last - first + 1, 0);
    ParallelFor(
        static_cast<int>(first), static_cast<int>(last),
        [&](int i) {
          TMappingZone& zone = *MappingZones[static_cast<size_t>(zones[static_cast<size_t>(i)])];
          if (zone.IsUnmapped()) {
            zone.StoreMapState(TCalcState::zeaCalculated);
            return;
          }
          summed[static_cast<size_t>(i) - first] = SumZone(zone, dec, energy, totalCabinets, stoppable) ? 1 : 0;
        },
        ParallelCells.load(std::memory_order_relaxed));
    for (size_t i = first; i <= last; ++i) {
      if (onSumThread && FAllMapsThread->Stopped()) return TSumOutcome::Interrupted;
      TMappingZone& zone = *MappingZones[static_cast<size_t>(zones[i])];
      if (zone.IsUnmapped() || energy) continue;
      zone.StoreMapState(TCalcState::zeaIsSumed);
      if (summed[i - first] != 0) ZoneSumReady(zone, render);
    }
    first = last + 1;
  }
  if (energy) CompensateAfterSum(zoneIndex, render);
  return TSumOutcome::Summed;
}

std::vector<int> TAcousticProject::ZonesToSum(int zoneIndex) const {
  std::vector<int> zones;
  for (int zi = 0; zi < NMappingZones(); ++zi) {
    if (zoneIndex == -1 || zoneIndex == zi) zones.push_back(zi);
  }
  return zones;
}

// A zone of one block of cells sums on one thread: consecutive such zones
// are summed together, each on a thread of its own, or thousands of small
// zones would leave all processors but one idle. A larger zone is summed
// alone, its blocks in parallel.
size_t TAcousticProject::LastZoneSummedWith(const std::vector<int>& zones, size_t first) const {
  constexpr size_t kMostTogether = 64;
  const auto small = [this, &zones](size_t i) {
    const TMappingZone& zone = *MappingZones[static_cast<size_t>(zones[i])];
    return static_cast<size_t>(zone.WidthPixels()) * static_cast<size_t>(zone.DepthPixels()) <= kSumBlock;
  };
  if (!small(first)) return first;
  size_t last = first;
  while (last + 1 < zones.size() && last + 1 - first < kMostTogether && small(last + 1)) ++last;
  return last;
}

bool TAcousticProject::SumZone(TMappingZone& zone, int dec, bool energy, int totalCabinets,
                               const TThreadComponent* stoppable) {
  const int zi = zone.ZoneIndexID;
  const int w = zone.WidthPixels(), d = zone.DepthPixels();
  TZoneData& s = *zone.MapSum;
  if (zone.MapState() == TCalcState::zeaIsSumed || !zone.Active()) return false;
  // A change of grid left the sizing to this thread; the sum writes every
  // cell of the map.
  if (!s.SizeIfPending(TZoneData::TCells::Unset)) {
    Logger::Log("AcousticProject.SumAllCabinetsInProject3D: not enough memory for the summed map of zone " +
                std::to_string(zi));
  }
  if (!s.HasStorage() || s.WidthPixels() != w || s.DepthPixels() != d || s.NFreqs() < 1) {
    Logger::Log("AcousticProject.SumAllCabinetsInProject3D: the summed map of zone " + std::to_string(zi) +
                " does not match its grid");
    return false;
  }
  const int nFreqs = NFreqsAverage();
  const size_t plane = s.PlaneSize();
  zone.StoreMapState(TCalcState::zeaCalculating);
  if (TestHooks.InZoneSum) TestHooks.InZoneSum(zone);
  // A zone smaller than a cell sums nothing: no cabinet made a map of it.
  if (plane == 0) {
    zone.MaxdBSPL = 0;
    if (energy) zone.MaxdBEnergySum = 0;
    return true;
  }

  // What every band frequency adds, in the order of the summation. Each
  // cabinet's map is looked at once for all frequencies: with thousands of
  // small zones, finding the maps costs more than summing them.
  std::vector<bool> complexAt(static_cast<size_t>(std::max(nFreqs, 0)));
  for (int m = 0; m < nFreqs; ++m) {
    complexAt[static_cast<size_t>(m)] =
        totalCabinets == 1 ||
        (IsComplexSum() && (!AvoidPhaseAliasing() || MaxFreqNoAliasing() >= FreqsAverage[static_cast<size_t>(m)]));
  }
  std::vector<std::vector<TSumStep>> steps(complexAt.size());
  for (std::vector<TSumStep>& list : steps) list.reserve(static_cast<size_t>(totalCabinets));
  const auto addCabinet = [&](const TCabinet& cab, bool fromArray) {
    if (!cab.Active()) return;
    const TZoneData* p = UsableMap(cab, zi, w, d);
    if (p == nullptr) return;
    for (int m = 0; m < std::min(nFreqs, p->NFreqs()); ++m) {
      const bool complexMode = complexAt[static_cast<size_t>(m)];
      const TSumKind kind = complexMode ? TSumKind::Complex : fromArray ? TSumKind::ArrayAdd : TSumKind::Magnitude;
      steps[static_cast<size_t>(m)].push_back({kind, p->MapRealFreq.data() + static_cast<size_t>(m) * plane,
                                               p->MapImagFreq.data() + static_cast<size_t>(m) * plane});
    }
  };
  // A line array's bounds, where its cabinets are summed coherently.
  const auto markArray = [&](TSumKind kind) {
    for (size_t m = 0; m < steps.size(); ++m) {
      if (!complexAt[m]) steps[m].push_back({kind, nullptr, nullptr});
    }
  };
  for (const auto& c : Cabinets) addCabinet(*c, false);
  for (const auto* groups : {&Clusters, &Beams}) {
    for (const auto& g : *groups) {
      if (!g->Active) continue;
      for (const auto& c : g->CabinetList) addCabinet(*c, false);
    }
  }
  for (const auto& g : CabArrays) {
    if (!g->Active) continue;
    markArray(TSumKind::ArrayReset);
    for (const auto& c : g->CabinetList) addCabinet(*c, true);
    markArray(TSumKind::ArrayFlush);
  }

  // The cells in blocks, in parallel: each cell is summed in the same order
  // whichever thread sums it. A stop asked of the sum thread ends the zone
  // between two frequencies of the blocks in progress (a newer render or a
  // pause waits for one frequency's steps, not for a block or the zone),
  // which is then summed again from the start.
  float* sRe = s.MapRealFreq.data();
  float* sIm = s.MapImagFreq.data();
  const int blocks = static_cast<int>((plane + kSumBlock - 1) / kSumBlock);
  std::atomic<bool> cut{false};
  const std::function<bool()> stop = [&] {
    if (cut.load(std::memory_order_relaxed)) return true;
    if (stoppable == nullptr || !stoppable->Stopped()) return false;
    cut = true;
    return true;
  };
  ParallelFor(
      0, blocks - 1,
      [&](int b) {
        const size_t first = static_cast<size_t>(b) * kSumBlock;
        SumBlock(steps, first, std::min(plane, first + kSumBlock), sRe, sIm, stop);
      },
      ParallelCells.load(std::memory_order_relaxed));
  if (cut) {
    zone.StoreMapState(TCalcState::zeaNeedsSum);
    return false;
  }
  MagnitudeToDB3D(zi);
  if (!energy) {
    zone.MaxdBSPL = s.MaxdBSPL();
    return true;
  }

  const double maxCoarse = CoarseMaximum(steps, w, d, dec);
  // A coarse grid without a cell keeps its maximum at 0.
  zone.MaxdBSPL = maxCoarse > 0 ? 20 * std::log10(maxCoarse) : 0;
  zone.MaxdBEnergySum = s.MaxdBSPL();
  return true;
}

// Compensated zones are ready only now: every zone's maximum sets the
// compensation.
void TAcousticProject::CompensateAfterSum(int zoneIndex, std::uint64_t render) {
  dBEnergyCompOld = dBEnergyComp;
  double mx = 0, me = 0;
  for (const auto& zone : MappingZones) {
    mx = std::max(mx, zone->MaxdBSPL);
    me = std::max(me, zone->MaxdBEnergySum);
  }
  dBEnergyComp = MaxdBPsychoComp + me - mx;
  for (int zi = 0; zi < NMappingZones(); ++zi) {
    if (zoneIndex != -1 && zoneIndex != zi) continue;
    TMappingZone& zone = *MappingZones[static_cast<size_t>(zi)];
    if (zone.IsUnmapped()) continue;
    if (zone.MapState() == TCalcState::zeaIsSumed) {
      const double change = dBEnergyComp - dBEnergyCompOld;
      CompensateEnergySum(zi, change);
      if (change != 0 && zone.Active()) ZoneSumReady(zone, render);
    } else {
      if (zone.Active()) CompensateEnergySum(zi, dBEnergyComp);
      zone.StoreMapState(zone.Active() ? TCalcState::zeaIsSumed : TCalcState::zeaCalculated);
      if (zone.Active()) ZoneSumReady(zone, render);
    }
  }
}

void TAcousticProject::SetZoneSumListener(IZoneSumListener* listener) {
  const std::lock_guard lock(FZoneSumMutex);
  FZoneSumListener = listener;
}

void TAcousticProject::RemoveZoneSumListener(const IZoneSumListener* listener) {
  const std::lock_guard lock(FZoneSumMutex);
  if (FZoneSumListener == listener) FZoneSumListener = nullptr;
}

std::optional<TZoneSum> ZoneSumOf(const TAcousticProject& project, const TMappingZone& zone, std::uint64_t render) {
  if (project.TotalCabinets() == 0 || zone.IsUnmapped() || !zone.Active() ||
      zone.MapState() != TCalcState::zeaIsSumed || !zone.MapSum) {
    return std::nullopt;
  }
  const TZoneData& s = *zone.MapSum;
  if (!s.HasStorage() || s.NFreqs() < 1 || s.WidthPixels() != zone.WidthPixels() ||
      s.DepthPixels() != zone.DepthPixels()) {
    return std::nullopt;
  }
  return TZoneSum{&zone, render, std::span<const float>(s.MapRealFreq.data(), s.PlaneSize()), s.WidthPixels(),
                  s.DepthPixels(), zone.MaxdBSPL};
}

void TAcousticProject::ZoneSumReady(const TMappingZone& zone, std::uint64_t render) {
  const std::lock_guard lock(FZoneSumMutex);
  if (FZoneSumListener == nullptr) return;
  if (const std::optional<TZoneSum> sum = ZoneSumOf(*this, zone, render)) FZoneSumListener->ZoneSummed(*sum);
}

bool TAcousticProject::GetMap3D(int zoneIndex) {
  SumAllCabinetsInProject3D(zoneIndex);
  return true;
}

namespace {

// Plane 0 of the zones' summed maps through f, cell by cell, in blocks on
// the pool: a fine grid's plane holds a million cells, and the sum thread
// converts it before it can see a stop.
template <typename F>
void ForZonePlane0(TAcousticProject& p, int zoneIndex, F f) {
  for (int zi = 0; zi < p.NMappingZones(); ++zi) {
    if (zoneIndex != -1 && zoneIndex != zi) continue;
    TZoneData& s = *p.MappingZones[static_cast<size_t>(zi)]->MapSum;
    float* v = s.MapRealFreq.data();
    const size_t n = std::min(s.PlaneSize(), s.MapRealFreq.size());
    const int blocks = static_cast<int>((n + kSumBlock - 1) / kSumBlock);
    ParallelFor(
        0, blocks - 1,
        [&](int b) {
          const size_t first = static_cast<size_t>(b) * kSumBlock;
          const size_t last = std::min(n, first + kSumBlock);
          for (size_t i = first; i < last; ++i) v[i] = f(v[i]);
        },
        p.ParallelCells.load(std::memory_order_relaxed));
  }
}

}  // namespace

void TAcousticProject::MagnitudeToDB3D(int zoneIndex) {
  ForZonePlane0(*this, zoneIndex, [](float v) { return 20.0f * std::log10(v); });
}

void TAcousticProject::CompensateEnergySum(int zoneIndex, double dBComp) {
  ForZonePlane0(*this, zoneIndex, [dBComp](float v) { return static_cast<float>(v - dBComp); });
}

double TAcousticProject::GetMaxdBSPL() const {
  double result = 0;
  for (const auto& zone : MappingZones) result = std::max(result, zone->MaxdBSPL);
  return result;
}

}  // namespace lumira
