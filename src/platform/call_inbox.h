#pragma once
// The producers' side of the interface queue: any thread pushes a call
// without a lock, so a worker preempted while queueing never holds up the
// interface thread; the consumer takes everything pushed so far at once.

#include <atomic>
#include <functional>

namespace lumira {

class TCallInbox {
public:
  struct TCall {
    std::function<void()> call;
    const void* owner = nullptr;
  };

  TCallInbox() = default;
  ~TCallInbox();
  TCallInbox(const TCallInbox&) = delete;
  TCallInbox& operator=(const TCallInbox&) = delete;

  // Thread-safe and lock-free.
  void Push(TCall call);
  // Hands every call pushed so far to `take`, oldest first. Thread-safe, but
  // callers that need one order between takes must serialise them.
  void TakeAll(const std::function<void(TCall&&)>& take);

private:
  // Owned by the stack from Push until TakeAll unlinks it.
  struct TNode {
    TCall call;
    TNode* next = nullptr;
  };
  std::atomic<TNode*> head_{nullptr};
};

}  // namespace lumira
