// A long open, the File > New after it and the window's close keep the
// window's events handled at the load's pace: a timer that ticks on every turn of the
// event loop ticks at least once in every longest pause of the load's
// progress. The pace runs on a clock that moves a step at every reading,
// so the figures count what the load did, not how fast the machine was.

#include <gtest/gtest.h>

#include <QAction>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_project.h"
#include "platform/clock.h"
#include "platform/headless_file_dialogs.h"
#include "projectio/load_progress.h"
#include "projectio/project_commands.h"
#include "projectio/stored_ranges.h"
#include "support_qt/demo_window_fixture.h"
#include "support_qt/repeated_objects.h"
#include "support_qt/screenshots.h"

namespace lumira {
namespace {

using namespace std::chrono_literals;

// Every reading is `step` later than the one before; a sleep moves it on.
class TSteppingClock final : public TClock {
public:
  explicit TSteppingClock(std::chrono::microseconds step) : step_(step.count()) {}
  void Sleep(std::int64_t ms) override { now_ += ms * 1000; }
  std::chrono::microseconds Now() const override { return std::chrono::microseconds(now_ += step_); }

private:
  const std::int64_t step_;
  mutable std::atomic<std::int64_t> now_{0};
};

// The turns of the event loop while `work` runs.
int EventTurnsDuring(const std::function<void()>& work) {
  int turns = 0;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&turns] { ++turns; });
  timer.start();
  work();
  timer.stop();
  return turns;
}

class LongLoadWindowTest : public test::DemoWindowTest {};

TEST_F(LongLoadWindowTest, HandlesTheWindowsEventsAtThePaceOfTheOpenTheNewAndTheClose) {
  rProjectFile record;
  ASSERT_TRUE(test::SavedTemplateRecord(*form, home_.Base().documents, record));
  constexpr int kEach = 150;
  test::AddCabinets(record, kEach);
  test::AddMics(record, kEach);
  test::AddLayers(record, kEach);
  const auto file = home_.Base().documents / "many.L3DPrj";
  ASSERT_TRUE(SaveProjectFile(file, record));
  TProjectCommands& commands = form->ProjectFiles().Commands();
  ASSERT_TRUE(commands.NewProject());

  // Each object built or freed reads the clock once at least: the pace's
  // longest pause passes within this many objects, and the window's events
  // are handled again.
  constexpr auto kStep = 10ms;
  const int64_t objects = ObjectsIn(record);
  const int64_t pauses = objects * kStep / TLoadProgress::kLongestPause;
  ASSERT_GE(pauses, 10);

  THeadlessFileDialogs fileDialogs;
  TScopedFileDialogs dialogs(fileDialogs);
  fileDialogs.ScriptOpen(std::vector<std::string>{file.string()});
  TSteppingClock clock(kStep);
  const TScopedClock scope(clock);
  const int opening = EventTurnsDuring([&] { form->Actions().Find("OpenProjectAction")->trigger(); });
  ASSERT_EQ(form->AcousticProject().NMics(), static_cast<int>(record.Measures.size()));
  EXPECT_GE(opening, pauses - 1);
  const int clearing = EventTurnsDuring([&] { commands.NewProject(); });
  EXPECT_EQ(form->AcousticProject().NMics(), 0);
  EXPECT_GE(clearing, pauses - 1);

  // The close frees the project while the window still stands, not
  // silently with the window.
  fileDialogs.ScriptOpen(std::vector<std::string>{file.string()});
  form->Actions().Find("OpenProjectAction")->trigger();
  ASSERT_EQ(form->AcousticProject().NMics(), static_cast<int>(record.Measures.size()));
  form->AcousticProject().SetIsProjectModified(false);
  bool closed = false;
  const int closing = EventTurnsDuring([&] {
    // A picture of the window with the clear's progress, for a person to look at.
    QTimer picture;
    auto* bar = form->findChild<QProgressBar*>("ProgressBar");
    QObject::connect(&picture, &QTimer::timeout, [&] {
      if (bar == nullptr || bar->value() <= bar->minimum()) return;
      picture.stop();
      // As the screen shows it: the window's middle is held still meanwhile.
      test::SaveImage(form->screen()->grabWindow(form->winId()).toImage(), "closing_progress.png");
    });
    if (test::ScreenshotsWanted()) picture.start(0);
    closed = form->close();
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(form->AcousticProject().NMics(), 0);
  EXPECT_GE(closing, pauses - 1);
}

}  // namespace
}  // namespace lumira
