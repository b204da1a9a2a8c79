// The microphones' recalculation and the pausing of their threads around
// changes of the model, and the relinking of ornaments to library models.

#include <unordered_set>

#include "engine/mic_point.h"
#include "model/acoustic_project.h"
#include "model/ornament.h"

namespace lumira {

void TAcousticProject::ReCalculateAllMics() {
  SetIsProjectModified(true);
  if (!EventsEnabled() || DontCalcMICS) return;
  for (const auto& mic : Mics) {
    mic->StopMicThreadAndWait();
    mic->SetMicState(TCalcState::zeaNeedsCalculate);
  }
}

void TAcousticProject::StartMicThread(TMicPoint& mic) {
  if (IsPaused()) {
    FPausedMics.insert(&mic);
    return;
  }
  mic.MicThread().Start();
}

void TAcousticProject::PauseMics() {
  FPausedMics.clear();
  for (const auto& mic : Mics) {
    TThreadComponent& t = mic->MicThread();
    if (!t.HasWorker()) continue;
    // A worker that stopped itself may still be in its stop handler, which
    // reads the microphone: it is waited for as well, but not resumed.
    const bool running = !t.Stopped();
    mic->StopMicThreadAndWait();
    if (running) FPausedMics.insert(mic.get());
  }
}

// In the project's order, the order they compute in; only microphones
// still in the project.
void TAcousticProject::ResumeMics() {
  const std::unordered_set<const TMicPoint*> paused = std::move(FPausedMics);
  FPausedMics.clear();
  if (paused.empty()) return;
  for (const auto& mic : Mics) {
    if (paused.contains(mic.get())) mic->MicThread().Start();
  }
}

int TAcousticProject::RelinkOrnamentModels() {
  int moved = 0;
  for (const auto& o : Ornaments) {
    if (!o->Model()) continue;
    std::shared_ptr<TOrnaModel> current = OrnasDetected->FindByName(o->Model()->ModelName);
    if (!current || current == o->Model()) continue;
    o->SetModel(std::move(current));
    ++moved;
  }
  return moved;
}

}  // namespace lumira
