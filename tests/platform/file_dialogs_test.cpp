/*
 * Tests the file dialog functions. Filter strings parse into descriptions with their patterns, and
 * a saved name gets the expected extension. With headless services, SaveFileDialog asks the
 * overwrite question about the final name, shows the dialog again on No with that name, and
 * cancels on an unanswered question; OpenFileDialog returns the scripted names. With no service
 * installed, every dialog is cancelled and its filter logged.
 */
#include "platform/file_dialogs.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "platform/dialogs.h"
#include "platform/file_filters.h"
#include "platform/headless_dialogs.h"
#include "platform/headless_file_dialogs.h"
#include "platform/logger.h"

namespace lumira {
namespace {

TEST(FileFilters, ParsesDescriptionsAndPatterns) {
  // Bars separate description and pattern in turn, so four fields give two filters.
  const auto project = ParseFileFilters("Lumira3D Project File|*.L3DPrj|All|*.*");
  ASSERT_EQ(project.size(), 2u);
  EXPECT_EQ(project[0].Description, "Lumira3D Project File");
  EXPECT_EQ(project[0].Patterns, std::vector<std::string>{"*.L3DPrj"});
  EXPECT_EQ(project[1].Description, "All");
  EXPECT_EQ(project[1].Patterns, std::vector<std::string>{"*.*"});
  // Patterns are split on ';' and trimmed, while the description keeps its trailing space.
  const auto images = ParseFileFilters("Images |*.png;*.jpg; *.jpeg");
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].Description, "Images ");
  EXPECT_EQ(images[0].Patterns, (std::vector<std::string>{"*.png", "*.jpg", "*.jpeg"}));
  EXPECT_TRUE(ParseFileFilters("").empty());
  // A description with an empty pattern gives no filter.
  EXPECT_TRUE(ParseFileFilters("No patterns|").empty());
}

TEST(FileFilters, TheExpectedExtensionIsAppendedOrReplacesAnother) {
  const struct {
    const char* typed;
    const char* expected;
    const char* stored;
  } cases[] = {
      {"/jobs/Hall", ".L3DPrj", "/jobs/Hall.L3DPrj"},
      {"/jobs/Hall.txt", ".L3DPrj", "/jobs/Hall.L3DPrj"},
      {"/jobs/Hall.l3dprj", ".L3DPrj", "/jobs/Hall.L3DPrj"},  // compared exactly
      {"/jobs/Hall.L3DPrj", ".L3DPrj", "/jobs/Hall.L3DPrj"},
      {"/jobs.2024/Hall", ".venue", "/jobs.2024/Hall.venue"},  // a dot in the folder
      {"Report Hall.v2", ".pdf", "Report Hall.pdf"},
      {"Hall.", ".venue", "Hall.venue"},
      {"/jobs/Hall.txt", "", "/jobs/Hall.txt"},
  };
  // Only the last path segment's extension counts; the comparison is case-sensitive so ".l3dprj"
  // is replaced, a trailing dot is replaced too, and an empty expected extension leaves the name
  // as typed.
  for (const auto& c : cases) EXPECT_EQ(WithExpectedExtension(c.typed, c.expected), c.stored) << c.typed;
  // The dot is in the folder, not the file name, so there is no extension.
  EXPECT_EQ(FileExtension("C:\\a.b\\file"), "");
  // Only the last suffix is the extension.
  EXPECT_EQ(FileExtension("file.tar.gz"), ".gz");
}

class SaveDialogFlow : public ::testing::Test {
protected:
  // Each test starts with Hall.L3DPrj already in the temporary folder.
  SaveDialogFlow() { folder.WriteText("Hall.L3DPrj", "old"); }

  std::string Path(const std::string& name) const { return (folder / name).string(); }
  TSaveDialogRequest ProjectRequest() const {
    TSaveDialogRequest request;
    request.Filter = "Lumira3D Project File|*.L3DPrj|All|*.*";
    request.InitialDir = folder.Path().string();
    request.FileName = "Hall.L3DPrj";
    request.Extension = ".L3DPrj";
    return request;
  }

  test::TempFolder folder;
  THeadlessDialogs messages;
  THeadlessFileDialogs files;
  TScopedDialogs messagesScope{messages};
  TScopedFileDialogs filesScope{files};
};

TEST_F(SaveDialogFlow, TheOverwriteQuestionCoversTheNameWithItsExtension) {
  // "Hall" typed: saved as Hall.L3DPrj, which exists, so the question is
  // asked about that name; Yes keeps it.
  files.ScriptSave(Path("Hall"));
  // Answers the overwrite question about Hall.L3DPrj.
  messages.ScriptAnswer(TModalResult::mrYes);
  const TFileDialogResult result = SaveFileDialog(ProjectRequest());
  EXPECT_TRUE(result.Accepted);
  EXPECT_EQ(result.FileName(), Path("Hall.L3DPrj"));
  const auto questions = messages.Calls();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].text, "Hall.L3DPrj already exists.\nDo you want to replace it?");
  EXPECT_EQ(questions[0].buttons, TMsgDlgButtons::mbYesNo);
  // No is the default, so a question dismissed without choosing keeps the existing file.
  EXPECT_EQ(questions[0].defaultButton, TModalResult::mrNo);
  const auto shown = files.SaveCalls();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Filter, "Lumira3D Project File|*.L3DPrj|All|*.*");
  EXPECT_EQ(shown[0].InitialDir, folder.Path().string());
  EXPECT_EQ(shown[0].FileName, "Hall.L3DPrj");
}

