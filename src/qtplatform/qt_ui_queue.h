#pragma once
// The interface-thread queue and message pump on Qt's event loop. Calls
// wait in a first-in first-out list (so that RemoveQueued can drop them);
// each Queue posts a wake-up through a queued invocation onto a receiver
// that lives in the GUI thread, where the pending calls then run in order,
// one call per event: what a call posts (a frame of the view, say) runs
// before the calls queued behind it, which a long batch would hold up.
// Stop every worker that may queue before destroying the queue.

#include <atomic>
#include <cstddef>
#include <memory>

#include "platform/headless_ui_queue.h"

class QObject;

namespace lumira {

class TQtUiQueue final : public TUiQueue, public TMessagePump {
public:
  // Needs the QCoreApplication; the receiver is moved to its thread.
  TQtUiQueue();
  ~TQtUiQueue() override;
  TQtUiQueue(const TQtUiQueue&) = delete;
  TQtUiQueue& operator=(const TQtUiQueue&) = delete;

  void Queue(std::function<void()> call, const void* owner = nullptr) override;
  void RemoveQueued(const void* owner) override;
  // Processes pending events (our calls among them) and returns how many of
  // our calls ran meanwhile.
  std::size_t ProcessMessages() override;

  std::size_t PendingCount() const { return fifo_.PendingCount(); }

private:
  void Drain();
  // Posts a wake-up unless one is pending.
  void Wake();

  THeadlessUiQueue fifo_;
  std::unique_ptr<QObject> receiver_;
  std::atomic<bool> wakePending_{false};
  std::atomic<std::size_t> ran_{0};
};

}  // namespace lumira
