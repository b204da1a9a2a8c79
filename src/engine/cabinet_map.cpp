// A cabinet's complex pressure on the grid of every zone, for every band
// frequency, and the map thread that computes it.

#include "engine/cabinet_map.h"
#include "engine/beam_timing.h"
#include "engine/cell_kernel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dsp/dsp_space.h"
#include "dsp/phase_wrap.h"
#include "engine/engine_constants.h"
#include "engine/map_run_gate.h"
#include "engine/physical_space.h"
#include "engine/source_pressure.h"
#include "model/acoustic_project.h"
#include "platform/clock.h"
#include "platform/logger.h"
#include "platform/parallel.h"
#include "platform/ui_queue.h"

namespace lumira {

namespace {
constexpr int kMaxRuns = 20;
constexpr double kLn10 = 2.302585092994046;

int PointBelow(const TDSPSpace* grid, int f) {
  return grid == nullptr ? 0 : std::max(grid->FreqToPoint(f) - 1, 0);
}

// What one zone contributes to every cell computation, fixed for the zone.
void SetZone(TColumnView& view, const TMappingZone& zone) {
  const TRotation3 m = ZoneRotation(zone);
  view.ZoneInverse = m.Inverse();
  view.Origin = m.Apply({zone.PosBeginPx.X, -zone.PosBeginPx.Y, -zone.PosBeginPx.Z});
  view.H = static_cast<float>(zone.DepthPixels() / 2.0);
}

// The balloon of one polar set at the band frequencies only, entry by entry
// with the band frequencies innermost, each value its magnitude and its
// phase wrapped and in turns: what the cell loop reads, compact and in
// reading order.
// Storage on 64-byte boundaries: a block of band frequencies (64 bytes)
// then lies on one cache line, so the wide band loop reads it at once.
template <class T>
struct TCacheLineAllocator {
  using value_type = T;
  static constexpr std::align_val_t kAlign{64};
  TCacheLineAllocator() = default;
  template <class U>
  explicit TCacheLineAllocator(const TCacheLineAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlign)); }
  void deallocate(T* p, size_t) { ::operator delete(p, kAlign); }
  friend bool operator==(const TCacheLineAllocator&, const TCacheLineAllocator&) { return true; }
};

struct TBandBalloon {
  int Stride = 0;  // the band frequencies padded to whole blocks
  int Measures = 0;
  std::vector<TMagTurns, TCacheLineAllocator<TMagTurns>> Values;

  // Slice by slice in parallel when `parallel`: the values picked lie far
  // apart in the model's balloon, so reading them waits on memory.
  TBandBalloon(const TPolarBalloon& b, int set, const std::vector<int>& modelPoints, bool parallel)
      : Stride(BandStride(modelPoints.size())), Measures(b.NMeasures()) {
    const size_t measures = static_cast<size_t>(b.NMeasures());
    Values.resize(static_cast<size_t>(b.NSlices()) * measures * static_cast<size_t>(Stride));
    const float* mag = b.Magnitudes().data();
    const float* ph = b.Phases().data();
    const size_t first = b.EntryIndex(set, 0, 0);
    // The entries lie a whole spectrum apart: the values a few entries on
    // are asked for early, so that their reads overlap.
    constexpr size_t kAhead = 4;
    const size_t entries = static_cast<size_t>(b.NSlices()) * measures;
    const auto slice = [&](int s) {
      for (size_t e = static_cast<size_t>(s) * measures; e < static_cast<size_t>(s + 1) * measures; ++e) {
        const size_t from = (first + e) * static_cast<size_t>(b.NFreqs());
        if (e + kAhead < entries && !modelPoints.empty()) {
          const size_t ahead = from + kAhead * static_cast<size_t>(b.NFreqs());
          for (const int point : {modelPoints.front(), modelPoints.back()}) {
            __builtin_prefetch(mag + ahead + static_cast<size_t>(point));
            __builtin_prefetch(ph + ahead + static_cast<size_t>(point));
          }
        }
        for (size_t k = 0; k < modelPoints.size(); ++k) {
          const size_t at = from + static_cast<size_t>(modelPoints[k]);
          // Most phases are wrapped already.
          const double phase = ph[at] >= 0 && ph[at] < kTwoPiDouble ? ph[at] : WrapPhase2Pi(ph[at]);
          Values[e * static_cast<size_t>(Stride) + k] =
              PackMagTurns(mag[at], static_cast<float>(phase / kTwoPiExact));
        }
      }
    };
    ParallelFor(0, b.NSlices() - 1, slice, parallel);
  }
  size_t At(int slice, int measure) const {
    return (static_cast<size_t>(slice) * static_cast<size_t>(Measures) + static_cast<size_t>(measure)) *
           static_cast<size_t>(Stride);
  }
  static int BandStride(size_t nFreqs) {
    return static_cast<int>((nFreqs + kBandBlock - 1) / kBandBlock * kBandBlock);
  }
};

