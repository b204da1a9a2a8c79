#include "engine/map_bytes_ahead.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <numeric>
#include <thread>
#include <vector>

#include "engine/map_storage.h"
#include "platform/call_inbox.h"
#include "platform/thread_component.h"
#include "platform/ui_queue.h"

namespace lumira {

struct TMapBuffersAhead::TRequest {
  std::size_t Bytes = 0;
  std::atomic<int> Parts{0};
  std::atomic<bool> Wanted{true};
};

namespace {

// Bytes written between two weighings of what is wanted.
constexpr std::size_t kBatch = std::size_t{64} << 20;

class TWriterAhead {
public:
  TWriterAhead() {
    // The freed buffers are made first, so that they outlive the thread.
    (void)KeptMapBytes();
    thread_ = std::thread([this] { Run(); });
  }
  ~TWriterAhead() {
    {
      // Under the hold's lock, so that a thread held sees it.
      const std::lock_guard lock(holdMutex_);
      stop_.store(true);
    }
    holdChanged_.notify_all();
    Wake();
    thread_.join();
  }
  TWriterAhead(const TWriterAhead&) = delete;
  TWriterAhead& operator=(const TWriterAhead&) = delete;

  void Announce(const std::shared_ptr<TMapBuffersAhead::TRequest>& request) {
    announced_.fetch_add(request->Bytes * static_cast<std::size_t>(request->Parts.load()));
    inbox_.Push({[this, request] { requests_.push_back(request); }, nullptr});
    Wake();
  }
  void AddParts(TMapBuffersAhead::TRequest& request, int parts) noexcept {
    request.Parts.fetch_add(parts);
    // Unsigned: a negative step wraps, and the sum comes out right.
    announced_.fetch_add(request.Bytes * static_cast<std::size_t>(parts));
    if (parts > 0) Wake();
  }
  void Withdraw(const TMapBuffersAhead::TRequest& request) noexcept {
    announced_.fetch_sub(request.Bytes * static_cast<std::size_t>(request.Parts.load()));
  }
  std::size_t Announced() const noexcept { return announced_.load(); }

  void WaitUntilServed() {
    const std::uint64_t asked = calls_.load();
    for (std::uint64_t done = served_.load(); done < asked; done = served_.load()) served_.wait(done);
  }

  bool AllServed() const noexcept { return served_.load() >= calls_.load(); }

  // The waiter is told once every wake asked for so far is served: at once
  // when it is, else by the round that serves the last (one is due, as the
  // thread runs rounds until it has served every wake).
  void AddWait(const TMapBytesAheadWait& wait, IMapBytesAheadWaiter& waiter) {
    const std::lock_guard lock(waitsMutex_);
    const std::uint64_t asked = calls_.load();
    if (served_.load() >= asked) {
      UiQueue().Queue([w = &waiter] { w->AllMapBytesWritten(); }, &wait);
      return;
    }
    waits_.push_back({&wait, &waiter, asked, written_.load()});
  }
  void RemoveWait(const TMapBytesAheadWait& wait) {
    {
      const std::lock_guard lock(waitsMutex_);
      std::erase_if(waits_, [&wait](const TWaitEntry& w) { return w.Wait == &wait; });
    }
    UiQueue().RemoveQueued(&wait);
  }

  // `step` more holds (or fewer); the thread writes nothing while any lives.
  void Hold(int step) {
    {
      const std::lock_guard lock(holdMutex_);
      holds_ += step;
    }
    holdChanged_.notify_all();
  }

private:
  void Wake() noexcept {
    calls_.fetch_add(1);
    calls_.notify_one();
  }

  void Run() {
    NameCallingThread("MapMemoryAhead");
    LowerCallingThreadPriority(TThreadPriority::tpLowest);
    std::uint64_t seen = 0;
    while (true) {
      calls_.wait(seen);
      seen = calls_.load();
      if (stop_.load()) return;
      WriteWhatIsWanted();
      TellServed(seen);
      served_.notify_all();
    }
  }

  // Every request still wanted is weighed against the written buffers kept
  // (a reopened project's maps find their old ones), and what they cannot
  // serve is written, the largest first; weighed anew after each batch, so
  // that maps a render sizes meanwhile are no longer written for.
  void WriteWhatIsWanted() {
    while (GoOn()) {
      inbox_.TakeAll([](TCallInbox::TCall&& call) { call.call(); });
      std::erase_if(requests_, [](const auto& r) { return !r->Wanted.load(); });
      const std::vector<std::size_t> notServed = MapBytesNotKeptWritten(WantedBuffers());
      if (notServed.empty()) return;
      TellWritten(std::accumulate(notServed.begin(), notServed.end(), std::size_t{0}));
      std::size_t written = 0;
      for (auto it = notServed.begin(); it != notServed.end() && written < kBatch; ++it) {
        if (stop_.load() || !WriteMapBytesAhead(*it)) return;
        written += *it;
        written_.fetch_add(*it);
      }
    }
  }

