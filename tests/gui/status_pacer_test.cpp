// The status text and the progress bar at a pace: a run of changes is
// painted a few times, not once per change; the values read back at once,
// by the bar's own rules; a text shown at once is not overwritten by one
// that was waiting.

#include "mainwindow/window/status_pacer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>
#include <QWindow>

#include "support_qt/paint_counter.h"
#include "support_qt/qt_test_environment.h"

namespace lumira {
namespace {

class StatusPacer : public ::testing::Test {
protected:
  StatusPacer() {
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(&label);
    layout->addWidget(&bar);
  }

  QWidget window;
  QLabel& label = *new QLabel(&window);  // the window's, as in the status bar
  QProgressBar& bar = *new QProgressBar(&window);
  TStatusPacer pacer{label, bar};
};

TEST_F(StatusPacer, ARunOfChangesIsPaintedAtThePaceNotPerChange) {
  window.show();
  ASSERT_TRUE(test::PumpUntil([&] { return window.windowHandle()->isExposed(); }));
  test::PumpUntil([] { return false; }, 50);  // its first paint
  test::TPaintCounter barPaints, labelPaints;
  barPaints.Watch(bar);
  labelPaints.Watch(label);
  constexpr int kChanges = 60;
  QElapsedTimer elapsed;
  elapsed.start();
  for (int i = 1; i <= kChanges; ++i) {
    pacer.SetMax(kChanges);
    pacer.SetValue(i);
    pacer.SetText(QString("Processed Cabinet : %1").arg(i));
    EXPECT_EQ(pacer.Value(), i);  // read back at once
    QCoreApplication::processEvents();
  }
  const qint64 ran = elapsed.elapsed();
  ASSERT_TRUE(test::PumpUntil([&] { return label.text() == "Processed Cabinet : 60" && bar.value() == kChanges; }));
  EXPECT_EQ(bar.maximum(), kChanges);
  // One show per pace at most (a timer may fire a little early), and the last.
  const int shows = static_cast<int>(ran / (TStatusPacer::kPaceMs / 2)) + 2;
  EXPECT_LE(barPaints.Count, shows) << ran << " ms";
  EXPECT_LE(labelPaints.Count, shows) << ran << " ms";
}

TEST_F(StatusPacer, ATextShownAtOnceReplacesTheOneWaiting) {
  pacer.SetText("SPL to Color...");
  pacer.SetTextAtOnce("4 Objects Selected");
  EXPECT_EQ(label.text(), "4 Objects Selected");
  test::PumpUntil([] { return false; }, 3 * TStatusPacer::kPaceMs);
  EXPECT_EQ(label.text(), "4 Objects Selected");
}

// The bar's maximum and value read back as the bar itself would give them.
TEST_F(StatusPacer, ValuesReadBackByTheBarsOwnRules) {
  QProgressBar reference;  // as the pacer's bar, 0 to 100 and empty
  struct TStep {
    const char* What;
    bool Max;
    int Value;
  };
  const TStep steps[] = {{"a value in range", false, 40},  {"above the maximum", false, 101},
                         {"below zero", false, -2},        {"a smaller maximum", true, 10},
                         {"a value again", false, 7},      {"the maximum itself", false, 10},
                         {"a larger maximum", true, 96},   {"a maximum under the value", true, 5}};
  for (const TStep& step : steps) {
    if (step.Max) {
      reference.setMaximum(step.Value);
      pacer.SetMax(step.Value);
    } else {
      reference.setValue(step.Value);
      pacer.SetValue(step.Value);
    }
    EXPECT_EQ(pacer.Max(), reference.maximum()) << step.What;
    EXPECT_EQ(pacer.Value(), reference.value()) << step.What;
  }
  ASSERT_TRUE(test::PumpUntil([&] { return bar.maximum() == reference.maximum(); }));
  EXPECT_EQ(bar.value(), reference.value());
}

}  // namespace
}  // namespace lumira