// One source ready for the cell loop: its place and rotation (the zone's
// part of the view is set per zone), its DSP response and frequency
// constants per band frequency, and its balloon at those frequencies
// (shared by the sources of one polar set).
struct TSourceJob {
  TColumnView View;
  std::shared_ptr<const TBandBalloon> Balloon;
  std::vector<TBandLane> Lanes;
  TCellSwitches Switches;
  TBalloonShape Shape;
  float InvN = 0;  // 1 / tenths per balloon step
};

// A phase in radians as a fraction of a turn in [-1/2, 1/2], the whole
// turns taken off in double precision.
float FractionOfTurn(double radians) {
  const double turns = radians / kTwoPiExact;
  return static_cast<float>(turns - std::nearbyint(turns));
}

TSourceJob PrepareSource(const TCabinet& cab, int source, std::shared_ptr<const TBandBalloon> balloon,
                         const std::vector<int>& freqs, const TBalloonShape& shape, const TCellSwitches& switches,
                         float invN) {
  const TSourcePoint& sp = *cab.SourcePoints[static_cast<size_t>(source)];
  const TSourceDsp dsp = SourceDspResponse(cab, source, freqs);
  TColumnView view;
  view.SourcePos = {static_cast<float>(sp.XpixAbs), static_cast<float>(sp.YpixAbs), static_cast<float>(sp.ZpixAbs)};
  view.Cell = static_cast<float>(cab.PhysicalSpace().PixelToMeters());
  view.Rotation = TSourceRotation(static_cast<float>(sp.AbsoluteRotationRadX),
                                  static_cast<float>(sp.AbsoluteRotationRadY),
                                  static_cast<float>(sp.AbsoluteRotationRadZ));
  TSourceJob job{view, std::move(balloon), {}, switches, shape, invN};
  const size_t axis = job.Balloon->At(0, 0);
  for (size_t k = 0; k < freqs.size(); ++k) {
    const TFreqConstants c = cab.PhysicalSpace().RecalcFreqConstants(freqs[k]);
    TBandLane lane;
    lane.AxisTurns = TurnsOf(job.Balloon->Values[axis + k]);
    lane.DspMag = dsp.Mag[k];
    lane.AirCoef = static_cast<float>(-c.dBPerMeter / 20 * kLn10);
    lane.DspTurns = FractionOfTurn(dsp.Phase[k]);
    lane.TurnsPerM = c.RadiansPerMeter / kTwoPiExact;
    job.Lanes.push_back(lane);
  }
  return job;
}

