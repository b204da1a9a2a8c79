#pragma once
// Calls handed from worker threads to the interface thread, and the pump
// that runs them there. Workers never touch interface objects directly:
// they queue a call, which runs on the interface thread in queue order.

#include <cstddef>
#include <functional>

#include "platform/service_slot.h"

namespace lumira {

class TUiQueue {
public:
  virtual ~TUiQueue() = default;
  // Thread-safe; calls run first in, first out. `owner` tags the call so
  // that an object being released can drop the calls still aimed at it.
  virtual void Queue(std::function<void()> call, const void* owner = nullptr) = 0;
  // Drops every pending call queued with this owner (nullptr matches none).
  virtual void RemoveQueued(const void* owner) = 0;
};

class TMessagePump {
public:
  virtual ~TMessagePump() = default;
  // Runs the pending queued calls on the calling (interface) thread and
  // returns how many ran.
  virtual std::size_t ProcessMessages() = 0;
};

TServiceSlot<TUiQueue>& UiQueueSlot();
TServiceSlot<TMessagePump>& MessagePumpSlot();

// The installed queue and pump. Until the application installs its own they
// are one process-wide headless queue, whose calls run only when something
// calls ProcessMessages.
inline TUiQueue& UiQueue() { return UiQueueSlot().Get(); }
inline TMessagePump& MessagePump() { return MessagePumpSlot().Get(); }

}  // namespace lumira
