#pragma once
// A window bench runs each row in a process of its own: this program
// again, told its row in an environment variable, so that a row that
// passes its time limit is stopped and the others still run, and each
// row's memory is its own. Its standard output is read line by line, each
// line waited for until a deadline.

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include "event_loop_watch.h"

namespace lumira::bench {

// `seconds` from now.
Clock::time_point Deadline(double seconds);

class TRowProcess {
public:
  // Runs the test `test` ("OpenBench.Figures") of this program with
  // `variable`=`row` added to the environment.
  TRowProcess(const std::string& test, const std::string& variable, const std::string& row);
  // A process still running is killed.
  ~TRowProcess();
  TRowProcess(const TRowProcess&) = delete;
  TRowProcess& operator=(const TRowProcess&) = delete;

  // The next line of its output (without its end), waited for until
  // `deadline`; none when its output ended or the deadline passed (then
  // the process is killed and Late()).
  std::optional<std::string> NextLine(Clock::time_point deadline);
  bool Late() const { return late_; }

private:
  void Kill();

  pid_t pid_ = 0;
  int output_ = -1;
  bool running_ = false;
  bool late_ = false;
  std::string pending_;
};

// A window bench's one test (so that the window tests' main, which makes
// the application, runs it): in a process its table started, with
// `rowVariable` set, the row it names (false: a fault); else the table,
// which counts its faults.
void RunTableOrRow(const char* rowVariable, const std::function<bool(const std::string& row)>& runRow,
                   const std::function<int()>& runTable);

}  // namespace lumira::bench
