#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include "platform/thread_component.h"

// GCC says it builds for ThreadSanitizer with __SANITIZE_THREAD__, Clang
// through __has_feature.
#if defined(__SANITIZE_THREAD__)
#define LUMIRA_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LUMIRA_THREAD_SANITIZER 1
#endif
#endif

namespace lumira {
namespace {
std::atomic<bool> g_parallelEnabled{true};

// The pool's threads do the calculation's work, so they take the
// calculation threads' low priority: at the same priority as the window's
// drawing threads they would hold every frame back during a render. The
// thread that calls the loop keeps its own.
void LowerPoolThread(std::thread::id caller) {
  thread_local bool lowered = false;
  if (lowered || std::this_thread::get_id() == caller) return;
  LowerCallingThreadPriority(TThreadPriority::tpLowest);
  lowered = true;
}
}  // namespace

void ParallelFor(int first, int last, const std::function<void(int)>& body, bool parallel) {
  if (last < first) return;
  if (!parallel || !g_parallelEnabled.load(std::memory_order_relaxed) || last == first) {
    for (int i = first; i <= last; ++i) body(i);
    return;
  }
  const std::thread::id caller = std::this_thread::get_id();
#if defined(LUMIRA_THREAD_SANITIZER)
  // The TBB runtime is not instrumented, so ThreadSanitizer cannot see its
  // joins. Under ThreadSanitizer the loop runs on plain threads it can see.
  const int count = last - first + 1;
  const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 8);
  const int chunk = (count + workers - 1) / workers;
  std::vector<std::jthread> threads;
  for (int begin = first; begin <= last; begin += chunk) {
    const int end = std::min(last, begin + chunk - 1);
    threads.emplace_back([&body, begin, end, caller] {
      LowerPoolThread(caller);
      for (int i = begin; i <= end; ++i) body(i);
    });
  }
#else
  tbb::parallel_for(tbb::blocked_range<int>(first, last + 1), [&](const tbb::blocked_range<int>& r) {
    LowerPoolThread(caller);
    for (int i = r.begin(); i != r.end(); ++i) body(i);
  });
#endif
}

int ParallelThreadCount() { return std::max(1, tbb::this_task_arena::max_concurrency()); }

void SetParallelLoopsEnabled(bool enabled) { g_parallelEnabled.store(enabled); }

bool ParallelLoopsEnabled() { return g_parallelEnabled.load(); }

}  // namespace lumira
