// The "Save Report" command: the save dialog, the file name it gives the
// report, the document's title as typed, cancelling and failures.

#include <filesystem>
#include <fstream>

#include "platform/headless_dialogs.h"
#include "platform/headless_file_dialogs.h"
#include "report_fixture.h"

namespace lumira {
namespace {

// A recording canvas whose document cannot be written.
class TFailingCanvas final : public IReportCanvas {
public:
  // Keeps a reference to the wrapped recording canvas, which must outlive it; every call but
  // EndDocument is passed on, so the report is drawn and its set-up recorded in full before the
  // write fails.
  explicit TFailingCanvas(TRecordingCanvas& inner) : inner_(inner) {}
  float PageWidth() const override { return inner_.PageWidth(); }
  float PageHeight() const override { return inner_.PageHeight(); }
  void BeginDocument(const TReportDocumentSetup& s) override { inner_.BeginDocument(s); }
  void NewPage() override { inner_.NewPage(); }
  // The message must come back in the error dialog that SaveReport shows.
  void EndDocument() override { throw std::runtime_error("Permission denied"); }
  void SetFont(const TReportFont& f) override { inner_.SetFont(f); }
  void SetTextAlign(TTextAlign a) override { inner_.SetTextAlign(a); }
  void SetFill(TAlphaColor c) override { inner_.SetFill(c); }
  void Line(float a, float b, float c, float d) override { inner_.Line(a, b, c, d); }
  void Rectangle(const TReportRect& r) override { inner_.Rectangle(r); }
  TReportRect TextOut(float x, float y, std::string_view t) override { return inner_.TextOut(x, y, t); }
  TReportRect TextRect(const TReportRect& r, std::string_view t) override { return inner_.TextRect(r, t); }
  TReportRect MeasureText(std::string_view t) override { return inner_.MeasureText(t); }
  TReportRect HtmlTextOut(float x, float y, std::string_view h) override { return inner_.HtmlTextOut(x, y, h); }
  TReportRect HtmlTextRect(const TReportRect& r, std::string_view h) override { return inner_.HtmlTextRect(r, h); }
  TReportRect DrawPicture(const TReportRect& r, const TBitmap& p, TAlphaColor c) override {
    return inner_.DrawPicture(r, p, c);
  }

private:
  TRecordingCanvas& inner_;
};

class SaveReportTest : public ReportFixture {
protected:
  // Builds the command with a factory that records every file name it is given; a failing save
  // wraps the fixture's canvas so its set-up stays readable, while a normal save gets a fresh
  // canvas owned by the returned pointer. Returns the written file's name, or none when the dialog
  // is cancelled or the write fails.
  std::optional<std::string> Save(bool failing = false) {
    TReportSources sources = Sources();
    const TSaveReportCommand command{*project, sources, status, progress,
                                     [this, failing](const std::string& fileName) -> std::unique_ptr<IReportCanvas> {
                                       created.push_back(fileName);
                                       if (failing) return std::make_unique<TFailingCanvas>(canvas);
                                       return std::make_unique<TRecordingCanvas>();
                                     },
                                     "/home/ana/shows"};
    return SaveReport(command);
  }

  // Members are built in declaration order, so each headless dialog exists before the scope that
  // installs it and outlives it at teardown; the scopes make SaveReport use the scripted answers.
  THeadlessFileDialogs fileDialogs;
  TScopedFileDialogs scopedFiles{fileDialogs};
  THeadlessDialogs dialogs;
  TScopedDialogs scopedDialogs{dialogs};
  // File names passed to the factory, one per document the command tried to write.
  std::vector<std::string> created;
};

// A cancelled dialog returns nothing; the proposed name is "Report " plus the project name, or
// just "Report" when the project name is empty.
TEST_F(SaveReportTest, ProposesTheProjectNameAndAsksForAPdf) {
  fileDialogs.ScriptSave(std::nullopt);
  texts.ProjectName = "Hall";
  EXPECT_FALSE(Save().has_value());
  texts.ProjectName = "";
  fileDialogs.ScriptSave(std::nullopt);
  Save();
  const auto calls = fileDialogs.SaveCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].FileName, "Report Hall");
  EXPECT_EQ(calls[1].FileName, "Report");
  // The dialog asks for PDF files, starts in the command's folder and asks before overwriting.
  EXPECT_EQ(calls[0].Filter, "PDF |*.pdf");
  EXPECT_EQ(calls[0].InitialDir, "/home/ana/shows");
  EXPECT_TRUE(calls[0].OverwritePrompt);
}

