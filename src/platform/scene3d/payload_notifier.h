#pragma once
// TPayloadNotifier: a TNotifier whose subscribers receive a value. It keeps
// the notifier's rules: subscriptions end by themselves, and a subscriber
// added or removed during a notification is safe (one added is called from
// the next notification on). A subscriber may notify again from inside its
// callback: each round hands out its own value.

#include <functional>
#include <memory>
#include <span>
#include <utility>

#include "platform/scene3d/notifier.h"

namespace lumira {

template <typename Payload>
class TPayloadNotifier {
public:
  using Callback = std::function<void(const Payload&)>;

  TPayloadNotifier() = default;
  TPayloadNotifier(const TPayloadNotifier&) = delete;
  TPayloadNotifier& operator=(const TPayloadNotifier&) = delete;

  [[nodiscard]] TSubscription Subscribe(Callback callback) {
    return FNotifier.Subscribe([slot = FCurrent, cb = std::move(callback)] { cb(**slot); });
  }

  // Calls every subscriber with `payload`, in subscription order.
  void Notify(const Payload& payload) const {
    const TRound round(*FCurrent, payload);
    FNotifier.Notify();
  }
  // Calls the subscribers named by `ids` only (see TNotifier).
  void Notify(const Payload& payload, std::span<const unsigned> ids) const {
    const TRound round(*FCurrent, payload);
    FNotifier.Notify(ids);
  }
  bool Listens(unsigned id) const { return FNotifier.Listens(id); }

  std::size_t SubscriberCount() const { return FNotifier.SubscriberCount(); }

private:
  // The value of the round under way; the previous one is back when the
  // round ends, also by an exception.
  class TRound {
  public:
    TRound(const Payload*& slot, const Payload& payload) : FSlot(slot), FSaved(slot) { FSlot = &payload; }
    ~TRound() { FSlot = FSaved; }
    TRound(const TRound&) = delete;
    TRound& operator=(const TRound&) = delete;

  private:
    const Payload*& FSlot;
    const Payload* FSaved;
  };

  TNotifier FNotifier;
  std::shared_ptr<const Payload*> FCurrent = std::make_shared<const Payload*>(nullptr);
};

}  // namespace lumira
