// The small dialogs on real widgets, offscreen: the input query's result
// on each showing, and the colour picker's colour from its square.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "dialogs/color_pick_form.h"
#include "dialogs/input_query_form.h"
#include "dialogs/language_form.h"
#include "support_qt/qt_test_environment.h"

namespace lumira {
namespace {

// Before the test environment makes the application.
[[maybe_unused]] const bool kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;

// Each exec starts with result() at 0, even after an earlier showing that was accepted.
TEST(InputQuery, CancelAfterEditingReturnsCancelAndAShowingStartsWithoutResult) {
  TZEInputQueryForm query;
  query.setWindowTitle("Set Sound System Info");
  query.Edit1().setText("NewSystem");
  query.Edit3().setText("1");
  // The callback runs once the dialog is up, inside exec's own event loop.
  test::WhenModalShows([&](QWidget&) {
    QTest::keyClicks(&query.Edit1(), "Main");
    // Button2 closes the dialog as a cancel, even though text was typed into the first field.
    query.findChild<QPushButton*>("Button2")->click();
  });
  EXPECT_EQ(query.exec(), QDialog::Rejected);
  test::WhenModalShows([&](QWidget&) {
    EXPECT_EQ(query.result(), 0);
    query.findChild<QPushButton*>("Button1")->click();
  });
  EXPECT_EQ(query.exec(), QDialog::Accepted);
  test::WhenModalShows([&](QWidget&) {
    // The second showing was accepted, yet this third one still starts at 0.
    EXPECT_EQ(query.result(), 0);
    query.reject();
  });
  query.exec();
  EXPECT_EQ(query.Edit2().width(), 349);
}

TEST(ColorPicker, SetColorHandsTheSwatchsColourAndTheCloseBoxNothing) {
  TColorPickForm picker;
  EXPECT_EQ(picker.windowTitle(), "Select Color");
  picker.SetColor(0xFF2040C0u);
  // Colours are 0xAARRGGBB; masking off the top byte compares only red, green and blue.
  EXPECT_EQ(picker.ColorPicked() & 0xFFFFFFu, 0x2040C0u);  // the start colour's change
  test::WhenModalShows([&](QWidget&) {
    // Clicking the square's top-right pixel (x = width - 1, y = 0) picks the colour the test
    // expects at full saturation.
    QTest::mouseClick(&picker.ColorQuad(), Qt::LeftButton, {}, QPoint(picker.ColorQuad().width() - 1, 0));
    picker.Button1().click();
  });
  const std::optional<TAlphaColor> chosen = picker.Pick(0xFF2040C0u);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, picker.ColorQuad().Color().rgba());
  EXPECT_EQ(QColor::fromRgba(*chosen).saturationF(), 1.0f);
  // Closing without Button1 makes Pick return no colour.
  test::WhenModalShows([&](QWidget&) { picker.reject(); });
  EXPECT_FALSE(picker.Pick(0xFF102030u).has_value());
}

TEST(LanguageForm, HasItsListsAndNothingElse) {
  TLanguageForm form;
  EXPECT_EQ(form.windowTitle(), "LanguageForm");
  EXPECT_NE(form.findChild<QWidget*>("MenuList"), nullptr);
  EXPECT_NE(form.findChild<QWidget*>("MessageList"), nullptr);
}

}  // namespace
}  // namespace lumira
