// The microphones' recalculation and the pausing of their threads around
// changes of the model, and the relinking of ornaments to library models.

#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/mic_point.h"
#include "model/acoustic_project.h"
#include "model/ornament.h"
#include "platform/worker_pool.h"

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
  // A command on many objects asks once for each of them: every microphone
  // would be stopped and asked again each time. It is done once, when the
  // command lets the workers go.
  if (StartsHeld()) {
    FMicsRecalcHeld = true;
    return;
  }
  ReCalculateMicsNow();
}

// The pool stays closed while they are asked: its threads are woken once,
// at the end, not once for each microphone.
void TAcousticProject::ReCalculateMicsNow() {
  const TWorkerPool::TClosed held(MicThreadPool());
  StopMicThreadsAndWait(AllOf(Mics));
  for (const auto& mic : Mics) mic->SetMicState(TCalcState::zeaNeedsCalculate);
}

// A pause closes the pool: a start waits for its end.
void TAcousticProject::StartMicThread(TMicPoint& mic) { mic.MicThread().Start(); }

// Only the microphones running on the pool's threads have read anything;
// those waiting for a thread wait on through the pause and compute from
// what it leaves. So a pause costs the same however many are waiting.
void TAcousticProject::PauseMics() {
  TWorkerPool& pool = MicThreadPool();
  pool.Close();
  FPausedMics.clear();
  const std::vector<std::thread::id> holders = pool.Holders();
  if (holders.empty()) return;
  std::vector<TMicPoint*> running;
  for (const auto& mic : Mics) {
    TThreadComponent& t = mic->MicThread();
    if (!TWorkerPool::HeldBy(holders, t)) continue;
    // A worker that stopped itself may still be in its stop handler, which
    // reads the microphone: it is waited for as well, but not resumed.
    if (!t.Stopped()) FPausedMics.push_back(mic.get());
    running.push_back(mic.get());
  }
  StopMicThreadsAndWait(running);
}

// The microphones stopped by the pause wait for a thread again, and the
// pool's threads are woken once.
void TAcousticProject::ResumeMics() {
  for (TMicPoint* mic : std::exchange(FPausedMics, {})) mic->MicThread().Start();
  MicThreadPool().Open();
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
