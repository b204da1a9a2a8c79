// The "arena": 48 single cabinets of 3 sources over a 40 x 30 m floor and a
// 20 x 10 m balcony tilted by 10 degrees, 0.1 m cells (140,000 cells), one
// octave at 1 kHz (7 band frequencies), complex summation.
//
// Figures of interest, all within one run (items/s = source x cell x
// frequency evaluations per second):
//   reference formula / production on one thread / production on all cores,
//   and the summation time against the map time.

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "platform/fake_clock.h"
#include "platform/headless_ui_queue.h"
#include "reference_map.h"
#include "test_models.h"

namespace lumira {
namespace {

struct TArena {
  THeadlessUi ui;
  TPhysicalSpace space;
  std::unique_ptr<TAcousticProject> project;
  std::vector<TCabinet*> cabinets;

  TArena() {
    project = std::make_unique<TAcousticProject>(space);
    project->SetContinuousRender(false);
    project->SetRenderQuality(TRenderQuality::zeaHigh);
    project->SetPressureSumType(TPressureSumType::zeaComplexSum);
    project->SetAvoidPhaseAliasing(false);
    TMappingZone::Create(space, *project, "Floor", {-20, 0, 0}, {0, 0, 0}, 40, 30, 0.1,
                         TSurfaceType::zeaRectangle);
    TMappingZone::Create(space, *project, "Balcony", {-10, 6, -25}, {10, 0, 0}, 20, 10, 0.1,
                         TSurfaceType::zeaRectangle);
    auto model = test_models::MakeTestModel(space, test_models::TTestBalloon::Directional, 5, 3);
    for (int i = 0; i < 48; ++i) {
      const float x = -23.5f + static_cast<float>(i);
      auto cab = std::make_unique<TCabinet>(space, model, project.get(), TPoint3D{x, -8.0f, 17.0f},
                                            TPoint3D{0, 90, -10}, false, model->DefaultPlacement,
                                            project->BypassProcess.get(), 1);
      TCabinet* raw = project->InsertCabinet(std::move(cab));
      raw->SetActive(true);
      cabinets.push_back(raw);
    }
  }

  long long Evaluations(int nCabinets) const {
    return EvaluationCount(*project, *cabinets.front()) * nCabinets;
  }

  void ComputeMaps(int nCabinets, bool parallel) {
    project->ParallelCells = parallel;
    for (int i = 0; i < nCabinets; ++i) {
      TCabinet* c = cabinets[static_cast<size_t>(i)];
      for (const auto& m : c->MapData) m->Invalidate();
      c->GetMap3D(-1, -1);
      c->StoreMapState(TCalcState::zeaCalculated);
    }
  }
};

TArena& Arena() {
  static TArena arena;
  return arena;
}

void BM_ArenaReferenceFormula(benchmark::State& state) {
  TArena& a = Arena();
  for (auto _ : state) {
    for (int z = 0; z < a.project->NMappingZones(); ++z) {
      benchmark::DoNotOptimize(ReferenceGetMap3D(*a.project, *a.cabinets.front(), z));
    }
  }
  state.SetItemsProcessed(state.iterations() * a.Evaluations(1));
}

void BM_ArenaProductionOneThread(benchmark::State& state) {
  TArena& a = Arena();
  constexpr int kCabinets = 4;
  for (auto _ : state) a.ComputeMaps(kCabinets, false);
  state.SetItemsProcessed(state.iterations() * a.Evaluations(kCabinets));
}

void BM_ArenaProductionAllCores(benchmark::State& state) {
  TArena& a = Arena();
  for (auto _ : state) a.ComputeMaps(48, true);
  state.SetItemsProcessed(state.iterations() * a.Evaluations(48));
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}

// Summing all 48 cabinets' maps of both zones (after the maps above). The
// pass's fixed pauses (1 ms, then 5 ms per zone, for the interface) are not
// work: they run on a virtual clock here so the figure is the summation's own.
void BM_ArenaSummation(benchmark::State& state) {
  TArena& a = Arena();
  a.ComputeMaps(48, true);
  TFakeClock clock;
  TScopedClock clockScope(clock);
  for (auto _ : state) {
    for (const auto& z : a.project->MappingZones) z->StoreMapState(TCalcState::zeaNeedsSum);
    a.project->SumAllCabinetsInProject3D(-1);
  }
  state.SetItemsProcessed(state.iterations() * a.Evaluations(48));
}

BENCHMARK(BM_ArenaReferenceFormula)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ArenaProductionOneThread)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ArenaProductionAllCores)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_ArenaSummation)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace lumira
