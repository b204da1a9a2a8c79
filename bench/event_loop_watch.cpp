/*
 * A 5 ms timer ticking on the event loop records the longest gap between ticks, so a blocked loop
 * shows as one long gap. Settle and WaitUntil run the loop for a time or until a condition; the
 * status functions read /proc/self.
 */
#include "event_loop_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

#include <algorithm>
#include <fstream>

#include "support_qt/qt_test_environment.h"

namespace lumira::bench {

TSilenceWatch::TSilenceWatch() {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(5);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void TSilenceWatch::Start() {
  last_ = Clock::now();
  longest_ = {};
  timer_.start();
}

double TSilenceWatch::Stop() {
  // A last tick counts the gap since the previous tick, which a loop still blocked up to Stop
  // would otherwise hide.
  Tick();
  timer_.stop();
  return Seconds(longest_);
}

void TSilenceWatch::Tick() {
  const Clock::time_point now = Clock::now();
  longest_ = std::max(longest_, now - last_);
  last_ = now;
}

void Settle(int ms) {
  test::PumpUntil([] { return false; }, ms);
  QCoreApplication::sendPostedEvents();
  // Objects given to deleteLater are deleted here, their events asked for by type.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

bool WaitUntil(const std::function<bool()>& done, double seconds) {
  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  QEventLoop loop;
  QTimer ask;
  QObject::connect(&ask, &QTimer::timeout, [&] {
    // The deadline is only seen on a tick, so a wait can overrun by up to 20 ms.
    if (done() || Clock::now() >= deadline) loop.quit();
  });
  ask.start(20);
  // The loop is skipped when done already holds; done is asked again so a deadline exit returns
  // its final value.
  if (!done()) loop.exec();
  return done();
}

double StatusFigure(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    // Lines read "VmHWM: 51200 kB", so the key with its colon is one word and the number follows;
    // 51200 gives 50 via StatusMB.
    if (word != key + ":") continue;
    double figure = -1;
    status >> figure;
    return figure;
  }
  return -1;
}

double StatusMB(const std::string& key) { return StatusFigure(key) / 1024; }

// Writing 5 to clear_refs resets VmHWM to the current resident size.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace lumira::bench
