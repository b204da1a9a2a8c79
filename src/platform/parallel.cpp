#include "platform/parallel.h"

#include <atomic>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

namespace lumira {
namespace {
std::atomic<bool> g_parallelEnabled{true};
}

void ParallelFor(int first, int last, const std::function<void(int)>& body, bool parallel) {
  if (last < first) return;
  if (!parallel || !g_parallelEnabled.load(std::memory_order_relaxed) || last == first) {
    for (int i = first; i <= last; ++i) body(i);
    return;
  }
  tbb::parallel_for(tbb::blocked_range<int>(first, last + 1), [&](const tbb::blocked_range<int>& r) {
    for (int i = r.begin(); i != r.end(); ++i) body(i);
  });
}

void SetParallelLoopsEnabled(bool enabled) { g_parallelEnabled.store(enabled); }

bool ParallelLoopsEnabled() { return g_parallelEnabled.load(); }

}  // namespace lumira
