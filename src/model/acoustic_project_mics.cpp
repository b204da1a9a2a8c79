// The microphones' recalculation and the pausing of their threads around
// changes of the model, and the relinking of ornaments to library models.

#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/mic_point.h"
#include "model/acoustic_project.h"
#include "model/ornament.h"

namespace lumira {

namespace {

// Every thread is asked before any is waited for: their runs end together,
// so stopping thousands of microphones costs about one run's wait, not one
// wait after another.
void StopMicThreadsAndWait(const std::vector<TMicPoint*>& mics) {
  for (TMicPoint* mic : mics) mic->AskMicThreadToStop();
  for (TMicPoint* mic : mics) mic->WaitMicThreadStopped();
}

std::vector<TMicPoint*> AllOf(const std::vector<std::unique_ptr<TMicPoint>>& mics) {
  std::vector<TMicPoint*> all;
  all.reserve(mics.size());
  for (const auto& mic : mics) all.push_back(mic.get());
  return all;
}

}  // namespace

void TAcousticProject::ReCalculateAllMics() {
  SetIsProjectModified(true);
  if (!EventsEnabled() || DontCalcMICS) return;
  if (FMicRecalcHoldDepth > 0) {
    FMicRecalcAsked = true;
    return;
  }
  StopMicThreadsAndWait(AllOf(Mics));
  for (const auto& mic : Mics) mic->SetMicState(TCalcState::zeaNeedsCalculate);
}

void TAcousticProject::ReleaseMicRecalculation() {
  if (--FMicRecalcHoldDepth > 0 || !std::exchange(FMicRecalcAsked, false)) return;
  ReCalculateAllMics();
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
  std::vector<TMicPoint*> working;
  for (const auto& mic : Mics) {
    TThreadComponent& t = mic->MicThread();
    if (!t.HasWorker()) continue;
    // A worker that stopped itself may still be in its stop handler, which
    // reads the microphone: it is waited for as well, but not resumed.
    if (!t.Stopped()) FPausedMics.insert(mic.get());
    working.push_back(mic.get());
  }
  StopMicThreadsAndWait(working);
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
