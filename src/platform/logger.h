#pragma once
// Debug logger: time-stamped trace lines (banners, thread traces).
// Nothing in the program depends on what is written; tests can capture it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumira {

class Logger {
public:
  using Sink = std::function<void(std::string_view line)>;

  // Writes one line, prefixed with a time stamp, to the current sink.
  static void Log(std::string_view text);

  // Replaces the sink (nullptr restores the default: standard error).
  // Returns the previous sink so callers can put it back.
  static Sink SetSink(Sink sink);

  // Lines are discarded while disabled (the default sink is quiet unless
  // LUMIRA_DEBUG_LOG is set in the environment).
  static void SetEnabled(bool enabled);
  static bool Enabled();
};

// Captures every logged line while alive; restores the previous sink after.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const;
  bool Contains(std::string_view fragment) const;

private:
  struct State;
  std::shared_ptr<State> state_;
  Logger::Sink previous_;
  bool wasEnabled_;
};

}  // namespace lumira
