// A cabinet's complex pressure on the grid of every zone, for every band
// frequency, and the map thread that computes it.

#include "engine/cabinet_map.h"
#include "engine/band_balloon.h"
#include "engine/beam_timing.h"
#include "engine/cell_kernel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dsp/dsp_space.h"
#include "engine/engine_constants.h"
#include "engine/map_thread_pool.h"
#include "engine/physical_space.h"
#include "engine/source_pressure.h"
#include "model/acoustic_project.h"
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

// What one zone contributes to every cell computation, fixed for the zone:
// made once for all sources of a cabinet (a column's cabinet has many, and
// thousands of small zones made its rotation cost more than their cells).
TColumnView ZoneView(const TMappingZone& zone) {
  const TRotation3 m = ZoneRotation(zone);
  TColumnView view;
  view.ZoneInverse = m.Inverse();
  view.Origin = m.Apply({zone.PosBeginPx.X, -zone.PosBeginPx.Y, -zone.PosBeginPx.Z});
  view.H = static_cast<float>(zone.DepthPixels() / 2.0);
  return view;
}

void SetZone(TColumnView& view, const TColumnView& zoneView) {
  view.ZoneInverse = zoneView.ZoneInverse;
  view.Origin = zoneView.Origin;
  view.H = zoneView.H;
}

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
  std::vector<TSourceJob> jobs;
  for (int j = 0; j < static_cast<int>(cab.SourcePoints.size()); ++j) {
    if (fromSource != -1 && fromSource != j) continue;
    if (!cab.SourcePoints[static_cast<size_t>(j)]->Active()) continue;
    const int polarId = j < model.NSourcePoints() ? model.SourcePoint[static_cast<size_t>(j)]->PolarID : 0;
    if (polarId < 0 || polarId >= model.PolarData.NSets()) continue;
    jobs.push_back(PrepareSource(cab, j, TBandBalloonStore::Shared().Get(cab.Model(), polarId, modelPoints, parallel),
                                 freqs, shape, switches, invN));
  }
  return jobs;
}

// One source's terms of a column's cells for the band loop: where they read
// the band balloon and their weights and distance terms.
struct TSourceCellTerms {
  std::vector<int32_t> P11, P21, P12, P22;
  std::vector<float> WAz, WEl, InvDist, AirDist, DistHi, DistLo;
  std::vector<double> DistLess1;

  void Resize(size_t n) {
    for (auto* v : {&P11, &P21, &P12, &P22}) v->resize(n);
    for (auto* v : {&WAz, &WEl, &InvDist, &AirDist, &DistHi, &DistLo}) v->resize(n);
    DistLess1.resize(n);
  }
  TColumnCells Cells(int d) const {
    return {d,          P11.data(),     P21.data(),       P12.data(),    P22.data(),    WAz.data(),
            WEl.data(), InvDist.data(), AirDist.data(), DistLess1.data(), DistHi.data(), DistLo.data()};
  }
};

// Per-thread working space of the column loop, kept between columns so
// that no column allocates (it only grows): the cells' positions and their
// coordinates seen from a source (one source after another), and every
// source's terms for the band loop, which takes all sources at once.
struct TColumnScratch {
  std::vector<float> PX, PY, PZ, X, Y, Z;
  std::vector<TSourceCellTerms> Sources;
  std::vector<TColumnCells> Cells;
  std::vector<TSourceBands> Bands;
  // What it was last sized for: the columns of a pass all ask the same.
  size_t Size = 0;
  size_t SourcesSized = 0;
};