// Every active source of the cabinet (or source `fromSource` alone) with a
// polar set in the balloon, ready for the cell loop, in source order; none
// when a band frequency lies outside the model's balloon.
std::vector<TSourceJob> PrepareSources(const TCabinet& cab, int fromSource, const std::vector<int>& freqs,
                                       const TBalloonShape& shape, const TCellSwitches& switches, float invN,
                                       bool parallel) {
  const TCabModel& model = *cab.Model();
  std::vector<int> modelPoints;
  for (int f : freqs) {
    const int k = model.DSPSpace().FreqToPoint(f);
    if (k < 0 || k >= model.PolarData.NFreqs()) return {};
    modelPoints.push_back(k);
  }
  // The cell loop reads the band balloon through 32-bit offsets.
  const size_t entries = static_cast<size_t>(model.PolarData.NSlices()) * static_cast<size_t>(model.PolarData.NMeasures());
  if (entries * static_cast<size_t>(TBandBalloon::BandStride(freqs.size())) >
      static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    return {};
  }
  std::vector<std::pair<int, std::shared_ptr<const TBandBalloon>>> balloons;
  const auto balloonOf = [&](int polarId) {
    for (const auto& [id, b] : balloons) {
      if (id == polarId) return b;
    }
    balloons.emplace_back(polarId,
                          std::make_shared<const TBandBalloon>(model.PolarData, polarId, modelPoints, parallel));
    return balloons.back().second;
  };
  std::vector<TSourceJob> jobs;
  for (int j = 0; j < static_cast<int>(cab.SourcePoints.size()); ++j) {
    if (fromSource != -1 && fromSource != j) continue;
    if (!cab.SourcePoints[static_cast<size_t>(j)]->Active()) continue;
    const int polarId = j < model.NSourcePoints() ? model.SourcePoint[static_cast<size_t>(j)]->PolarID : 0;
    if (polarId < 0 || polarId >= model.PolarData.NSets()) continue;
    jobs.push_back(PrepareSource(cab, j, balloonOf(polarId), freqs, shape, switches, invN));
  }
  return jobs;
}

// Per-thread working space of the column loop, kept between columns so
// that no column allocates (it only grows): the cells' coordinates seen
// from a source, their distance and angles, where they read the band
// balloon, and their terms for the band loop.
struct TColumnScratch {
  std::vector<float> X, Y, Z;
  std::vector<double> Dist, Azim, Roll, DistLess1;
  std::vector<int32_t> P11, P21, P12, P22;
  std::vector<float> DAz, DEl, WAz, WEl, InvDist, AirDist, DistHi, DistLo;
};

TColumnScratch& ColumnScratch(int d) {
  thread_local TColumnScratch s;
  const size_t n = static_cast<size_t>(d);
  for (auto* v : {&s.Dist, &s.Azim, &s.Roll, &s.DistLess1}) v->resize(n);
  for (auto* v : {&s.P11, &s.P21, &s.P12, &s.P22}) v->resize(n);
  for (auto* v : {&s.X, &s.Y, &s.Z, &s.DAz, &s.DEl, &s.WAz, &s.WEl, &s.InvDist, &s.AirDist, &s.DistHi, &s.DistLo}) {
    v->resize(n);
  }
  return s;
}

// Every band frequency's cells of width column x back to empty.
void ClearColumn(TZoneData& map, int x) {
  const size_t d = static_cast<size_t>(map.DepthPixels());
  const size_t first = static_cast<size_t>(x) * d;
  for (int k = 0; k < map.NFreqs(); ++k) {
    const size_t at = static_cast<size_t>(k) * map.PlaneSize() + first;
    std::fill_n(map.MapRealFreq.begin() + static_cast<std::ptrdiff_t>(at), d, TZoneData::kEmptyValue);
    std::fill_n(map.MapImagFreq.begin() + static_cast<std::ptrdiff_t>(at), d, TZoneData::kEmptyValue);
  }
}

// The cells' geometry is computed for whole registers of cells: the cells
// past the column's end (continuing it; never stored) cost less than the
// one-by-one loops that would finish each column otherwise.
constexpr int kGeometryLanes = 16;
int GeometryCells(int d) { return (d + kGeometryLanes - 1) / kGeometryLanes * kGeometryLanes; }

