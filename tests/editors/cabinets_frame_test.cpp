// A single cabinet's row on real widgets, offscreen: typed values commit
// when the field is left and move the cabinet's mesh, Up steps at once,
// the lock shows, and the row's presses open the window's menus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <memory>

#include "editors/cabinet/cabinet_row_layout.h"
#include "editors/cabinet/cabinets_frame.h"
#include "editors/kit/state_mirror.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/widget_input.h"
#include "sources/cabinet_world.h"

namespace lumira {
namespace {

// setenv's last argument 1 overwrites any value already set, so Qt always starts on the offscreen
// platform.
[[maybe_unused]] const bool kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;

class CabinetsFrameTest : public ::testing::Test, public TCabinetWorld {
protected:
  CabinetsFrameTest() {
    // The row is built when makeRow runs for a cabinet. It is set before Make(), which the tests
    // rely on to leave row and presenter pointing at the new cabinet's frame. The cabinet and the
    // presenter are linked both ways.
    cabinetList.makeRow = [this](TCabinet& cabinet) {
      presenter = std::make_shared<TCabinetRowPresenter>(context, menus);
      cabinet.GraphicalInterface = presenter.get();
      presenter->SetAsignedCabinet(&cabinet);
      // The row is given window as its parent, so the window deletes it, and row stays a plain
      // pointer.
      row = new TCabinetsFr(presenter, &window);
    };
    cabinet = Make();
    test::ShowActive(window);
  }
  // The presenter member is destroyed before the base classes, so the cabinet's link to it is
  // cleared here first.
  ~CabinetsFrameTest() override { cabinet->GraphicalInterface = nullptr; }

  QLineEdit* Edit(const char* name) { return row->findChild<QLineEdit*>(name); }
  void TypeAndLeave(const char* name, const QString& text) {
    QLineEdit* edit = Edit(name);
    test::TypeOver(*edit, text);
    // A typed value commits only when focus leaves the field. The focus therefore moves to another
    // field, YCabBox when X is edited and XCabBox otherwise, and the loop waits, with a limit of
    // 2000, until the edit has lost focus.
    Edit(name == QString("XCabBox") ? "YCabBox" : "XCabBox")->setFocus();
    test::PumpUntil([&] { return !edit->hasFocus(); }, 2000);
  }

  std::shared_ptr<TCabinetRowPresenter> presenter;
  QWidget window;
  TCabinetsFr* row = nullptr;
  TCabinet* cabinet = nullptr;
};

TEST_F(CabinetsFrameTest, TypedValuesCommitWhenLeftAndMoveTheMesh) {
  EXPECT_EQ(Edit("XCabBox")->text(), "0.000");
  EXPECT_EQ(Edit("ModelCabEdit")->text(), "Alpha");
  // 2500 lies above the position range, so it is clamped to 2000 and shown with three decimals.
  // Both the cabinet and its mesh move to it.
  TypeAndLeave("XCabBox", "2500");
  EXPECT_EQ(Edit("XCabBox")->text(), "2000.000");
  EXPECT_FLOAT_EQ(cabinet->Position().X, 2000);
  EXPECT_FLOAT_EQ(cabinet->GraphicalObject->Position().X, 2000);
  // 190 folds to -170 in the field, while the mesh's Y rotation reads 170, with the opposite sign.
  TypeAndLeave("RotYCabBox", "190");
  EXPECT_EQ(Edit("RotYCabBox")->text(), "-170.00");
  EXPECT_FLOAT_EQ(cabinet->GraphicalObject->RotationAngle().Y, 170);
}

TEST_F(CabinetsFrameTest, TheCommaTypedBecomesTheMarkAndUpSteps) {
  // A step of 0.5 makes Up take 1.5 to 2.0, which shows as 2.000 and reaches the cabinet without
  // the field being left.
  host.posSteps = 0.5f;
  QLineEdit* x = Edit("XCabBox");
  test::TypeOver(*x, "1,5");
  EXPECT_EQ(x->text(), "1.5");
  QTest::keyClick(x, Qt::Key_Up);
  EXPECT_EQ(x->text(), "2.000");
  EXPECT_FLOAT_EQ(cabinet->Position().X, 2);
}

TEST_F(CabinetsFrameTest, ALockedCabinetsRowIsDisabledUnderARedLayer) {
  auto* lock = row->findChild<QToolButton*>("LockButton");
  EXPECT_EQ(lock->property(kImageProperty).toInt(), 74);
  cabinet->SetIsLocked(true);
  // UpdateLockUnlock must be called after SetIsLocked for the row to show the new lock state.
  presenter->UpdateLockUnlock();
  EXPECT_EQ(lock->property(kImageProperty).toInt(), 73);
  EXPECT_EQ(lock->property(kHintProperty).toString(), "Cabinet Locked - Press to Unlock");
  EXPECT_TRUE(lock->toolTip().isEmpty());
  EXPECT_FALSE(row->findChild<QWidget*>("BackgroundRect")->isEnabled());
  EXPECT_TRUE(row->findChild<QWidget*>("Rectangle1")->isVisible());
  // A right press still opens the cabinet menu.
  QTest::mousePress(Edit("XCabBox"), Qt::RightButton);
  EXPECT_EQ(menus.calls, std::vector<std::string>{"cabinet menu"});
}

// Alpha has no directivity choice: its box hides, and the preset and
// process boxes stay in their own columns, under the header's captions.
TEST_F(CabinetsFrameTest, AHiddenControlKeepsItsColumn) {
  auto* directivity = row->findChild<QWidget*>("DirectivityCB");
  ASSERT_FALSE(directivity->isVisible());
  // Columns run left to right from the margin. Each starts at the previous x plus its width and
  // the spacing, whether or not its control is visible.
  int x = kCabinetRowMargin;
  for (const TCabinetColumn& column : kCabinetColumns) {
    EXPECT_EQ(row->findChild<QWidget*>(column.Control)->x(), x) << column.Control;
    x += column.Width + kCabinetRowSpacing;
  }
}

TEST_F(CabinetsFrameTest, TheRowsPressesOpenTheWindowsMenus) {
  QTest::mousePress(Edit("XCabBox"), Qt::RightButton);
  EXPECT_EQ(row->findChild<QWidget*>("BackgroundRect")->palette().color(QPalette::Window), QColor(0x87, 0x94, 0x9F));
  QTest::mousePress(Edit("ModelCabEdit"), Qt::LeftButton, Qt::ShiftModifier);  // not a plain press
  QTest::mousePress(Edit("ModelCabEdit"), Qt::LeftButton);
  QTest::mousePress(row->findChild<QWidget*>("LayerNameLabel"), Qt::LeftButton);
  // The shift-press adds no call, so the three calls come from the right press, the plain press on
  // the model and the press on the layer label. Each of them is tagged with this cabinet.
  EXPECT_EQ(menus.calls, (std::vector<std::string>{"cabinet menu", "models", "change layer"}));
  EXPECT_EQ(menus.tag, TObjectRef(cabinet));
}

}  // namespace
}  // namespace lumira
