/*
 * Tests the message and input dialog functions. With a headless service installed by a scope,
 * answers come from a queue of scripted results, and each call is recorded with its kind, type,
 * buttons, text, caption, value and default button. With no service installed, the texts go to the
 * log and questions get an answer that commits to nothing.
 */
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include "platform/headless_dialogs.h"
#include "platform/logger.h"

namespace lumira {

// The numeric codes are pinned because callers compare results against these integers; renumbering
// the enum would break them.
TEST(ModalResult, CodesCallersCompareAgainst) {
  EXPECT_EQ(static_cast<int>(TModalResult::mrNone), 0);
  EXPECT_EQ(static_cast<int>(TModalResult::mrOk), 1);
  EXPECT_EQ(static_cast<int>(TModalResult::mrCancel), 2);
  EXPECT_EQ(static_cast<int>(TModalResult::mrYes), 6);
  EXPECT_EQ(static_cast<int>(TModalResult::mrNo), 7);
  EXPECT_EQ(static_cast<int>(TModalResult::mrYesToAll), 14);
}

TEST(HeadlessDialogs, AnswersFromTheScriptThenTheDefaultAndRecordsEveryCall) {
  THeadlessDialogs dialogs;
  TScopedDialogs scope(dialogs);
  dialogs.ScriptAnswer(TModalResult::mrYes);
  dialogs.ScriptAnswer(TModalResult::mrCancel);

  EXPECT_EQ(AskYesNoCancel("Do you want to Save the current project?", TMsgDlgType::mtWarning),
            TModalResult::mrYes);
  // Scripted answers are taken in order whatever buttons the question has, so this Yes/No question
  // gets the queued Cancel.
  EXPECT_EQ(AskYesNo("Delete all selected (and not locked) objects? (3)"),
            TModalResult::mrCancel);
  EXPECT_EQ(dialogs.UnusedScript(), 0u);

  // Unscripted: the answer that commits to nothing, or the default once set.
  ShowInformation("File not found : x.prj");
  // With the script empty, Yes/No gives No and Yes/No/Cancel gives Cancel.
  EXPECT_EQ(AskYesNo("?"), TModalResult::mrNo);
  EXPECT_EQ(AskYesNoCancel("?"), TModalResult::mrCancel);
  // From here on an unscripted question gets Yes.
  dialogs.SetDefaultAnswer(TModalResult::mrYes);
  EXPECT_EQ(AskYesNo("?", TMsgDlgType::mtInformation, TModalResult::mrYes), TModalResult::mrYes);

  const auto calls = dialogs.Calls();
  // Six calls: the two scripted questions, the information message, two unscripted questions and
  // the last one; information messages are recorded as well.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].kind, TDialogKind::dkMessage);
  EXPECT_EQ(calls[0].type, TMsgDlgType::mtWarning);
  EXPECT_EQ(calls[0].buttons, TMsgDlgButtons::mbYesNoCancel);
  EXPECT_EQ(calls[0].text, "Do you want to Save the current project?");
  // A question asked without a type is recorded as a confirmation; the information message gets a
  // single OK button.
  EXPECT_EQ(calls[1].type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(calls[1].buttons, TMsgDlgButtons::mbYesNo);
  EXPECT_EQ(calls[2].type, TMsgDlgType::mtInformation);
  EXPECT_EQ(calls[2].buttons, TMsgDlgButtons::mbOK);
  EXPECT_EQ(calls[2].text, "File not found : x.prj");
  // The recorded default button is the one passed on the last call.
  EXPECT_EQ(calls[5].defaultButton, TModalResult::mrYes);
}

TEST(HeadlessDialogs, InputQueryChangesTheValueOnlyOnOk) {
  THeadlessDialogs dialogs;
  TScopedDialogs scope(dialogs);
  dialogs.ScriptInput("Stage left");
  dialogs.ScriptInput(std::nullopt);

  std::string name;
  // A scripted text is accepted and stored; a scripted nullopt or an empty script both return
  // false and leave the value as it was.
  EXPECT_TRUE(InputQuery("Change Layer Name", "New Name:", name));
  EXPECT_EQ(name, "Stage left");
  EXPECT_FALSE(InputQuery("Change Layer Name", "New Name:", name));  // cancelled
  EXPECT_EQ(name, "Stage left");
  EXPECT_FALSE(InputQuery("Change Layer Name", "New Name:", name));  // unscripted
  EXPECT_EQ(name, "Stage left");

  const auto calls = dialogs.Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, TDialogKind::dkInputQuery);
  EXPECT_EQ(calls[0].caption, "Change Layer Name");
  EXPECT_EQ(calls[0].text, "New Name:");
  // Each call records the value on entry: empty on the first, then the text the first call stored.
  EXPECT_EQ(calls[0].value, "");
  EXPECT_EQ(calls[1].value, "Stage left");
}

TEST(Dialogs, WithoutAnInstalledServiceMessagesAreLoggedAndNothingIsConfirmed) {
  LogCapture log;
  // With no service installed, Yes/No gives No, an OK-only message gives OK, and InputQuery
  // returns false with the value untouched; each text reaches the log.
  EXPECT_EQ(AskYesNo("Remove selected meassurement points?"), TModalResult::mrNo);
  EXPECT_EQ(MessageDlg("Cannot find file: app.dat", TMsgDlgType::mtWarning,
                       TMsgDlgButtons::mbOK),
            TModalResult::mrOk);
  std::string value = "NewSystem";
  EXPECT_FALSE(InputQuery("Set Sound System Info", "System Name", value));
  EXPECT_EQ(value, "NewSystem");
  EXPECT_TRUE(log.Contains("Remove selected meassurement points?"));
  EXPECT_TRUE(log.Contains("Cannot find file: app.dat"));
  EXPECT_TRUE(log.Contains("Set Sound System Info"));
}

}  // namespace lumira
