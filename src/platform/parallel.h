#pragma once
// Parallel loop over an index range on the shared thread pool.
// Every iteration must write only its own elements, so the result is the
// same whether the loop runs in parallel or serially.

#include <functional>

namespace lumira {

// Calls body(i) for every i in [first, last] (both inclusive, like the
// loops it replaces). Runs serially when `parallel` is false or the range
// is tiny.
void ParallelFor(int first, int last, const std::function<void(int)>& body,
                 bool parallel = true);

// How many threads a parallel loop runs on at most (the processors the
// process may use).
int ParallelThreadCount();

// Process-wide switch that forces every ParallelFor to run serially
// (useful when debugging and for comparing results).
void SetParallelLoopsEnabled(bool enabled);
bool ParallelLoopsEnabled();

}  // namespace lumira
