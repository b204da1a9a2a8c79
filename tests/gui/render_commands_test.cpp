// The render commands in a real window on the demo template: the R key as
// the platform delivers it (to the window, then the focused 3D view and up
// its parents) and the render button each ask every cabinet's maps once,
// compute them once and announce the summed maps once, and leave the
// selection's summary in the status bar.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "document/project_document.h"
#include "support_qt/demo_window_fixture.h"
#include "support_qt/paint_counter.h"
#include "viewport/viewport3d.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/result_views/render_button.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/window/main_project.h"
#include "model/acoustic_project.h"
#include "model/cabinet.h"
#include "viewport_tools/selection.h"
#include "platform/logger.h"
#include "platform/thread_component.h"
#include "results/render_button.h"

namespace lumira {
namespace {

using test::DemoWindowTest;

class RenderCommandsTest : public DemoWindowTest {
protected:
  void SetUp() override {
    DemoWindowTest::SetUp();
    ASSERT_TRUE(form->ProjectFiles().Commands().OpenFile(form->Folders().TemplatesPath() / "Demo Hall.L3DPrj"));
    TAcousticProject& project = form->AcousticProject();
    project.TestHooks.AfterMapRun = [this](TCabinet& cabinet) {
      const std::lock_guard lock(mutex_);
      ++runs_[&cabinet];
    };
    heard_ = form->Document().Subscribe([this](const TChange& change) {
      if (change.Kind == TChangeKind::MapsReceived) ++announcements_;
    });
  }
  void TearDown() override {
    form->AcousticProject().TestHooks.AfterMapRun = nullptr;
    DemoWindowTest::TearDown();
  }

  // Runs one command to its painted maps, and on until nothing more is
  // queued or running: a late second render or announcement is counted.
  // Returns the number of map-thread requests made.
  int Run(const std::function<void()>& command) {
    {
      const std::lock_guard lock(mutex_);
      runs_.clear();
    }
    announcements_ = 0;
    const LogCapture log;
    command();
    TRenderButton& button = form->ResultsView().RenderB();
    // The button may still show the last command's calculated maps: its
    // own have come once they are announced.
    EXPECT_TRUE(test::PumpUntil(
        [&] { return announcements_ > 0 && button.ImageIndex() == kCalculatedImage && CalculationQuiet(); }, 60000));
    QTest::qWait(200);
    EXPECT_TRUE(test::PumpUntil([&] { return CalculationQuiet(); }, 60000));
    const std::vector<std::string> lines = log.Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("Cabinet.ExecuteMapThread") != std::string::npos;
    }));
  }

  // R as the platform delivers it: to the focus window, or with none (the
  // window system's focus went back to the screen when a dialog closed) to
  // the window under the pointer, here the main window.
  void PressR() {
    QWindow* target = QGuiApplication::focusWindow();
    if (target == nullptr) target = form->windowHandle();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QCoreApplication::postEvent(target, new QKeyEvent(type, Qt::Key_R, Qt::NoModifier, "r"));
    }
  }

  std::mutex mutex_;
  std::map<const TCabinet*, int> runs_;
  int announcements_ = 0;
  TSubscription heard_;
};

TEST_F(RenderCommandsTest, EachCommandComputesEveryMapOnceAndAnnouncesOnce) {
  // A cabinet selected: its summary stands in the status bar after each
  // render's progress texts.
  form->Selection().UnSelectAllObjects();
  form->Selection().Append(*form->AcousticProject().Cabinets[0]);
  const QLabel& status = *form->findChild<QLabel*>("StatusLabel");
  ASSERT_EQ(status.text().toStdString(), "1 Objects Selected, 1 Cabinets");
  form->Viewport3D1().setFocus();
  // As the platform queues them: the release waits in the queue while the
  // press is handled (and the render's own message pumps may deliver it).
  const auto pressR = [&] { PressR(); };
  const std::pair<std::string, std::function<void()>> commands[] = {
      {"R", pressR},
      {"render button", [&] { form->ResultsView().RenderB().click(); }},
      {"R again", pressR},
  };
  const auto cabinets = form->AcousticProject().AllCabinets();
  ASSERT_EQ(cabinets.size(), 2u);
  for (const auto& [name, command] : commands) {
    const int requests = Run(command);
    EXPECT_EQ(requests, static_cast<int>(cabinets.size())) << name;
    const std::lock_guard lock(mutex_);
    for (const TCabinet* cabinet : cabinets) EXPECT_EQ(runs_[cabinet], 1) << name;
    EXPECT_EQ(announcements_, 1) << name;
    EXPECT_EQ(status.text().toStdString(), "1 Objects Selected, 1 Cabinets") << name;
  }
}

// A modal dialog (File > Open's) takes the activation; once it closes
// without a window manager to hand it back, the window is inactive, and R
// still renders, once.
TEST_F(RenderCommandsTest, RAfterAModalDialogClosedRendersOnce) {
  form->Viewport3D1().setFocus();
  QFileDialog dialog(nullptr, QStringLiteral("Open"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  test::WithModal<QFileDialog>([&] { dialog.exec(); },
                               [](QFileDialog& shown) {
                                 EXPECT_TRUE(test::PumpUntil([&] { return shown.isActiveWindow(); }));
                                 shown.reject();
                               });
  EXPECT_EQ(Run([&] { PressR(); }), 2);
  EXPECT_EQ(announcements_, 1);
}

// A paint at once composes the whole window, the 3D view's picture too,
// while the interface thread waits: the render command and a resolution
// item leave their looks (the button, the progress bar) to the next frame.
TEST_F(RenderCommandsTest, TheRenderAndResolutionCommandsPaintNothingWhileTheyRun) {
  test::TPaintCounter paints;
  const auto paintsDuring = [&](const std::function<void()>& command) {
    QTest::qWait(50);
    paints.Count = 0;
    qApp->installEventFilter(&paints);
    command();
    qApp->removeEventFilter(&paints);
    return paints.Count;
  };
  TRenderButton& button = form->ResultsView().RenderB();
  const auto rendered = [&] { return button.ImageIndex() == kCalculatedImage && CalculationQuiet(); };
  EXPECT_EQ(paintsDuring([&] { button.click(); }), 0) << "render button";
  ASSERT_TRUE(test::PumpUntil(rendered, 60000));
  EXPECT_EQ(paintsDuring([&] { form->Actions().Find("VeryLowItem")->trigger(); }), 0) << "resolution item";
  EXPECT_EQ(paintsDuring([&] { button.click(); }), 0) << "render at the new resolution";
  EXPECT_TRUE(test::PumpUntil(rendered, 60000));
}

}  // namespace
}  // namespace lumira
