#include "platform/scene3d/notifier.h"

#include <algorithm>

namespace lumira {

// The entries stay in the order of their ids (each new one gets the next
// id and goes last): an id is found by halving, so that a round over many
// subscribers costs as many steps as it has subscribers. An ended
// subscription leaves its entry empty; the empty ones go together once
// they are half of all, so that ending many costs as many steps as they
// are, not as many times the list's length.
struct TNotifier::State {
  struct Entry {
    unsigned id;
    std::shared_ptr<Callback> callback;  // null once ended
  };
  std::vector<Entry> entries;
  std::size_t ended = 0;
  unsigned nextId = 1;

  std::vector<Entry>::iterator At(unsigned id) {
    const auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                     [](const Entry& e, unsigned wanted) { return e.id < wanted; });
    return it != entries.end() && it->id == id && it->callback ? it : entries.end();
  }
  void Remove(unsigned id) {
    const auto it = At(id);
    if (it == entries.end()) return;
    it->callback.reset();
    if (++ended * 2 < entries.size()) return;
    std::erase_if(entries, [](const Entry& e) { return !e.callback; });
    ended = 0;
  }
  std::shared_ptr<Callback> Find(unsigned id) {
    const auto it = At(id);
    return it != entries.end() ? it->callback : nullptr;
  }
};

TNotifier::TNotifier() : state_(std::make_shared<State>()) {}
TNotifier::TNotifier(const TNotifier&) : TNotifier() {}
TNotifier& TNotifier::operator=(const TNotifier&) { return *this; }
TNotifier::TNotifier(TNotifier&& other) noexcept : state_(std::move(other.state_)) {
  other.state_ = std::make_shared<State>();
}
TNotifier& TNotifier::operator=(TNotifier&& other) noexcept {
  std::swap(state_, other.state_);
  return *this;
}
TNotifier::~TNotifier() = default;

TSubscription TNotifier::Subscribe(Callback callback) {
  const unsigned id = state_->nextId++;
  state_->entries.push_back({id, std::make_shared<Callback>(std::move(callback))});
  return TSubscription(state_, id);
}

void TNotifier::Notify() const {
  // Work on a snapshot of ids: callbacks may subscribe or unsubscribe.
  std::vector<unsigned> ids;
  ids.reserve(state_->entries.size());
  for (const auto& e : state_->entries)
    if (e.callback) ids.push_back(e.id);
  Notify(ids);
}

void TNotifier::Notify(std::span<const unsigned> ids) const {
  const std::shared_ptr<State> keepAlive = state_;
  for (unsigned id : ids)
    if (auto cb = keepAlive->Find(id); cb && *cb) (*cb)();
}

bool TNotifier::Listens(unsigned id) const { return state_->At(id) != state_->entries.end(); }

std::size_t TNotifier::SubscriberCount() const { return state_->entries.size() - state_->ended; }

TSubscription& TSubscription::operator=(TSubscription&& other) noexcept {
  if (this != &other) {
    Reset();
    state_ = std::move(other.state_);
    id_ = other.id_;
    other.state_.reset();
    other.id_ = 0;
  }
  return *this;
}

void TSubscription::Reset() {
  if (auto s = state_.lock()) s->Remove(id_);
  state_.reset();
  id_ = 0;
}

bool TSubscription::Active() const {
  auto s = state_.lock();
  return s && s->Find(id_) != nullptr;
}

}  // namespace lumira
