// The microphone object, its thread and its part in the calculation
// protocol. The response itself is computed in mic_response.cpp.

#include "engine/mic_point.h"

#include <cmath>
#include <string>

#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "model/auto_color.h"
#include "platform/clock.h"
#include "platform/logger.h"
#include "platform/parallel.h"
#include "platform/ui_queue.h"
#include "platform/worker_pool.h"

namespace lumira {

namespace {

constexpr int kMaxAttempts = 20;
constexpr double kSamePositionMeters = 1e-4;
constexpr double kMicLightness = 0.7;
// A computation begins this long after it was asked for at the earliest.
constexpr std::int64_t kStartDelayMs = 5;

bool SamePosition(const TPoint3D& a, const TPoint3D& b) {
  return std::fabs(static_cast<double>(a.X) - b.X) <= kSamePositionMeters &&
         std::fabs(static_cast<double>(a.Y) - b.Y) <= kSamePositionMeters &&
         std::fabs(static_cast<double>(a.Z) - b.Z) <= kSamePositionMeters;
}

}  // namespace

// Made with the first microphone, at the calculation's lowest priority.
TWorkerPool& MicThreadPool() {
  static TWorkerPool pool(ParallelThreadCount(), "MicMeasThread", TThreadPriority::tpLowest);
  return pool;
}

// A finished response on its way to the interface thread.
struct TMicPoint::TResult {
  uint64_t Request = 0;
  std::vector<double> Mag;
  std::vector<double> Phase;
};

TMicPoint::TMicPoint(TPhysicalSpace& physicalSpace, TAcousticProject* owner, int value,
                     const TPoint3D& position3D, TAlphaColor myColor, bool autoColor)
    : FPhysicalSpace(physicalSpace), FMicThread(std::make_unique<TThreadComponent>("MicMeasThread")) {
  (void)owner;  // the project links itself when it lists the microphone
  WritePosition(position3D);
  IDnumber = value;
  Name = "Mic" + std::to_string(value);
  Color = autoColor ? AutoColor(kMicLightness) : myColor;
  FMicThread->SetLoop(false);
  FMicThread->SetPriority(TThreadPriority::tpLowest);
  FMicThread->SetStopMode(TThreadStopMode::smSuspend);
  FMicThread->SetPool(&MicThreadPool());
  FMicThread->SetOnRun([this](TThreadComponent& sender) { MicThreadRun(sender); });
  FMicThread->SetOnStopped([this](TThreadComponent&) {
    Logger::Log("MIC.ThreadStop   MIC: " + std::to_string(IDnumber) + " at " +
                std::to_string(Clock().Now().count() / 1000) + " ms");
  });
  OnReceiveMic = [](TMicPoint&) {};
}

TMicPoint::~TMicPoint() { FreeClass(); }

void TMicPoint::FreeClass() {
  if (FFreed) return;
  FFreed = true;
  // Joined before anything goes: no run and no queued result may outlive
  // the microphone.
  InterruptRequested = true;
  FMicThread->Terminate();
  UiQueue().RemoveQueued(this);
  OnReceiveMic = nullptr;
}

bool TMicPoint::Refused() const {
  const TAcousticProject* p = FMyAcousticProject;
  return p == nullptr || !p->EventsEnabled() || p->DontCalcMICS;
}

void TMicPoint::StopMicThreadAndWait() {
  AskMicThreadToStop();
  WaitMicThreadStopped();
}

void TMicPoint::AskMicThreadToStop() {
  InterruptRequested = true;
  FMicThread->Stop();
}

void TMicPoint::WaitMicThreadStopped() {
  FMicThread->StopAndWait();
  InterruptRequested = false;
}

void TMicPoint::SetPosition(const TPoint3D& value) {
  if (SamePosition(value, Position())) return;
  StopMicThreadAndWait();
  TZeControl3D::SetPosition(value);
  SetMicState(TCalcState::zeaNeedsCalculate);
}

void TMicPoint::SetMicDelay_ms(float value) {
  if (value == MicDelay_ms()) return;
  StopMicThreadAndWait();
  StoreMicDelay_ms(value);
  SetMicState(TCalcState::zeaNeedsCalculate);
}

void TMicPoint::SetMicState(TCalcState value) {
  if (FMyAcousticProject == nullptr || !FMyAcousticProject->EventsEnabled()) return;
  StoreMicState(value);
  if (value == TCalcState::zeaNeedsCalculate) ExecuteMicThread();
}

void TMicPoint::WorkerSetMicState(TCalcState value) {
  if (FMyAcousticProject == nullptr || !FMyAcousticProject->EventsEnabled()) return;
  StoreMicState(value);
}

void TMicPoint::ExecuteMicThread() {
  Logger::Log("AcousticProject.ExecuteMeasThread, MIC:" + std::to_string(IDnumber));
  const TCalcState state = MicState();
  const bool force = FMyAcousticProject != nullptr && FMyAcousticProject->ForceCalculation;
  if (state == TCalcState::zeaCalculated && !force) return;
  if (state == TCalcState::zeaNeedsCalculate && FMyAcousticProject != nullptr) {
    FMyAcousticProject->SetIsProjectModified(true);
  }
  // A run in progress started from older inputs: it is cut short so that
  // its result is never published after this request.
  if (FMicThread->HasWorker() && !FMicThread->Stopped()) StopMicThreadAndWait();
  FRequest.fetch_add(1, std::memory_order_acq_rel);
  FAskedAt.store(Clock().Now(), std::memory_order_relaxed);
  if (FMyAcousticProject != nullptr) {
    FMyAcousticProject->StartMicThread(*this);
  } else {
    FMicThread->Start();
  }
}

void TMicPoint::ClearData() {
  std::fill(MagnitudePointAllFreqs.begin(), MagnitudePointAllFreqs.end(), 0.0);
  std::fill(PhasePointAllFreqs.begin(), PhasePointAllFreqs.end(), 0.0);
}

// A run that waited its turn among the microphones has waited long enough:
// the pool's threads do not sleep the delay once for every microphone.
void TMicPoint::MicThreadRun(TThreadComponent& sender) {
  const auto waited = Clock().Now() - FAskedAt.load(std::memory_order_relaxed);
  Clock().Sleep(kStartDelayMs - std::chrono::duration_cast<std::chrono::milliseconds>(waited).count());
  for (int attempts = 1;; ++attempts) {
    if (InterruptRequested) return;
    auto result = std::make_shared<TResult>();
    result->Request = FRequest.load(std::memory_order_acquire);
    WorkerSetMicState(TCalcState::zeaCalculating);
    const bool ok = GetMicMeassureMagPh(MicDelay_ms(), result->Mag, result->Phase);
    // Paused or stopped for new inputs: leave without touching the state.
    if (InterruptRequested) return;
    if (attempts > kMaxAttempts) {
      Logger::Log("************************** Se quedo en GetMic repeat " + std::to_string(attempts));
      WorkerSetMicState(TCalcState::zeaCalculating);
      sender.Stop();
      return;
    }
    if (ok && MicState() == TCalcState::zeaCalculating) {
      WorkerSetMicState(TCalcState::zeaCalculated);
      Publish(result);
      sender.Stop();
      return;
    }
  }
}

void TMicPoint::Publish(const std::shared_ptr<TResult>& result) {
  UiQueue().Queue(
      [this, result] {
        // A newer request makes this result stale; its own run publishes.
        if (result->Request != FRequest.load(std::memory_order_acquire)) return;
        MagnitudePointAllFreqs = std::move(result->Mag);
        PhasePointAllFreqs = std::move(result->Phase);
        if (OnReceiveMic) OnReceiveMic(*this);
      },
      this);
}

}  // namespace lumira
