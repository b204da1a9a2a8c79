#pragma once
// A measurement microphone placed in the venue. A worker thread computes
// the response every active source produces at its position
// (magnitude in dB, phase in degrees, on the project's graph grid) and hands
// it to the interface through OnReceiveMic; CaptureDelay_ms gives the delay
// of the dominant arrival for aligning responses. The microphones' threads
// are lent by a pool of their own, one thread per processor: a microphone
// holds a thread only while it computes, and many computing together take
// turns.
//
// Threads: the setters, ExecuteMicThread, CaptureDelay_ms and FreeClass run
// on the interface thread. The worker computes into arrays of its own; the
// finished response is moved into MagnitudePointAllFreqs and
// PhasePointAllFreqs by a call queued to the interface thread, so the
// interface never reads arrays the worker is writing.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/calc_state.h"
#include "platform/interface_links.h"
#include "platform/scene3d/alpha_color.h"
#include "platform/thread_component.h"
#include "scene/ze_control3d.h"

namespace lumira {

class TAcousticProject;
class TCabinet;
class TPhysicalSpace;
class TWorkerPool;

// The threads the microphones compute on. A microphone waiting for one has
// looked at nothing yet: a pause closes the pool and stops only the
// microphones it runs.
TWorkerPool& MicThreadPool();

class TMicPoint : public TZeControl3D {
public:
  using TOnReceiveMic = std::function<void(TMicPoint& sender)>;

  // `value` is the microphone's number; with autoColor the colour is a
  // random hue, fully saturated, of lightness 0.7.
  TMicPoint(TPhysicalSpace& physicalSpace, TAcousticProject* owner, int value, const TPoint3D& position3D,
            TAlphaColor myColor, bool autoColor);
  ~TMicPoint() override;
  std::string_view ClassName() const override { return "TMicPoint"; }

  // Stops and joins the thread, drops its queued results and clears
  // OnReceiveMic. Safe to call twice; the destructor calls it.
  void FreeClass();

  TPhysicalSpace& PhysicalSpace() const { return FPhysicalSpace; }
  TAcousticProject* MyAcousticProject() const { return FMyAcousticProject; }
  void SetMyAcousticProject(TAcousticProject* project) { FMyAcousticProject = project; }

  // Moves within 1e-4 m in every coordinate are ignored; otherwise the
  // running computation is stopped and a new one requested.
  void SetPosition(const TPoint3D& value) override;
  float MicDelay_ms() const { return FMicDelay_ms.load(std::memory_order_relaxed); }
  void SetMicDelay_ms(float value);
  // Stores the delay alone (the project's add operation).
  void StoreMicDelay_ms(float value) { FMicDelay_ms.store(value, std::memory_order_relaxed); }
  TCalcState MicState() const { return FMicState.load(std::memory_order_acquire); }
  // Nothing while the project's events are off; zeaNeedsCalculate starts a
  // computation.
  void SetMicState(TCalcState value);
  void ExecuteMicThread();
  void ClearData();

  // --- Computation (mic_response.cpp) ---------------------------------------
  // Fills the response into the given arrays; false (arrays untouched) when
  // the project refuses (events off, microphones disabled) or the run was
  // interrupted.
  bool GetMicMeassureMagPh(double delay_ms, std::vector<double>& magnitude, std::vector<double>& phase) const;
  // The same into the microphone's own arrays (interface thread).
  bool GetMicMeassureMagPh(double delay_ms);
  // Adds one cabinet's contribution, one element per graph frequency.
  void SumCabinetSources(const TCabinet& cabinet, std::vector<double>& sumReal, std::vector<double>& sumImag,
                         const std::vector<double>& micCompPhaseRadian) const;
  // One source's response at the microphone with the distance and DSP delay
  // taken out of the phase (magnitude linear, phase radians).
  void GetSourceResponseAtpoint(const TCabinet& cabinet, int p, std::vector<double>& outMg,
                                std::vector<double>& outPh, double distanceToComp, double dspDelay) const;
  // Delay in ms of the source whose impulse peaks highest; 0 without one.
  double CaptureDelay_ms(double impLatency, int impulseSize, int impulseEnd, int impSampleRate) const;

  TThreadComponent& MicThread() { return *FMicThread; }
  // Stops the thread and waits until it is quiet (interface thread). A
  // computation in progress is cut short: it looks for the request before
  // each cabinet it adds.
  void StopMicThreadAndWait();
  // The two halves of StopMicThreadAndWait, for stopping many: every thread
  // asked first, then each waited for, so that their runs end together
  // instead of one after the other.
  void AskMicThreadToStop();
  void WaitMicThreadStopped();

  std::string Name;
  int32_t IDnumber = 0;
  std::vector<double> MagnitudePointAllFreqs;  // dB
  std::vector<double> PhasePointAllFreqs;      // degrees
  IEditorFrame* GraphicalInterface = nullptr;
  TControl3D* GraphicalObject = nullptr;
  TAlphaColor Color = 0;
  bool Visible = true;
  TChartSeries* MagSerie = nullptr;
  TChartSeries* PhaseSerie = nullptr;
  TOnReceiveMic OnReceiveMic;

  // Set while the project pauses its workers: the computation leaves at its
  // next check without touching any state.
  std::atomic<bool> InterruptRequested{false};

private:
  struct TResult;
  void MicThreadRun(TThreadComponent& sender);
  void StoreMicState(TCalcState value) { FMicState.store(value, std::memory_order_release); }
  // Stores a state from the worker: only while the project's events are on.
  void WorkerSetMicState(TCalcState value);
  void Publish(const std::shared_ptr<TResult>& result);
  bool Refused() const;

  TPhysicalSpace& FPhysicalSpace;
  TAcousticProject* FMyAcousticProject = nullptr;
  std::unique_ptr<TThreadComponent> FMicThread;
  std::atomic<TCalcState> FMicState{TCalcState::zeaNeedsCalculate};
  std::atomic<float> FMicDelay_ms{0.0f};
  // Counts the requests for a computation; a finished run publishes only
  // when no newer request came meanwhile.
  std::atomic<uint64_t> FRequest{0};
  // When the last computation was asked for, on the installed clock.
  std::atomic<std::chrono::microseconds> FAskedAt{};
  bool FFreed = false;
};

}  // namespace lumira
