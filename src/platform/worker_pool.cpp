#include "platform/worker_pool.h"

#include <algorithm>
#include <utility>

#include "platform/thread_worker_state.h"

namespace lumira {

TWorkerPool::TWorkerPool(int threads, const std::string& name, TThreadPriority priority) {
  const int n = threads < 1 ? 1 : threads;
  for (int i = 0; i < n; ++i) slots_.push_back(std::make_unique<TSlot>());
  threads_.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    threads_.emplace_back([this, &slot = *slots_[static_cast<std::size_t>(i)], name, priority] {
      Main(slot, name, priority);
    });
  }
}

TWorkerPool::~TWorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wakeup_->Wake(true);
  for (std::thread& thread : threads_) thread.join();
}

void TWorkerPool::TWakeup::Wake(bool all) {
  // Sequentially consistent: a thread on its way to sleep either sees the
  // new count or is seen by the notification.
  Calls.fetch_add(1);
  if (all) {
    Calls.notify_all();
  } else {
    Calls.notify_one();
  }
}

void TWorkerPool::WakeLater(bool all) {
  // Sequentially consistent with a thread going idle: either it counts
  // itself idle before this look, or it looks at the queue after the post
  // that came before this look, and takes the request itself.
  if (idle_.load() == 0) return;
  wakes_.fetch_add(1, std::memory_order_relaxed);
  RunOnStarter([wakeup = wakeup_, all] { wakeup->Wake(all); });
}

void TWorkerPool::Post(const std::shared_ptr<TThreadWorkerState>& state, std::uint64_t ticket) {
  queued_.fetch_add(1, std::memory_order_relaxed);
  posts_.fetch_add(1, std::memory_order_relaxed);
  inbox_.Push({[this, request = TRequest{state, ticket}]() mutable { queue_.push_back(std::move(request)); },
               nullptr});
  // Sequentially consistent with Open: either this sees the pool open, or
  // the last Open's wake comes after the request was pushed.
  if (closed_.load() > 0) return;
  WakeLater(false);
}

void TWorkerPool::TakeInbox() {
  inbox_.TakeAll([](TCallInbox::TCall&& call) { call.call(); });
}

void TWorkerPool::Close() {
  const std::lock_guard lock(mutex_);
  ++closed_;
}

void TWorkerPool::Open() {
  {
    const std::lock_guard lock(mutex_);
    if (--closed_ > 0) return;
  }
  WakeLater(true);
}

std::vector<std::thread::id> TWorkerPool::Holders() const {
  std::vector<std::thread::id> holders;
  for (const auto& slot : slots_) {
    const std::thread::id id = slot->Holding.load();
    if (id != std::thread::id()) holders.push_back(id);
  }
  return holders;
}

bool TWorkerPool::HeldBy(const std::vector<std::thread::id>& holders, const TThreadComponent& component) {
  return std::find(holders.begin(), holders.end(), component.WorkerId()) != holders.end();
}

bool TWorkerPool::Take(TSlot& slot, std::shared_ptr<TThreadWorkerState>& state) {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock lock(mutex_);
  for (;;) {
    // Read before looking: a wake after the look changes it.
    const std::uint32_t seen = wakeup_->Calls.load();
    if (ending_) return false;
    // Counted idle before it looks (see WakeLater), uncounted when it takes.
    idle_.fetch_add(1);
    if (closed_ == 0) {
      TakeInbox();
      while (!queue_.empty()) {
        TRequest request = std::move(queue_.front());
        queue_.pop_front();
        TThreadWorkerState& s = *request.State;
        const std::lock_guard component(s.mutex);
        // Withdrawn by a stop, or asked again later (that request counts).
        if (!s.createPending || s.ticket != request.Ticket) continue;
        s.createPending = false;
        s.running = true;
        s.parked = false;
        s.workerId = self;
        queued_.fetch_sub(1, std::memory_order_relaxed);
        // Marked under the pool's lock: once Close has taken it, every
        // component given a thread before is among the holders.
        slot.Holding.store(self);
        state = std::move(request.State);
        idle_.fetch_sub(1);
        return true;
      }
    }
    lock.unlock();
    wakeup_->Calls.wait(seen);
    lock.lock();
    idle_.fetch_sub(1);
  }
}

void TWorkerPool::Main(TSlot& slot, const std::string& name, TThreadPriority priority) {
  NameCallingThread(name);
  LowerCallingThreadPriority(priority);
  std::shared_ptr<TThreadWorkerState> state;
  while (Take(slot, state)) {
    {
      TThreadWorkerState& s = *state;
      std::unique_lock lock(s.mutex);
      RunWorkerLoop(lock, std::stop_token(), s, false);
      // Before anyone waiting for the component sees it quiet.
      s.workerId = {};
      slot.Holding.store(std::thread::id());
      s.changed.notify_all();
    }
    state.reset();  // may be the last reference to the component's handlers
  }
}

}  // namespace lumira