TEST_F(SaveDialogFlow, NoShowsTheDialogAgainWithTheFinalName) {
  files.ScriptSave(Path("Hall.txt"));
  // Hall.txt becomes Hall.L3DPrj, which exists; No shows the dialog again pre-filled with that
  // full path.
  messages.ScriptAnswer(TModalResult::mrNo);
  // Hall 2.L3DPrj does not exist, so no second question is asked.
  files.ScriptSave(Path("Hall 2"));
  const TFileDialogResult result = SaveFileDialog(ProjectRequest());
  EXPECT_TRUE(result.Accepted);
  EXPECT_EQ(result.FileName(), Path("Hall 2.L3DPrj"));  // new: no question
  EXPECT_EQ(messages.CallCount(), 1u);
  const auto shown = files.SaveCalls();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].FileName, Path("Hall.L3DPrj"));
}

TEST_F(SaveDialogFlow, CancelAndUnansweredQuestionsSaveNothing) {
  // With nothing scripted the dialog is cancelled, as it is with an explicit nullopt below.
  EXPECT_FALSE(SaveFileDialog(ProjectRequest()).Accepted);  // unscripted dialog
  files.ScriptSave(std::nullopt);
  EXPECT_FALSE(SaveFileDialog(ProjectRequest()).Accepted);
  EXPECT_EQ(messages.CallCount(), 0u);
  // An unanswered question is No; the dialog shown again is cancelled.
  files.ScriptSave(Path("Hall"));
  const TFileDialogResult result = SaveFileDialog(ProjectRequest());
  EXPECT_FALSE(result.Accepted);
  EXPECT_TRUE(result.FileNames.empty());
  EXPECT_EQ(messages.CallCount(), 1u);
  // Four dialogs were shown: the two cancelled ones, the one answered Hall, and the one shown
  // again after the unanswered question.
  EXPECT_EQ(files.SaveCalls().size(), 4u);
  EXPECT_EQ(files.UnusedScript(), 0u);
}

TEST_F(SaveDialogFlow, WithoutThePromptAnExistingFileIsNotQuestioned) {
  TSaveDialogRequest request = ProjectRequest();
  // The extension is still added, but an existing file is not questioned.
  request.OverwritePrompt = false;
  files.ScriptSave(Path("Hall"));
  EXPECT_EQ(SaveFileDialog(request).FileName(), Path("Hall.L3DPrj"));
  EXPECT_EQ(messages.CallCount(), 0u);
}

TEST(OpenDialog, AnswersFromTheScriptAndRecordsTheRequest) {
  THeadlessFileDialogs files;
  TScopedFileDialogs scope(files);
  files.ScriptOpen(std::vector<std::string>{"/lib/a.cabinet", "/lib/b.png"});
  TOpenDialogRequest request;
  request.Filter = "Images |*.png;*.jpg;*.jpeg";
  request.InitialDir = "/jobs";
  request.MultiSelect = true;
  const TFileDialogResult chosen = OpenFileDialog(request);
  EXPECT_TRUE(chosen.Accepted);
  EXPECT_EQ(chosen.FileNames, (std::vector<std::string>{"/lib/a.cabinet", "/lib/b.png"}));
  // FileName() gives the first of the chosen names.
  EXPECT_EQ(chosen.FileName(), "/lib/a.cabinet");
  EXPECT_FALSE(OpenFileDialog(request).Accepted);  // unscripted: cancelled
  files.ScriptOpen(std::nullopt);
  EXPECT_FALSE(OpenFileDialog(request).Accepted);
  const auto shown = files.OpenCalls();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].Filter, "Images |*.png;*.jpg;*.jpeg");
  EXPECT_EQ(shown[0].InitialDir, "/jobs");
  EXPECT_TRUE(shown[0].MultiSelect);
}

TEST(FileDialogs, WithoutAnInstalledServiceEveryDialogIsCancelled) {
  LogCapture log;
  TOpenDialogRequest open;
  open.Filter = "Venue File|*.venue";
  EXPECT_FALSE(OpenFileDialog(open).Accepted);
  TSaveDialogRequest save;
  save.Filter = "Overlay File|*.overlay";
  EXPECT_FALSE(SaveFileDialog(save).Accepted);
  EXPECT_TRUE(log.Contains("Venue File|*.venue"));
  EXPECT_TRUE(log.Contains("Overlay File|*.overlay"));
  // Questions are not confirmed either: OK/Cancel gives Cancel.
  EXPECT_EQ(AskOkCancel("It is necessary to close all projects before importing into the library."),
            TModalResult::mrCancel);
}

}  // namespace
}  // namespace lumira
