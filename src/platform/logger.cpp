/*
 * Keeps the logger's sink, enabled flag and lock as function-local statics, created on first use.
 * Log tests the flag, builds the stamped line outside the lock, then hands it under the lock to
 * the sink, or to standard error when no sink is set. LogCapture swaps in a collecting sink and
 * turns logging on until it is destroyed, then puts both back.
 */
#include "platform/logger.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace lumira {
namespace {

std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

Logger::Sink& CurrentSink() {
  static Logger::Sink sink;
  return sink;
}

std::atomic<bool>& EnabledFlag() {
  // Read once, on first use: the variable only has to exist, and any value enables logging.
  static std::atomic<bool> enabled{std::getenv("LUMIRA_DEBUG_LOG") != nullptr};
  return enabled;
}

std::string TimeStamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  // The milliseconds within the current second, so 45 ms past gives a stamp such as 12:03:07.045.
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d ", tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(ms));
  return buf;
}

}  // namespace

void Logger::Log(std::string_view text) {
  if (!Enabled()) return;
  std::string line = TimeStamp();
  line.append(text);
  std::lock_guard lock(SinkMutex());
  // The sink runs while the lock is held, so a sink must not log itself.
  if (CurrentSink()) {
    CurrentSink()(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

Logger::Sink Logger::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Logger::SetEnabled(bool enabled) { EnabledFlag().store(enabled); }

bool Logger::Enabled() { return EnabledFlag().load(); }

struct LogCapture::State {
  mutable std::mutex mutex;
  std::vector<std::string> lines;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()), wasEnabled_(Logger::Enabled()) {
  auto state = state_;
  // The lambda captures the shared state rather than this, so it never points into a destroyed
  // capture.
  previous_ = Logger::SetSink([state](std::string_view line) {
    std::lock_guard lock(state->mutex);
    state->lines.emplace_back(line);
  });
  Logger::SetEnabled(true);
}

LogCapture::~LogCapture() {
  Logger::SetSink(std::move(previous_));
  Logger::SetEnabled(wasEnabled_);
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(state_->mutex);
  return state_->lines;
}

bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard lock(state_->mutex);
  for (const auto& l : state_->lines) {
    if (l.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace lumira
