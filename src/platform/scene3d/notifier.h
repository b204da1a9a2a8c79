#pragma once
// Change notification with subscriptions that end by themselves: a
// TSubscription unsubscribes when destroyed, and outliving the notifier is
// harmless. Copying a notifier gives a fresh one with no subscribers, so a
// copied object does not inherit the listeners of its source.

#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace lumira {

class TSubscription;

class TNotifier {
public:
  using Callback = std::function<void()>;

  TNotifier();
  TNotifier(const TNotifier&);
  TNotifier& operator=(const TNotifier&);
  TNotifier(TNotifier&&) noexcept;
  TNotifier& operator=(TNotifier&&) noexcept;
  ~TNotifier();

  [[nodiscard]] TSubscription Subscribe(Callback callback);
  // Calls every subscriber, in subscription order. A subscriber removed by
  // an earlier callback of the same round is not called.
  void Notify() const;
  // Calls only the subscribers named by `ids` (their subscriptions' Id()),
  // in the order given, by the same rules; an id whose subscription has
  // ended is passed over.
  void Notify(std::span<const unsigned> ids) const;
  // Whether the subscription of this id still listens.
  bool Listens(unsigned id) const;
  std::size_t SubscriberCount() const;

private:
  struct State;
  friend class TSubscription;
  std::shared_ptr<State> state_;
};

class TSubscription {
public:
  TSubscription() = default;
  TSubscription(TSubscription&& other) noexcept { *this = std::move(other); }
  TSubscription& operator=(TSubscription&& other) noexcept;
  TSubscription(const TSubscription&) = delete;
  TSubscription& operator=(const TSubscription&) = delete;
  ~TSubscription() { Reset(); }

  void Reset();
  bool Active() const;
  // The subscription's number with its notifier (increasing in the order
  // of subscription); 0 for none.
  unsigned Id() const { return id_; }

private:
  friend class TNotifier;
  TSubscription(std::weak_ptr<TNotifier::State> state, unsigned id) : state_(std::move(state)), id_(id) {}
  std::weak_ptr<TNotifier::State> state_;
  unsigned id_ = 0;
};

}  // namespace lumira
