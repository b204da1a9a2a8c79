#pragma once
// Starts another program in its own session, so it outlives this one.
// The caller may wait for its end.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lumira {

struct ProcessRequest {
  std::string program;                 // path, or a name looked up in PATH
  std::vector<std::string> arguments;  // not including the program itself
  std::string workDir;                 // empty: this process's folder
  bool wait = false;                   // return only after the program ends
  // While waiting, called every few milliseconds on the waiting thread
  // (the interface uses it to keep processing its pending calls).
  std::function<void()> whileWaiting;
};

struct ProcessStart {
  bool started = false;
  std::int32_t errorCode = 0;  // the system's error number when not started
};

class IProcessService {
public:
  virtual ~IProcessService() = default;
  virtual ProcessStart Start(const ProcessRequest& request) = 0;
};

// fork + setsid + exec; a detached program is re-parented so no zombie is
// left behind. Exec failures are reported back through a close-on-exec pipe.
class PosixProcessService final : public IProcessService {
public:
  ProcessStart Start(const ProcessRequest& request) override;
};

// Headless double: records requests and answers a scripted result.
class ScriptedProcessService final : public IProcessService {
public:
  ProcessStart result{true, 0};
  std::vector<ProcessRequest> requests;
  ProcessStart Start(const ProcessRequest& request) override {
    requests.push_back(request);
    return result;
  }
};

// Splits a command-line parameter text into arguments: blanks separate
// them, double quotes group blanks into one argument and are dropped.
std::vector<std::string> SplitCommandLine(const std::string& params);

}  // namespace lumira
