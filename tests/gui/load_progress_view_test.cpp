// The window during a long load: the count reaches the window's progress
// bar, and the window's waiting paints are made, but for the part held
// still, which is painted once the load ends; at the end the bar shows
// what it showed before.
#include "mainwindow/window/load_progress_view.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "mainwindow/window/main_status_bar.h"
#include "support_qt/paint_counter.h"
#include "support_qt/qt_test_environment.h"

namespace lumira {
namespace {

TEST(WindowLoadProgress, ShowsTheCountAndPaintsTheWindowButThePartHeldStill) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  QLabel& label = *new QLabel("Opening", &window);
  QWidget& still = *new QWidget(&window);
  auto* rows = new QVBoxLayout(&still);
  QLabel& row = *new QLabel("A row", &still);
  rows->addWidget(&row);
  QProgressBar& bar = *new QProgressBar(&window);
  layout->addWidget(&label);
  layout->addWidget(&still);
  layout->addWidget(&bar);
  TStatusPacer pacer(label, bar);
  TProgressBarControl control(bar, pacer);
  control.SetMax(7);
  control.SetValue(3);
  window.show();
  ASSERT_TRUE(test::PumpUntil([&] { return window.windowHandle()->isExposed() && bar.value() == 3; }));

  test::TPaintCounter paints, stillPaints;
  paints.Watch(label);
  stillPaints.Watch(still);
  label.update();  // paints waiting, as the load leaves them
  still.update();
  TWindowLoadProgress progress(control, &still);
  progress.ShowLoad(40, 200);
  EXPECT_EQ(control.Max(), 200);
  EXPECT_EQ(control.Value(), 40);
  EXPECT_GT(paints.Count, 0);
  row.setText("A row the load changed");
  progress.ShowLoad(50, 200);
  EXPECT_EQ(stillPaints.Count, 0);

  progress.EndLoad();
  EXPECT_EQ(control.Max(), 7);
  EXPECT_EQ(control.Value(), 3);
  EXPECT_TRUE(test::PumpUntil([&] { return stillPaints.Count > 0; }));
}

}  // namespace
}  // namespace lumira
