#pragma once
// The window benches' view of the event loop and the process: how long the
// loop went without handling events while a command ran, the events a
// command left handled as the application's loop would, and the memory
// and threads of the process.

#include <QTimer>

#include <chrono>
#include <functional>
#include <string>

namespace lumira::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The longest gap between the ticks of a timer of a few milliseconds while
// it watches: how long the window's event loop went without handling
// events (a paint, a click) at a time.
class TSilenceWatch {
public:
  TSilenceWatch();
  void Start();
  // The longest silence since Start, in seconds.
  double Stop();

private:
  void Tick();

  QTimer timer_;
  Clock::time_point last_;
  Clock::duration longest_{};
};

// The events left are handled for `ms` at least, as the application's
// loop would, the widgets let go of deleted with them.
void Settle(int ms = 200);

// Handles events as the application's loop does (waiting for them, not
// spinning) until `done` holds, asked every few tens of milliseconds, or
// `seconds` passed; returns done().
bool WaitUntil(const std::function<bool()>& done, double seconds);

// A figure of /proc/self/status ("VmHWM", "Threads"), or -1.
double StatusFigure(const std::string& key);
// A memory figure ("VmHWM", "VmRSS") in MB.
double StatusMB(const std::string& key);
// The peak resident memory starts again from what the process holds now.
void ResetPeakMemory();

}  // namespace lumira::bench
