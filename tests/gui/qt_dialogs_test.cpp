/*
 * Tests the Qt message and input dialogs by acting as the user. Each test gives
 * test::WhenModalShows a handler that is passed the modal widget. The handler skips any widget of
 * the wrong kind, records what the dialog shows, and then clicks a button, closes the box, or
 * accepts or rejects it. The test then calls MessageDlg or InputQuery on a TQtDialogService and
 * compares the returned value with what the handler saw. The tests also cover floating windows
 * that stay on top, and calls made from a thread other than the GUI thread.
 */
#include "qtplatform/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <string>
#include <thread>

#include "support_qt/qt_test_environment.h"
#include "qtplatform/qt_floating_window.h"

namespace lumira {
namespace {

// What the user does with the message box.
enum class TUserAction { Click, Close };

// One row of the answer table: the button set the box offers, what the user does, the standard
// button to click (NoButton when the action is Close), and the result MessageDlg must return.
struct TAnswerCase {
  TMsgDlgButtons Buttons;
  TUserAction Action;
  QMessageBox::StandardButton Button;  // for Click
  TModalResult Expected;
};

// Builds the case name from the button set and the case index. kSets is indexed by the enum's
// integer value, so its order must follow TMsgDlgButtons. Several rows share a button set, so the
// index suffix keeps the names unique; for example, the fourth row becomes "YesNo_3".
std::string CaseName(const ::testing::TestParamInfo<TAnswerCase>& info) {
  static const char* const kSets[] = {"Ok", "YesNo", "YesNoCancel", "OkCancel"};
  return std::string(kSets[static_cast<int>(info.param.Buttons)]) + "_" + std::to_string(info.index);
}

class QtMessageDialog : public ::testing::TestWithParam<TAnswerCase> {};

TEST_P(QtMessageDialog, MapsTheAnswerToTheResultCode) {
  const TAnswerCase c = GetParam();
  bool shown = false;
  // `shown` proves that a QMessageBox really appeared. Without it, a result that happened to match
  // the expected one would pass without any dialog being shown.
  test::WhenModalShows([&](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    if (box == nullptr) return;
    shown = true;
    // If the box lacks the requested button, box->button gives null and nothing is clicked.
    if (c.Action == TUserAction::Close)
      box->close();
    else if (QAbstractButton* button = box->button(c.Button))
      button->click();
  });
  TFloatingWindows floating;
  TQtDialogService dialogs(floating);
  // No default button is given here, so these cases only check how the answer is mapped.
  const TModalResult result = dialogs.MessageDlg({TMsgDlgType::mtConfirmation, "Question?", c.Buttons});
  EXPECT_TRUE(shown);
  EXPECT_EQ(result, c.Expected);
}

// Closing the box counts as Cancel when the set has Cancel, and as No for mbYesNo, which has no
// Cancel button.
INSTANTIATE_TEST_SUITE_P(
    Answers, QtMessageDialog,
    ::testing::Values(
        TAnswerCase{TMsgDlgButtons::mbYesNoCancel, TUserAction::Click, QMessageBox::Yes, TModalResult::mrYes},
        TAnswerCase{TMsgDlgButtons::mbYesNoCancel, TUserAction::Click, QMessageBox::No, TModalResult::mrNo},
        TAnswerCase{TMsgDlgButtons::mbYesNoCancel, TUserAction::Click, QMessageBox::Cancel, TModalResult::mrCancel},
        TAnswerCase{TMsgDlgButtons::mbYesNo, TUserAction::Click, QMessageBox::Yes, TModalResult::mrYes},
        TAnswerCase{TMsgDlgButtons::mbYesNo, TUserAction::Click, QMessageBox::No, TModalResult::mrNo},
        TAnswerCase{TMsgDlgButtons::mbOK, TUserAction::Click, QMessageBox::Ok, TModalResult::mrOk},
        TAnswerCase{TMsgDlgButtons::mbOKCancel, TUserAction::Click, QMessageBox::Ok, TModalResult::mrOk},
        TAnswerCase{TMsgDlgButtons::mbOKCancel, TUserAction::Click, QMessageBox::Cancel, TModalResult::mrCancel},
        TAnswerCase{TMsgDlgButtons::mbOKCancel, TUserAction::Close, QMessageBox::NoButton, TModalResult::mrCancel},
        // Closing the window commits to nothing.
        TAnswerCase{TMsgDlgButtons::mbYesNoCancel, TUserAction::Close, QMessageBox::NoButton, TModalResult::mrCancel},
        TAnswerCase{TMsgDlgButtons::mbYesNo, TUserAction::Close, QMessageBox::NoButton, TModalResult::mrNo}),
    CaseName);

// The fourth field, mrNo, asks for No as the default button. The handler captures the text, icon
// and default button before clicking Yes to end the loop.
TEST(QtMessageDialogSetUp, ShowsTheTextAndTheRequestedDefaultButton) {
  QString text;
  bool defaultIsNo = false;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  test::WhenModalShows([&](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    if (box == nullptr) return;
    text = box->text();
    icon = box->icon();
    // defaultButton returns a QPushButton*, so it is cast to QAbstractButton* to compare it with
    // box->button(No).
    defaultIsNo = static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::No);
    box->button(QMessageBox::Yes)->click();
  });
  TFloatingWindows floating;
  TQtDialogService dialogs(floating);
  dialogs.MessageDlg({TMsgDlgType::mtWarning, "Do you want to Save the current project?",
                      TMsgDlgButtons::mbYesNoCancel, TModalResult::mrNo});
  EXPECT_EQ(text, QString("Do you want to Save the current project?"));
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_TRUE(defaultIsNo);
}

// While the box is open, the registered window must lose its stay-on-top flag so it cannot cover
// the box. Afterwards it must regain the flag and still be visible, because changing the window
// flags of a Qt window hides it.
TEST(QtMessageDialogSetUp, TheFloatingWindowsAreNormalWhileTheMessageIsShown) {
  TFloatingWindows floating;
  QWidget responseWindow;
  responseWindow.show();
  TQtFloatingWindow registration(responseWindow, floating);
  floating.SetStayOnTop(true);
  bool onTopDuringDialog = true;
  test::WhenModalShows([&](QWidget& modal) {
    onTopDuringDialog = responseWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) box->button(QMessageBox::Ok)->click();
  });
  TQtDialogService dialogs(floating);
  EXPECT_EQ(dialogs.MessageDlg({TMsgDlgType::mtInformation, "It is necessary to close all projects before importing into the library.",
                                TMsgDlgButtons::mbOKCancel, TModalResult::mrOk}),
            TModalResult::mrOk);
  EXPECT_FALSE(onTopDuringDialog);
  EXPECT_TRUE(responseWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(responseWindow.isVisible());
}

// The join comes before the checks, so the worker has finished writing result, accepted and value.
// The worker gets Cancel for Yes/No/Cancel, InputQuery gives false and leaves the value alone, and
// no modal window is left open.
TEST(QtMessageDialogSetUp, AnotherThreadGetsTheCautiousAnswerWithoutAWindow) {
  TFloatingWindows floating;
  TQtDialogService dialogs(floating);
  TModalResult result = TModalResult::mrNone;
  std::string value = "kept";
  bool accepted = true;
  std::thread([&] {
    result = dialogs.MessageDlg({TMsgDlgType::mtConfirmation, "From a worker", TMsgDlgButtons::mbYesNoCancel});
    accepted = dialogs.InputQuery("Name", "Layer name", value);
  }).join();
  EXPECT_EQ(result, TModalResult::mrCancel);
  EXPECT_FALSE(accepted);
  EXPECT_EQ(value, "kept");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The first round checks that the caption, prompt and current value reach the dialog, and that
// typed non-ASCII text comes back as UTF-8. The second round checks that rejecting discards text
// even after it has been edited.
TEST(QtInputQuery, OkGivesTheTypedTextAndCancelKeepsTheValue) {
  TFloatingWindows floating;
  TQtDialogService dialogs(floating);
  QString shownCaption, shownPrompt, shownValue;
  test::WhenModalShows([&](QWidget& modal) {
    auto* input = qobject_cast<QInputDialog*>(&modal);
    if (input == nullptr) return;
    shownCaption = input->windowTitle();
    shownPrompt = input->labelText();
    shownValue = input->textValue();
    input->setTextValue(QString::fromUtf8("Layer 2 \u00e9"));
    input->accept();
  });
  std::string value = "Layer 1";
  EXPECT_TRUE(dialogs.InputQuery("Rename", "New name:", value));
  EXPECT_EQ(value, "Layer 2 \u00e9");
  EXPECT_EQ(shownCaption, QString("Rename"));
  EXPECT_EQ(shownPrompt, QString("New name:"));
  EXPECT_EQ(shownValue, QString("Layer 1"));

  test::WhenModalShows([](QWidget& modal) {
    if (auto* input = qobject_cast<QInputDialog*>(&modal)) {
      input->setTextValue("ignored");
      input->reject();
    }
  });
  EXPECT_FALSE(dialogs.InputQuery("Rename", "New name:", value));
  EXPECT_EQ(value, "Layer 2 \u00e9");
}

}  // namespace
}  // namespace lumira
