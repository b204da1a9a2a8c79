#pragma once
// The "arena" project (tests/engine/arena.h) as the engine's benchmarks use
// it: its cabinets' maps computed directly, and the clocks they are timed
// with.

#include <memory>
#include <vector>

#include "arena.h"
#include "cpu_clocks.h"
#include "engine/cabinet_map.h"
#include "engine/calc_state.h"
#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "platform/headless_ui_queue.h"
#include "platform/parallel.h"
#include "platform/work_team.h"
#include "reference_map.h"

namespace lumira::bench {

inline THeadlessUi& Ui() {
  static THeadlessUi ui;
  return ui;
}

struct TMapArena {
  TPhysicalSpace space;
  std::unique_ptr<TAcousticProject> project;
  std::vector<TCabinet*> cabinets;

  TMapArena() {
    Ui();
    project = std::make_unique<TAcousticProject>(space);
    cabinets = BuildArena(space, *project);
  }
  ~TMapArena() { project->FreeClass(); }
  TMapArena(const TMapArena&) = delete;
  TMapArena& operator=(const TMapArena&) = delete;

  // Source x cell x band frequency evaluations of nCabinets cabinets.
  long long Evaluations(int nCabinets) const { return EvaluationCount(*project, *cabinets.front()) * nCabinets; }

  // The first nCabinets cabinets' maps, one after another (each on all
  // cores when `parallel`).
  void ComputeMaps(int nCabinets, bool parallel) {
    project->ParallelCells = parallel;
    for (int i = 0; i < nCabinets; ++i) ComputeCabinet(i);
  }

  // The first nCabinets cabinets' maps as a render computes many: a kept
  // thread per processor of the pool (as the map threads that hold a run
  // slot), each taking the next cabinet left; every cabinet counts as an
  // open map run until its maps are done, so only the last few spread
  // their columns on the pool.
  void ComputeMapsOnCores(int nCabinets) {
    project->ParallelCells = true;
    std::vector<std::unique_ptr<TOpenMapRun>> open(static_cast<size_t>(nCabinets));
    for (auto& run : open) run = std::make_unique<TOpenMapRun>();
    team_.Run(nCabinets, [&](int i) {
      ComputeCabinet(i);
      open[static_cast<size_t>(i)].reset();
    });
  }

private:
  TWorkTeam team_{ParallelThreadCount() - 1};

  void ComputeCabinet(int i) {
    TCabinet* c = cabinets[static_cast<size_t>(i)];
    c->MapData.Invalidate(-1);
    c->GetMap3D(-1, -1);
    c->StoreMapState(TCalcState::zeaCalculated);
  }
};

}  // namespace lumira::bench
