#pragma once
// The event loop in the GUI tests. The QApplication lives for the whole
// test program: the main of every program made with lumira_gui_test makes
// it around the tests.

#include <QTimer>
#include <QWidget>
#include <functional>

namespace lumira::test {

// Processes events until `done` holds or `timeoutMs` passed; returns done().
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Shows `window` and has the window system make it active, so that the
// focus moves between its fields; false when it is not active within
// `timeoutMs`.
bool ShowActive(QWidget& window, int timeoutMs = 2000);

// Calls `action` with the active modal widget once one shows (polled from
// the event loop), so that a test can answer a dialog it is about to open.
// A wait whose modal never showed ends with its test: it acts on no window
// of a later test.
void WhenModalShows(std::function<void(QWidget&)> action);

// Ends every running event loop (exit code 99) once `timeoutMs` passed, so
// that a test whose program never ends fails in place of hanging. It is
// stopped when it goes out of scope: a deadline left running would end the
// modal windows of whichever later test is running when it fires.
class LoopDeadline {
public:
  explicit LoopDeadline(int timeoutMs);

private:
  QTimer timer_;
};

}  // namespace lumira::test
