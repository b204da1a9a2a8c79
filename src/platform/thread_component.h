#pragma once
// Worker-thread component for the calculation threads: a worker that calls
// the run handler over and over until it is stopped.
//
//  - Start creates the worker when there is none or when the previous one
//    was stopped in terminate mode (that one is released first, which waits
//    until its run handler has returned); a worker stopped in suspend mode
//    resumes; a worker that is not stopped is left alone. The worker is
//    made, and a waiting one woken, by a starter thread shared by every
//    component: a Start costs its caller neither (a render starts many).
//    A stop before the starter made the worker withdraws it: no handler,
//    not even the stopped handler, runs for that Start.
//  - The worker calls the run handler with the component as sender and, when
//    it returns and no stop was requested, calls it again at once.
//  - Stop marks the worker stopped and returns at once. In terminate mode
//    the worker ends after the run in progress, without the stopped handler.
//    In suspend mode it calls the stopped handler and waits for Start.
//  - In suspend mode every Start asks for a run that begins after it: a
//    Start from another thread during a run makes a stop that the run then
//    asks of its own worker void, so the handler is called once more (a
//    stop from another thread after that Start still counts). Otherwise a
//    run finishing with the inputs it read before a change would suspend
//    the worker, and the request that came with the change would be lost.
//  - Stopped is true as soon as a stop is requested, while the worker waits
//    and when there is no worker; it does not wait for a run in progress.
//
// Owners that must be sure no handler is running (before they change what
// the handler reads) use StopAndWait or Terminate. Destruction always joins
// the worker, so no worker outlives the component (released from its own
// run handler, the worker calls nothing more and ends as that returns). Start, StopAndWait,
// Terminate and the setters are for the owning thread; Stop and Stopped may
// be called from any thread, the run handler included. A run handler that
// throws is logged and the worker is stopped as by Stop. Since Start may
// wait for a run in progress (terminate mode), and StopAndWait and
// destruction always do, a handler must never wait for the thread that
// owns the component (hand results over with UiQueue() instead).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace lumira {

class TThreadWorkerState;
class TWorkerPool;

enum class TThreadStopMode : std::uint8_t { smTerminate = 0, smSuspend = 1 };

enum class TThreadPriority : std::uint8_t {
  tpIdle = 0,
  tpLowest = 1,
  tpLower = 2,
  tpNormal = 3,
  tpHigher = 4,
  tpHighest = 5,
  tpTimeCritical = 6,
};

class TThreadComponent {
public:
  using THandler = std::function<void(TThreadComponent& sender)>;

  explicit TThreadComponent(std::string name = "ThreadComponent");
  ~TThreadComponent();
  TThreadComponent(const TThreadComponent&) = delete;
  TThreadComponent& operator=(const TThreadComponent&) = delete;

  void Start();
  void Stop();
  bool Stopped() const;

  // Stops and waits until the worker is quiet: in suspend mode until the
  // run in progress and the stopped handler have returned and the worker
  // waits; in terminate mode until the worker has ended. Called from the
  // worker itself it only stops (a thread cannot wait for itself).
  void StopAndWait();
  // Ends the worker for good, without the stopped handler, and joins it;
  // a later Start creates a new one. From the worker itself: the worker
  // ends once the current handler returns.
  void Terminate();

  // True while a worker thread exists or is being made (running, waiting,
  // or ended in terminate mode and not yet released).
  bool HasWorker() const;
  // True on this component's worker thread.
  bool InWorkerThread() const;
  // The worker thread's id; a default id while there is none.
  std::thread::id WorkerId() const;

  // Kept for owners that read it: with or without looping the worker calls
  // the run handler again until it is stopped.
  bool Loop() const;
  void SetLoop(bool value);

  TThreadStopMode StopMode() const;
  void SetStopMode(TThreadStopMode value);

  // Applied when a worker starts. Below normal the worker lowers its own
  // scheduling priority (idle: SCHED_IDLE; lowest/lower: a higher nice
  // value), which an unprivileged process may always do; normal and above
  // keep the priority the worker inherits, since raising needs privileges.
  TThreadPriority Priority() const;
  void SetPriority(TThreadPriority value);

  // Component and thread name; the operating system shows the first 15
  // bytes.
  std::string Name() const;
  void SetName(std::string value);

  void SetOnRun(THandler handler);
  void SetOnStopped(THandler handler);

  // Runs the worker loop on a thread lent by `pool` instead of a thread of
  // its own (see TWorkerPool); set before the first Start. The pool's
  // threads have the pool's name and priority. A pooled component has a
  // worker while it waits for a thread and while one runs it; stopped in
  // suspend mode, it hands the thread back once its stopped handler has
  // returned, and StopAndWait waits for that.
  void SetPool(TWorkerPool* pool);

private:
  void StartPooled(TThreadWorkerState& s);

  // Shared with the worker so that it never touches the component itself
  // outside a handler call.
  std::shared_ptr<TThreadWorkerState> state_;
};

// Names the calling thread (the system keeps the first 15 bytes).
void NameCallingThread(const std::string& name);

// Lowers the calling thread's scheduling priority as a worker of that
// priority has it (normal and above: nothing).
void LowerCallingThreadPriority(TThreadPriority priority);

}  // namespace lumira
