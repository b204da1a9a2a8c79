/*
 * Builds the shared cabinet-map pool on first call (thread-safe static), sized by
 * ParallelThreadCount at lowest priority; later calls return that pool.
 */
#include "engine/map_thread_pool.h"

#include "platform/parallel.h"

namespace lumira {

TWorkerPool& MapThreadPool() {
  static TWorkerPool pool(ParallelThreadCount(), "CabinetMapThread", TThreadPriority::tpLowest);
  return pool;
}

}  // namespace lumira
