#include "platform/call_inbox.h"

#include <memory>
#include <utility>

namespace lumira {

// Memory order: the compare-exchange that links a node releases its call and
// the exchange that unlinks the stack acquires it. Both are sequentially
// consistent because the Qt queue's wake-up protocol (store a flag, then
// look here; push here, then exchange the flag) needs one order across the
// two atomics, or each side could miss the other.
//
// No ABA problem: nodes never leave the stack one at a time, only all
// together through one exchange, so a push's compare-exchange only checks
// that the head is still the node its `next` points to; if that address was
// freed and reused meanwhile, `next` names the new head, which is right.

namespace {
// Frees what is left of a chain of unlinked nodes, also when a take throws.
template <class TNode>
struct TChain {
  TNode* first = nullptr;
  TChain() = default;
  TChain(const TChain&) = delete;
  TChain& operator=(const TChain&) = delete;
  ~TChain() {
    while (first != nullptr) std::unique_ptr<TNode> node(std::exchange(first, first->next));
  }
};
}  // namespace

TCallInbox::~TCallInbox() {
  TakeAll([](TCall&&) {});
}

void TCallInbox::Push(TCall call) {
  auto node = std::make_unique<TNode>(TNode{std::move(call), nullptr});
  node->next = head_.load(std::memory_order_relaxed);
  while (!head_.compare_exchange_weak(node->next, node.get(), std::memory_order_seq_cst,
                                      std::memory_order_relaxed)) {
  }
  node.release();  // the stack owns it now
}

void TCallInbox::TakeAll(const std::function<void(TCall&&)>& take) {
  // The stack holds the newest first: reverse it into queue order.
  TChain<TNode> oldest;
  for (TNode* node = head_.exchange(nullptr, std::memory_order_seq_cst); node != nullptr;) {
    TNode* const next = node->next;
    node->next = oldest.first;
    oldest.first = node;
    node = next;
  }
  while (oldest.first != nullptr) {
    const std::unique_ptr<TNode> node(std::exchange(oldest.first, oldest.first->next));
    take(std::move(node->call));
  }
}

}  // namespace lumira