TColumnScratch& ColumnScratch(int n, size_t sources) {
  thread_local TColumnScratch s;
  const size_t size = static_cast<size_t>(n);
  if (s.Size == size && s.SourcesSized == sources) return s;
  for (auto* v : {&s.PX, &s.PY, &s.PZ, &s.X, &s.Y, &s.Z}) v->resize(size);
  if (s.Sources.size() < sources) s.Sources.resize(sources);
  for (size_t j = 0; j < sources; ++j) s.Sources[j].Resize(size);
  s.Cells.resize(sources);
  s.Bands.resize(sources);
  s.Size = size;
  s.SourcesSized = sources;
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

// One source's terms of the n cells whose positions s holds (the view is
// the source's view of the zone).
void SourceColumnTerms(const TSourceJob& job, const TColumnView& view, int n, TColumnScratch& s,
                       TSourceCellTerms& t) {
  ColumnSourceCoordinates(view, s.PX.data(), s.PY.data(), s.PZ.data(), n, s.X.data(), s.Y.data(), s.Z.data());
  // The band balloon was checked to be addressable with 32-bit offsets.
  ColumnSourceTerms(s.X.data(), s.Y.data(), s.Z.data(), n, job.Shape, job.Balloon->Stride, job.InvN,
                    {t.P11.data(), t.P21.data(), t.P12.data(), t.P22.data(), t.WAz.data(), t.WEl.data(),
                     t.InvDist.data(), t.AirDist.data(), t.DistLess1.data(), t.DistHi.data(), t.DistLo.data()});
}

// Sets every cell of width column x at every band frequency to the sum of
// the sources' pressure (views[j]: source j's view of the zone).
void MapColumn(const std::vector<TSourceJob>& jobs, const std::vector<TColumnView>& views, TZoneData& map, int x,
               TColumnScratch& s) {
  const int d = map.DepthPixels();
  const int n = GeometryCells(d);
  // The sources' views differ only in the source's part.
  ColumnZonePositions(views.front(), x, n, s.PX.data(), s.PY.data(), s.PZ.data());
  for (size_t j = 0; j < jobs.size(); ++j) {
    const TSourceJob& job = jobs[j];
    SourceColumnTerms(job, views[j], n, s, s.Sources[j]);
    s.Cells[j] = s.Sources[j].Cells(d);
    s.Bands[j] = {job.Balloon->Values.data(), job.Balloon->Stride, static_cast<int>(job.Lanes.size()),
                  job.Lanes.data()};
  }
  const size_t column = static_cast<size_t>(x) * static_cast<size_t>(d);
  ColumnBand(s.Cells, s.Bands, jobs.front().Switches, map.MapRealFreq.data() + column,
             map.MapImagFreq.data() + column, map.PlaneSize());
}

// One zone of a cabinet's pass: its map, the requests the pass serves,
// where its columns start among the pass's columns, and every source's
// view of it; for a map the pass made, the count of marks before.
struct TZoneRun {
  int Zone = 0;
  TZoneData* Map = nullptr;
  TZoneData::TCalcTicket Ticket;
  int FirstColumn = 0;
  std::vector<TColumnView> Views;
  std::optional<std::uint64_t> MadeAtMarks;
};

// The map runs open now (TOpenMapRun).
std::atomic<int> g_openRuns{0};

// Whether a processor would idle without the pool's help: the runs in
// progress and those waiting for a map thread.
bool ProcessorsToSpare() {
  return g_openRuns.load(std::memory_order_relaxed) + MapThreadPool().Queued() < ParallelThreadCount();
}

// Calls column(i) for every i in [0, columns): on the calling thread while
// every processor has a run of its own, the columns left on the pool from
// when one would idle (at once for a lone run). Serially when not
// `parallel`.
void RunColumns(int columns, bool parallel, const std::function<void(int)>& column) {
  int i = 0;
  for (; i < columns && !(parallel && ProcessorsToSpare()); ++i) column(i);
  ParallelFor(i, columns - 1, column, parallel);
}

// One pass over the columns of every zone's run, every source on each
// column (summed in the sources' order) from empty cells, so no clearing
// precedes it. The zones share the pass: on the pool, its threads start
// and wait once per cabinet, not once per zone. False when stopped by
// `abort` or `interrupt` (the maps then hold part of the pass).
bool MapZoneColumns(const std::vector<TSourceJob>& jobs, const std::vector<TZoneRun>& runs, int columns,
                    bool parallel, const std::atomic<bool>& abort, const std::atomic<bool>& interrupt) {
  std::atomic<bool> stopped{false};
  const auto column = [&](int i) {
    if (stopped.load(std::memory_order_relaxed)) return;
    if (abort || interrupt) {
      stopped = true;
      return;
    }
    size_t r = runs.size() - 1;
    while (runs[r].FirstColumn > i) --r;
    const TZoneRun& run = runs[r];
    TZoneData& map = *run.Map;
    const int x = i - run.FirstColumn;
    if (jobs.empty()) {
      ClearColumn(map, x);
      return;
    }
    MapColumn(jobs, run.Views, map, x, ColumnScratch(GeometryCells(map.DepthPixels()), jobs.size()));
  };
  RunColumns(columns, parallel, column);
  return !stopped;
}

}  // namespace