// Adds one source's pressure to every cell of width column x at every band
// frequency (to empty cells when fromEmpty).
void MapColumn(const TSourceJob& job, TZoneData& map, int x, TColumnScratch& s, bool fromEmpty) {
  const int d = map.DepthPixels();
  const int n = GeometryCells(d);
  const size_t plane = map.PlaneSize();
  const TBandBalloon& bb = *job.Balloon;
  ColumnSourceCoordinates(job.View, x, n, s.X.data(), s.Y.data(), s.Z.data());
  SourceAnglesForIndices(s.X.data(), s.Y.data(), s.Z.data(), n, s.Dist.data(), s.Azim.data(), s.Roll.data());
  // The band balloon was checked to be addressable with 32-bit offsets.
  ColumnPolarLookup(s.Azim.data(), s.Roll.data(), n, job.Shape.Resolution, job.Shape.Measures, job.Shape.Slices,
                    bb.Stride, {s.P11.data(), s.P21.data(), s.P12.data(), s.P22.data(), s.DAz.data(), s.DEl.data()});
  ColumnCellTerms(s.Dist.data(), s.DAz.data(), s.DEl.data(), n, job.InvN,
                  {s.InvDist.data(), s.AirDist.data(), s.DistLess1.data(), s.DistHi.data(), s.DistLo.data(),
                   s.WAz.data(), s.WEl.data()});
  const TColumnCells cells{d,           s.P11.data(),     s.P21.data(),         s.P12.data(),
                           s.P22.data(), s.WAz.data(),     s.WEl.data(),         s.InvDist.data(),
                           s.AirDist.data(), s.DistLess1.data(), s.DistHi.data(), s.DistLo.data()};
  const size_t column = static_cast<size_t>(x) * static_cast<size_t>(d);
  const TSourceBands bands{bb.Values.data(), bb.Stride, static_cast<int>(job.Lanes.size()), job.Lanes.data()};
  ColumnBand(cells, bands, job.Switches, fromEmpty, map.MapRealFreq.data() + column, map.MapImagFreq.data() + column,
             plane);
}

}  // namespace

TRotation3 ZoneRotation(const TMappingZone& zone) {
  const TPoint3D a = zone.RotationAngle();
  return TRotation3::Y(static_cast<float>(-a.Y * kDegToRadSingle))
      .Then(TRotation3::X(static_cast<float>(a.X * kDegToRadSingle)))
      .Then(TRotation3::Z(static_cast<float>(a.Z * kDegToRadSingle)));
}

namespace {

// A cabinet in single beams also goes through its source's beam FIR and the
// first beam's latency, read one grid point below the band frequency on the
// cabinet's grid. The latency's frequency is the graphs' grid frequency at
// that same index, as the stored designs were tuned with.
void AddBeamResponse(const TCabinet& cabinet, int source, const std::vector<int>& freqs, TSourceDsp& out) {
  const TAcousticProject* project = cabinet.MyAcousticProject();
  if (cabinet.SingleBeamList.empty() || project == nullptr || !project->DSPSpaceForGraphs) return;
  if (source < 0 || source >= static_cast<int>(cabinet.SourcePoints.size())) return;
  const TSourcePoint& sp = *cabinet.SourcePoints[static_cast<size_t>(source)];
  const TDSPSpace* grid = cabinet.DSPSpace != nullptr ? cabinet.DSPSpace : &cabinet.Model()->DSPSpace();
  const TDSPSpace& graphs = *project->DSPSpaceForGraphs;
  const std::vector<int>& draw = graphs.FreqDraw();
  const size_t n = std::min(sp.BeamFIRResponseMg.size(), sp.BeamFIRResponsePh.size());
  if (n == 0 || draw.empty() || graphs.iSampleRate() <= 0) return;
  const double latency = FirstSingleBeamTiming(cabinet).SampleLatency;
  for (size_t k = 0; k < freqs.size(); ++k) {
    const size_t b = std::min(static_cast<size_t>(PointBelow(grid, freqs[k])), n - 1);
    const double f = draw[std::min(b, draw.size() - 1)];
    out.Mag[k] = static_cast<float>(out.Mag[k] * sp.BeamFIRResponseMg[b]);
    out.Phase[k] = static_cast<float>(out.Phase[k] + sp.BeamFIRResponsePh[b] -
                                      latency * kTwoPiDouble * f / graphs.iSampleRate());
  }
}

}  // namespace