  // False once the thread is to stop; waits while a hold lives.
  bool GoOn() {
    std::unique_lock lock(holdMutex_);
    holdChanged_.wait(lock, [this] { return holds_ == 0 || stop_.load(); });
    return !stop_.load();
  }

  // Each waiter hears how far the writing came since it began, `toWrite`
  // bytes still to write.
  void TellWritten(std::size_t toWrite) {
    const std::lock_guard lock(waitsMutex_);
    const std::size_t now = written_.load();
    for (const TWaitEntry& w : waits_) {
      const std::size_t done = now - w.WrittenBefore;
      UiQueue().Queue([waiter = w.Waiter, done, toWrite] { waiter->MapBytesWritten(done, done + toWrite); }, w.Wait);
    }
  }

  // The waiters whose wakes the round `seen` served are told and let go,
  // then the round counts as served (whoever waits for that finds their
  // notices queued); under the waiters' lock, so that a wait begun
  // meanwhile is either told here or finds the round served.
  void TellServed(std::uint64_t seen) {
    const std::lock_guard lock(waitsMutex_);
    std::erase_if(waits_, [seen](const TWaitEntry& w) {
      if (w.Asked > seen) return false;
      UiQueue().Queue([waiter = w.Waiter] { waiter->AllMapBytesWritten(); }, w.Wait);
      return true;
    });
    served_.store(seen);
  }

  // The buffers the requests still want, the largest first, as many as the
  // kept buffers may hold (a project's maps still to make may come to more
  // than the machine has: more could never be written).
  std::vector<std::size_t> WantedBuffers() {
    std::sort(requests_.begin(), requests_.end(), [](const auto& a, const auto& b) { return a->Bytes > b->Bytes; });
    const std::size_t most = MostKeptMapBytes();
    std::vector<std::size_t> buffers;
    std::size_t total = 0;
    for (const auto& r : requests_) {
      for (int part = r->Parts.load(); part > 0 && total < most; --part) {
        buffers.push_back(r->Bytes);
        total += r->Bytes;
      }
    }
    return buffers;
  }

  struct TWaitEntry {
    const TMapBytesAheadWait* Wait;  // the tag of its calls in the interface queue
    IMapBytesAheadWaiter* Waiter;
    std::uint64_t Asked;        // the wakes asked for when it began
    std::size_t WrittenBefore;  // written_ when it began
  };

  TCallInbox inbox_;
  std::vector<std::shared_ptr<TMapBuffersAhead::TRequest>> requests_;  // the thread's own
  std::atomic<std::size_t> announced_{0};
  std::atomic<std::uint64_t> calls_{0};   // wakes asked for
  std::atomic<std::uint64_t> served_{0};  // the last wake whose requests are written
  std::atomic<std::size_t> written_{0};   // bytes written ahead so far
  std::mutex waitsMutex_;
  std::vector<TWaitEntry> waits_;  // with waitsMutex_
  std::mutex holdMutex_;
  std::condition_variable holdChanged_;
  int holds_ = 0;  // with holdMutex_
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TWriterAhead& Writer() {
  static TWriterAhead writer;
  return writer;
}

}  // namespace

void TMapBuffersAhead::Announce(std::size_t bytes, int parts) {
  Withdraw();
  if (bytes == 0 || parts < 0) return;
  try {
    auto request = std::make_shared<TRequest>();
    request->Bytes = bytes;
    request->Parts = parts;
    Writer().Announce(request);
    request_ = std::move(request);
  } catch (const std::bad_alloc&) {
    // Not written ahead: the sizing writes it as it would anyway.
  }
}

void TMapBuffersAhead::AddParts(int parts) noexcept {
  if (request_ && parts != 0) Writer().AddParts(*request_, parts);
}

void TMapBuffersAhead::Withdraw() noexcept {
  if (!request_) return;
  request_->Wanted.store(false);
  Writer().Withdraw(*request_);
  request_.reset();
}

std::size_t AnnouncedMapBytes() noexcept { return Writer().Announced(); }

void WaitForMapBytesAhead() { Writer().WaitUntilServed(); }

bool MapBytesAheadWritten() noexcept { return Writer().AllServed(); }

TMapBytesAheadWait::TMapBytesAheadWait(IMapBytesAheadWaiter& waiter) { Writer().AddWait(*this, waiter); }

TMapBytesAheadWait::~TMapBytesAheadWait() { Writer().RemoveWait(*this); }

TMapBytesAheadHold::TMapBytesAheadHold() { Writer().Hold(1); }

TMapBytesAheadHold::~TMapBytesAheadHold() { Writer().Hold(-1); }

}  // namespace lumira
