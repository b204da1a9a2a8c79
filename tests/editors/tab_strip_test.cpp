// The strip of tabs on real widgets, offscreen: a thousand tabs give a
// button only for each tab in sight, side by side before the arrows; the
// arrows scroll, a press chooses a tab, and the keys and the wheel move
// the current tab as in a tab bar. (The program's binder tests set the
// offscreen platform.)

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "editors/kit/tab_strip.h"
#include "support_qt/qt_test_environment.h"

namespace lumira {
namespace {

class TabStripTest : public ::testing::Test {
protected:
  TabStripTest() {
    for (int i = 0; i < 1000; ++i) strip.Insert(i, QStringLiteral("Zone %1: No Name").arg(i + 1));
    strip.resize(500, strip.sizeHint().height());
    strip.show();
    QCoreApplication::processEvents();
  }

  int FirstInSight() { return strip.TabAt(strip.ButtonsInSight().front()->geometry().center()); }

  TTabStrip strip;
  QSignalSpy current{&strip, &TTabStrip::CurrentChanged};
};

TEST_F(TabStripTest, ButtonsOnlyForTheTabsInSightBeforeTheArrows) {
  const std::vector<const QWidget*> buttons = strip.ButtonsInSight();
  ASSERT_GE(buttons.size(), 2u);
  EXPECT_LT(buttons.size(), 10u);
  EXPECT_TRUE(strip.BackArrow().isVisible());
  EXPECT_FALSE(strip.BackArrow().isEnabled());
  EXPECT_TRUE(strip.ForwardArrow().isEnabled());
  int right = 0;
  for (const QWidget* button : buttons) {
    EXPECT_EQ(button->x(), right);
    EXPECT_GT(button->width(), 0);
    right += button->width();
  }
  EXPECT_LE(right, strip.BackArrow().x());
  EXPECT_EQ(strip.TabAt(buttons[1]->geometry().center()), 1);

  // The last tab made current ends the run in sight; the arrows stay.
  strip.SetCurrent(999);
  EXPECT_EQ(strip.TabAt(strip.ButtonsInSight().back()->geometry().center()), 999);
  EXPECT_TRUE(strip.BackArrow().isEnabled());
  EXPECT_FALSE(strip.ForwardArrow().isEnabled());

  // Without the tabs past the first three, they fit and no arrow shows.
  for (int i = 999; i >= 3; --i) strip.Remove(i);
  EXPECT_EQ(strip.ButtonsInSight().size(), 3u);
  EXPECT_FALSE(strip.BackArrow().isVisible());
  EXPECT_EQ(strip.Current(), 2);
}

TEST_F(TabStripTest, ArrowsScrollAPressChoosesKeysAndWheelMove) {
  QTest::mouseClick(const_cast<QToolButton*>(&strip.ForwardArrow()), Qt::LeftButton);
  QTest::mouseClick(const_cast<QToolButton*>(&strip.ForwardArrow()), Qt::LeftButton);
  EXPECT_EQ(FirstInSight(), 2);
  EXPECT_EQ(strip.Current(), 0);
  EXPECT_TRUE(strip.BackArrow().isEnabled());

  current.clear();
  QWidget* third = const_cast<QWidget*>(strip.ButtonsInSight().at(1));
  QTest::mousePress(third, Qt::LeftButton);
  EXPECT_EQ(strip.Current(), 3);
  ASSERT_EQ(current.count(), 1);
  EXPECT_EQ(current.at(0).at(0).toInt(), 3);

  strip.setFocus();
  QTest::keyClick(&strip, Qt::Key_Right);
  EXPECT_EQ(strip.Current(), 4);
  QTest::keyClick(&strip, Qt::Key_End);
  EXPECT_EQ(strip.Current(), 999);
  EXPECT_EQ(strip.TabAt(strip.ButtonsInSight().back()->geometry().center()), 999);
  strip.SetShown(998, false);
  QTest::keyClick(&strip, Qt::Key_Left);  // over the hidden tab
  EXPECT_EQ(strip.Current(), 997);

  const QPoint at = strip.rect().center();
  QWheelEvent up(at, strip.mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&strip, &up);
  EXPECT_EQ(strip.Current(), 996);
}

}  // namespace
}  // namespace lumira
