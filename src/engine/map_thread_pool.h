#pragma once
// The threads every cabinet's map thread runs on: one per processor the
// thread pool uses, at the calculation's lowest priority. A render starts
// every cabinet's map thread; were each a thread of its own, each would
// hold a processor only for a short turn among many, a thread asked to
// stop (by a pause, which the interface thread waits for) would first wait
// for its next turn, and a session would make and tear down a thread per
// cabinet. A cabinet waiting for one of these threads has looked at
// nothing yet: a pause closes the pool and stops and waits for the
// cabinets it runs only (TCalcPause). Each cabinet's map is still computed
// in parallel on the thread pool once few cabinets are left (TOpenMapRun).

#include "platform/worker_pool.h"

namespace lumira {

TWorkerPool& MapThreadPool();

}  // namespace lumira