TSourceDsp SourceDspResponse(const TCabinet& cabinet, int source, const std::vector<int>& freqs) {
  TSourceDsp out;
  out.Mag.assign(freqs.size(), 1.0f);
  out.Phase.assign(freqs.size(), 0.0f);
  const TGenericDSPProcess* process = cabinet.ExternalDSPProcess();
  const TUserPreset* preset = cabinet.InternalDSPPreset().get();
  const TTransferFunctionProcess* tf =
      preset != nullptr && source >= 0 && source < preset->NSourcePoints()
          ? preset->EQTransferFunction[static_cast<size_t>(source)].get()
          : nullptr;
  for (size_t k = 0; k < freqs.size(); ++k) {
    double mag = 1, phase = 0;
    if (process != nullptr && !process->AllProcessResponseMg.empty()) {
      const size_t e = std::min(static_cast<size_t>(PointBelow(process->DSPSpace, freqs[k])),
                                process->AllProcessResponseMg.size() - 1);
      mag = process->AllProcessResponseMg[e];
      phase = process->AllProcessResponsePh[e];
    }
    if (tf != nullptr && !tf->ResponseMg.empty()) {
      const size_t p = std::min(static_cast<size_t>(PointBelow(tf->DSPSpace(), freqs[k])), tf->ResponseMg.size() - 1);
      mag = tf->ResponseMg[p] * tf->LinReferenceSpl * mag;
      phase = tf->ResponsePh[p] + phase;
    }
    out.Mag[k] = static_cast<float>(mag);
    out.Phase[k] = static_cast<float>(phase);
  }
  AddBeamResponse(cabinet, source, freqs, out);
  return out;
}

bool TCabinet::GetMap3D(int fromSource, int zoneIndex) {
  TAcousticProject* p = FMyAcousticProject;
  if (p == nullptr || !FModel) return true;
  const TCabModel& model = *FModel;
  const TBalloonShape shape = TBalloonShape::Of(model);
  const std::vector<int>& freqs = p->FreqsAverage;
  const int nFreqs = static_cast<int>(freqs.size());
  if (shape.Resolution <= 0 || shape.Slices <= 0 || shape.Measures <= 0) return true;
  const float invN = 1.0f / static_cast<float>(10 * model.PolarResolutionDegrees());
  TCellSwitches switches;
  switches.ZeroPhase = ZeroPhaseStart ? 0.0f : 1.0f;
  switches.UseRealPhase = model.UseRealPhase && !p->ForceUseAxisPhase;
  switches.AirLoss = FPhysicalSpace.AirLoss();

  // The sources are prepared once, for the first zone that is computed.
  std::optional<std::vector<TSourceJob>> jobs;
  for (int zi = 0; zi < p->NMappingZones(); ++zi) {
    if (zoneIndex != -1 && zoneIndex != zi) continue;
    const TMappingZone& zone = *p->MappingZones[static_cast<size_t>(zi)];
    if (zone.MappingSides() == TMappingSides::zeaNoSPLMap) continue;
    if (zi >= static_cast<int>(MapData.size())) continue;
    TZoneData& map = *MapData[static_cast<size_t>(zi)];
    if (map.ZoneCalculated) continue;
    // Sized here after a change of grid, unset: the run below writes every
    // cell (the first source from empty cells), a map it skips is cleared.
    if (!map.SizeIfPending(TZoneData::TCells::Unset)) {
      Logger::Log("Cabinet.GetMap3D   CABINET: " + std::to_string(NumberID) + ": not enough memory for the map of zone " +
                  std::to_string(zi));
    }
    const int w = map.WidthPixels(), d = map.DepthPixels();
    // Maps emptied or resized since the last grid change are not computed
    // (they would be read out of range); the zone stays not calculated.
    if (!map.HasStorage() || map.NFreqs() != nFreqs || w != zone.WidthPixels() || d != zone.DepthPixels()) {
      Logger::Log("Cabinet.GetMap3D   CABINET: " + std::to_string(NumberID) + " zone " + std::to_string(zi) +
                  ": map size does not match the zone");
      map.ClearData();
      continue;
    }
    const bool parallel = p->ParallelCells.load(std::memory_order_relaxed);
    if (!jobs) jobs = PrepareSources(*this, fromSource, freqs, shape, switches, invN, parallel);
    for (TSourceJob& job : *jobs) SetZone(job.View, zone);
    const TZoneData::TCalcTicket ticket = map.BeginCalc();
    // One pass over the columns, every source in turn on each column (the
    // order the sources are summed in stays theirs); the first source
    // starts each column from empty cells, so no clearing precedes it.
    std::atomic<bool> stopped{false};
    const auto column = [&](int x) {
      if (stopped.load(std::memory_order_relaxed)) return;
      if (p->AbortCalculation || InterruptRequested) {
        stopped = true;
        return;
      }
      TColumnScratch& scratch = ColumnScratch(GeometryCells(d));
      if (jobs->empty()) ClearColumn(map, x);
      for (size_t j = 0; j < jobs->size(); ++j) MapColumn((*jobs)[j], map, x, scratch, j == 0);
    };
    ParallelFor(0, w - 1, column, parallel);
    if (stopped) {
      if (InterruptRequested && !p->AbortCalculation) return false;  // paused: no state touched
      // Abort: only states are stored here; nothing is started.
      FMapThread->Stop();
      StoreMapState(TCalcState::zeaNeedsCalculate);
      p->MappingZones[static_cast<size_t>(zi)]->StoreMapState(TCalcState::zeaNeedsCalculate);
      map.Invalidate();
      p->AllMapsState = TCalcState::zeaNeedsCalculate;
      return false;
    }
    map.EndCalc(ticket);
  }
  return true;
}

