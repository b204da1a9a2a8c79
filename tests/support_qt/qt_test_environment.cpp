#include "support_qt/qt_test_environment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

namespace lumira::test {
namespace {

class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

private:
  std::unique_ptr<QApplication> app_;
};

}  // namespace

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

bool ShowActive(QWidget& window, int timeoutMs) {
  window.show();
  window.activateWindow();
  return PumpUntil([&] { return window.isActiveWindow(); }, timeoutMs);
}

LoopDeadline::LoopDeadline(int timeoutMs) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [] { QApplication::exit(99); });
  timer_.start(timeoutMs);
}

namespace {

// The tests ended so far: a wait for a modal window belongs to the test
// that asked for it, whose variables its action may hold.
int testsEnded = 0;

class TTestEnds : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { ++testsEnded; }
};

struct TModalPoll {
  std::function<void(QWidget&)> Action;
  int Tries = 0;
  int Test = testsEnded;
};

// Gives up after about five seconds, or when its test has ended; the test
// then fails on its own.
void Poll(const std::shared_ptr<TModalPoll>& poll) {
  if (poll->Test != testsEnded) return;
  if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible()) {
    poll->Action(*modal);
    return;
  }
  if (++poll->Tries > 500) return;
  QTimer::singleShot(10, [poll] { Poll(poll); });
}

}  // namespace

void WhenModalShows(std::function<void(QWidget&)> action) {
  auto poll = std::make_shared<TModalPoll>();
  poll->Action = std::move(action);
  QTimer::singleShot(0, [poll] { Poll(poll); });
}

}  // namespace lumira::test

// The Qt test programs' main: GoogleTest's own, with the QApplication made
// around the tests. It is here rather than in a static initialiser so that
// the linker cannot leave the environment out of a program that calls none
// of the helpers above.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // gtest takes ownership of the environment.
  ::testing::AddGlobalTestEnvironment(new lumira::test::QtEnvironment);
  ::testing::UnitTest::GetInstance()->listeners().Append(new lumira::test::TTestEnds);
  return RUN_ALL_TESTS();
}