TOpenMapRun::TOpenMapRun() { g_openRuns.fetch_add(1, std::memory_order_relaxed); }

TOpenMapRun::~TOpenMapRun() { g_openRuns.fetch_sub(1, std::memory_order_relaxed); }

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
  const bool parallel = p->ParallelCells.load(std::memory_order_relaxed);

  // The sources are prepared once, for the first zone that is computed.
  std::optional<std::vector<TSourceJob>> jobs;
  std::vector<TZoneRun> runs;
  int columns = 0;
  for (int zi = 0; zi < p->NMappingZones(); ++zi) {
    if (zoneIndex != -1 && zoneIndex != zi) continue;
    const TMappingZone& zone = *p->MappingZones[static_cast<size_t>(zi)];
    if (zone.MappingSides() == TMappingSides::zeaNoSPLMap) continue;
    if (zi >= static_cast<int>(MapData.size())) continue;
    // A zone smaller than a cell of the grid has nothing to compute: no map
    // is made for it (thousands of such zones made millions of them).
    if (zone.WidthPixels() <= 0 || zone.DepthPixels() <= 0) continue;
    const std::uint64_t marks = MapData.Marks(static_cast<size_t>(zi));
    bool made = false;
    TZoneData& map = ZoneMap(static_cast<size_t>(zi), made);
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
    if (!jobs) jobs = PrepareSources(*this, fromSource, freqs, shape, switches, invN, parallel);
    TZoneRun run{zi, &map, map.BeginCalc(), columns, {}, {}};
    if (made) run.MadeAtMarks = marks;
    const TColumnView zoneView = ZoneView(zone);
    run.Views.reserve(jobs->size());
    for (const TSourceJob& job : *jobs) {
      run.Views.push_back(job.View);
      SetZone(run.Views.back(), zoneView);
    }
    columns += w;
    runs.push_back(std::move(run));
  }
  if (runs.empty()) return true;

  if (!MapZoneColumns(*jobs, runs, columns, parallel, p->AbortCalculation, InterruptRequested)) {
    if (InterruptRequested && !p->AbortCalculation) return false;  // paused: no state touched
    // Abort: only states are stored here; nothing is started.
    FMapThread->Stop();
    StoreMapState(TCalcState::zeaNeedsCalculate);
    for (const TZoneRun& run : runs) {
      p->MappingZones[static_cast<size_t>(run.Zone)]->StoreMapState(TCalcState::zeaNeedsCalculate);
      run.Map->Invalidate();
    }
    p->AllMapsState = TCalcState::zeaNeedsCalculate;
    return false;
  }
  for (const TZoneRun& run : runs) {
    run.Map->EndCalc(run.Ticket);
    // A map made here is void if a mark was counted since (see TZoneMaps).
    if (run.MadeAtMarks && MapData.Marks(static_cast<size_t>(run.Zone)) != *run.MadeAtMarks) run.Map->Invalidate();
  }
  return true;
}

void TCabinet::MapThreadRun() {
  TAcousticProject* p = FMyAcousticProject;
  // A calculated cabinet's maps may be being summed: nothing is written
  // to them until a change marks the cabinet again (its start comes after
  // the sum thread was stopped). A start whose request the previous run
  // already served finds it so, as does one marked calculated while it
  // waited for a map thread (by a pause it waited through, or the project
  // being cleared).
  if (p == nullptr || p->AbortCalculation || !p->AllowRendering || MapState() == TCalcState::zeaCalculated) {
    FMapThread->Stop();
    return;
  }
  // Stopped since it was given a map thread (a pause, a stop): it ends
  // before it has touched anything (a pause resumes it later).
  if (InterruptRequested || FMapThread->Stopped()) return;
  const TOpenMapRun open;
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
      // Reported at once: until this run returns it holds a map thread, and
      // a pause on the interface thread waits for it.
      if (p->TestHooks.BeforeMapReport) p->TestHooks.BeforeMapReport(*this);
      QueueToInterface([this] {
        if (OnReceiveMap) OnReceiveMap(*this);
      });
      break;
    }
  }
  FMapThread->Stop();
}

}  // namespace lumira