void TCabinet::MapThreadRun() {
  TAcousticProject* p = FMyAcousticProject;
  // A calculated cabinet's maps may be being summed: nothing is written
  // to them until a change marks the cabinet again (its start comes after
  // the sum thread was stopped). A start whose request the previous run
  // already served finds it so.
  if (p == nullptr || p->AbortCalculation || !p->AllowRendering || MapState() == TCalcState::zeaCalculated) {
    FMapThread->Stop();
    return;
  }
  // The run waits for a slot; a pause, a stop or an abort met meanwhile
  // ends it before it has touched anything (a pause resumes it later).
  TMapRunGate& gate = MapRunGate();
  if (!gate.Enter([&] { return p->AbortCalculation || InterruptRequested || FMapThread->Stopped(); })) {
    if (p->AbortCalculation) FMapThread->Stop();
    return;
  }
  const TMapRunSlot slot(gate);
  IProgressBar* bar = p->ProgressBar;
  IStatusLabel* label = p->StatusLabel;
  const int total = p->TotalCabinets();
  const bool initial = FInitialCalc;
  if (bar != nullptr) {
    QueueToInterface([bar, total, initial] {
      bar->SetMax(total);
      if (!initial) bar->SetValue(bar->Value() - 1);
    });
  }
  int runs = 0;
  for (;;) {
    StoreMapState(TCalcState::zeaCalculating);
    if (p->AbortCalculation) break;
    const bool ok = GetMap3D(FFromSourceTr, -1);
    if (p->TestHooks.AfterMapRun) p->TestHooks.AfterMapRun(*this);
    if (InterruptRequested && !p->AbortCalculation) return;  // paused: resumed from the top later
    ++runs;
    if (runs > kMaxRuns) {
      Logger::Log("************************** Se quedo en Cabinet.GetMap repeat " + std::to_string(runs));
      break;
    }
    TCalcState expected = TCalcState::zeaCalculating;
    if (ok && FMapState.compare_exchange_strong(expected, TCalcState::zeaCalculated, std::memory_order_acq_rel)) {
      p->WakeSumPass();
      FInitialCalc = false;
      QueueToInterface([bar, label, total] {
        if (bar != nullptr) {
          bar->SetMax(total);
          bar->SetValue(bar->Value() + 1);
        }
        if (label != nullptr && bar != nullptr) label->SetText("Processed Cabinet : " + std::to_string(bar->Value()));
      });
      Clock().Sleep(5);
      QueueToInterface([this] {
        if (OnReceiveMap) OnReceiveMap(*this);
      });
      break;
    }
  }
  FMapThread->Stop();
}

}  // namespace lumira