// Any extension on the typed name is replaced by a lower-case .pdf; the text after the last dot of
// the file name counts as the extension even with a blank in it, and dots in folder names are
// ignored.
TEST_F(SaveReportTest, ExtensionIsMadePdfOnTheFileNameOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"/tmp/r/plan", "/tmp/r/plan.pdf"},
      {"/tmp/r/plan.txt", "/tmp/r/plan.pdf"},
      {"/tmp/r/plan.PDF", "/tmp/r/plan.pdf"},
      {"/tmp/r/plan.pdf", "/tmp/r/plan.pdf"},
      {"/tmp/r/stage.2 final", "/tmp/r/stage.pdf"},
      {"/tmp/r/my.docs/plan", "/tmp/r/my.docs/plan.pdf"},
  };
  for (const auto& [typed, written] : cases) {
    fileDialogs.ScriptSave(typed);
    EXPECT_EQ(Save(), written) << typed;
  }
  // Every save reached the factory with its final name.
  EXPECT_EQ(created.size(), std::size(cases));
  EXPECT_EQ(dialogs.CallCount(), 0u);  // none of them exists: no question
}

// The title is the typed name's last component, before .pdf is added; even when ending the
// document fails, the status text and the progress are reset afterwards.
TEST_F(SaveReportTest, TitleIsTheNameAsTypedAndTheStatusIsClearedAfter) {
  fileDialogs.ScriptSave("/tmp/r/plan");
  const std::optional<std::string> failingFile = Save(true);  // uses `canvas`, so its set-up can be read
  EXPECT_EQ(canvas.Setup().Title, "plan");
  EXPECT_EQ(status.Text(), "");
  EXPECT_EQ(progress.value, 0);
  EXPECT_FALSE(failingFile.has_value());
}

// Cancelling stops before the factory is called: no canvas is made, no status text is set and the
// progress keeps the value it had.
TEST_F(SaveReportTest, CancelWritesNothingAndLeavesTheStatus) {
  fileDialogs.ScriptSave(std::nullopt);
  EXPECT_FALSE(Save().has_value());
  EXPECT_TRUE(created.empty());
  EXPECT_TRUE(status.texts.empty());
  EXPECT_EQ(progress.value, 5);
}

// The failure shows one error dialog naming the final .pdf file and the exception's message, and
// no file name is returned.
TEST_F(SaveReportTest, FailureIsShownAndNothingIsReported) {
  fileDialogs.ScriptSave("/tmp/r/plan");
  EXPECT_FALSE(Save(true).has_value());
  const auto calls = dialogs.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].type, TMsgDlgType::mtError);
  EXPECT_NE(calls[0].text.find("/tmp/r/plan.pdf"), std::string::npos);
  EXPECT_NE(calls[0].text.find("Permission denied"), std::string::npos);
}

// The typed name has no extension while plan.pdf already exists; the question names the final
// file, and answering yes writes over it and returns its path.
TEST_F(SaveReportTest, OverwriteQuestionIsAboutTheFinalName) {
  const auto dir = std::filesystem::temp_directory_path() / "lumira_save_report_test";
  std::filesystem::create_directories(dir);
  const std::string existing = (dir / "plan.pdf").string();
  std::ofstream(existing) << "old";
  fileDialogs.ScriptSave((dir / "plan").string());
  dialogs.ScriptAnswer(TModalResult::mrYes);
  EXPECT_EQ(Save(), existing);
  ASSERT_EQ(dialogs.CallCount(), 1u);
  EXPECT_EQ(dialogs.Calls()[0].text, "plan.pdf already exists.\nDo you want to replace it?");
  // The temporary folder is removed so that a rerun does not start with the file already in place.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lumira
