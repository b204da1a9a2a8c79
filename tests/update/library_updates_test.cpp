// The library's imports and model updates on fixture libraries: which
// listed models are new, the questions, the downloads that are refused,
// and where imported files go.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "demo_pictures.h"
#include "library_fixture.h"
#include "platform/headless_file_dialogs.h"
#include "update/fake_http_client.h"
#include "update/library_updates.h"
#include "update/model_updates.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;
using test::TFakeAnswer;

constexpr const char* kBase = "https://updates.test/m/";

class LibraryUpdatesTest : public test::LibraryTest {
protected:
  // Members are built in declaration order, so fileDialogs exists before fileDialogsScope_
  // receives it, and the scope lasts as long as the fixture.
  LibraryUpdatesTest() : fileDialogsScope_(fileDialogs) {}

  // The updates object is built on first use rather than in the constructor, so a test can write
  // files, set window fields and serve answers first. Later calls return the same object.
  TLibraryUpdates& Updates() {
    if (!updates_) {
      const auto& p = dir.Path();
      // The folders go in the order Cabinets, Riggings, Textures, SoundSystems, Ornaments, all
      // under the temporary directory. InLibrary checks files by these same folder names.
      updates_ = std::make_unique<TLibraryUpdates>(
          TLibraryFolders{p / "Cabinets", p / "Riggings", p / "Textures", p / "SoundSystems", p / "Ornaments"},
          std::string(test::kSoftwareName), downloader, progress, window);
    }
    return *updates_;
  }

  // This is the model name the library reports for the demo cabinet after a scan, so a list entry
  // carrying it matches the installed model.
  static std::string CabinetName(std::size_t index) { return DemoCabinet(index).Header.ModelName.Text(); }
  // Copies raw bytes into a string so they can be served as an HTTP body.
  static std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
  void Serve(const std::string& name, const std::string& body) { http->Serve(kBase + name, body); }
  // The link is kBase plus the file, so it matches what Serve answers. Both flags start false,
  // leaving CheckNewModelsOnInternet to set them.
  static rInternetLibFile Entry(const std::string& name, uint8_t version, const std::string& file) {
    return {name, version, kBase + file, "1.0", false, false};
  }
  // Only checks that the file exists, not what it contains.
  bool InLibrary(const std::string& folder, const std::string& name) const {
    return fs::exists(dir.Path() / folder / name);
  }

  // The downloader and the test share one client, so http->Urls() and http->requests show every
  // address the updates asked for, in order.
  std::shared_ptr<test::TFakeHttpClient> http = std::make_shared<test::TFakeHttpClient>();
  TDownloader downloader{http};
  TNoUpdateProgress progress;
  THeadlessFileDialogs fileDialogs;
  // Counts what the library's growth asks of the window; a rescan scans.
  struct TCountingWindow final : ILibraryUpdatesHost {
    explicit TCountingWindow(LibraryUpdatesTest& test) : test_(test) {}
    void ReadLibraryFiles() override {
      ++scans;
      test_.Scan();
    }
    void OrganizeCabinetModels() override { ++menuBuilds; }
    void ShowLibraryReport() override { ++reportsShown; }
    void EndPlacementAndToolWindows() override { ++placementsEnded; }
    bool NewProject() override {
      ++newProjects;
      return newProjectGoesOn;
    }
    void ShowMemoryInfo() override { ++memoryShown; }
    LibraryUpdatesTest& test_;
    int scans = 0, menuBuilds = 0, reportsShown = 0, placementsEnded = 0, newProjects = 0, memoryShown = 0;
    bool newProjectGoesOn = false;
  } window{*this};

private:
  TScopedFileDialogs fileDialogsScope_;
  // Declared last, so it is destroyed before the downloader, progress and window it holds
  // references to.
  std::unique_ptr<TLibraryUpdates> updates_;
};

// After a scan of the demo library, the installed cabinet and frame are not new. The sound system
// counts as new although it is installed, and an unknown name is new.
TEST_F(LibraryUpdatesTest, ListedModelsAreNewUnlessInstalledAndSoundSystemsAlwaysAre) {
  WriteDemoLibrary();
  Scan();
  const std::string frame = DemoFrame(0).Header.ModelName.Text();
  const std::string system = demo::DemoSoundSystem().Record.Header.Name.Text();
  updateList = {Entry(CabinetName(0), 0, "a.cabinet"), Entry(frame, 0, "f.rigging"), Entry(system, 0, "s.system"),
                Entry("Unknown", 0, "u.cabinet")};
  // Sets IsNewModel in place on each entry of updateList.
  Updates().CheckNewModelsOnInternet(updateList, *project);
  EXPECT_FALSE(updateList[0].IsNewModel);
  EXPECT_FALSE(updateList[1].IsNewModel);
  EXPECT_TRUE(updateList[2].IsNewModel);
  EXPECT_TRUE(updateList[3].IsNewModel);
  // New names come back in the list's order.
  EXPECT_EQ(Updates().NewInternetModels(), (std::vector<std::string>{system, "Unknown"}));
}

TEST_F(LibraryUpdatesTest, QuestionsListEveryNameWithItsComma) {
  // Every name is followed by ", ", the last one included.
  EXPECT_EQ(UpdatesQuestion({"A", "B"}),
            "There are updates of your models:\r\n\r\nA, B, \r\n\r\nDo you want to download and install them?");
  // The new-models question puts a blank before each name, so "C" and "D" read " C,  D, ".
  EXPECT_EQ(NewModelsQuestion({"C", "D"}),
            "There are new models available:\r\n\r\n C,  D, \r\n\r\nDo you want to download and install them?");
}

TEST_F(LibraryUpdatesTest, AcceptedModelsAreDownloadedCheckedAndImported) {
  Write("Cabinets", "installed.cabinet", test::Encoded(DemoCabinet(0)));
  const int installedVersion = DemoCabinet(0).Header.ModelUpdateVersion;
  // One version above the installed cabinet, so the first entry is an update. The rest are new
  // names, three of which are refused by their file name before any request.
  updateList = {Entry(CabinetName(0), static_cast<uint8_t>(installedVersion + 1), "v2/installed.cabinet"),
                Entry("Fresh", 1, "fresh.cabinet"),        Entry("Damaged", 1, "damaged.cabinet"),
                Entry("Escape", 1, "x/.."),                Entry("Backslash", 1, "..\\..\\evil.cabinet"),
                Entry("Picture", 1, "wood.PNG"),           Entry("Readme", 1, "readme.txt"),
                Entry("Short", 1, "short.cabinet")};
  // The served file carries the raised version too, so it reads as the update it is listed as.
  Serve("v2/installed.cabinet", Bytes(test::Encoded(DemoCabinet(0, [](rCabinetFile& c) { c.Header.ModelUpdateVersion++; }))));
  Serve("fresh.cabinet", Bytes(test::Encoded(DemoCabinet(1))));
  // Served and downloaded, but unreadable as a cabinet, so it is refused after the download.
  Serve("damaged.cabinet", "not a cabinet at all");
  Serve("wood.PNG", Bytes(demo::WoodTexture(16)));
  // Announces 1 << 20 = 1048576 bytes but sends only one encoded cabinet, so the download is
  // incomplete.
  http->Serve(std::string(kBase) + "short.cabinet", TFakeAnswer{200, Bytes(test::Encoded(DemoCabinet(2))), 1 << 20});
  Scan();
  // Precondition: the scan already sees the listed version above the installed one.
  ASSERT_EQ(library.NewUpdateInModels(), std::vector<std::string>{CabinetName(0)});
  Updates().CheckNewModelsOnInternet(updateList, *project);
  // Two Yes answers: the first for the updates question and the second for the new-models
  // question. The failure report that follows needs no scripted answer.
  dialogs.ScriptAnswer(TModalResult::mrYes);
  dialogs.ScriptAnswer(TModalResult::mrYes);
  Updates().ShowFilesToUpdate(updateList, library.NewUpdateInModels());

  // Three dialogs: the updates question, the new-models question, and one report of every failed
  // name.
  ASSERT_EQ(dialogs.CallCount(), 3u);
  EXPECT_EQ(dialogs.Calls()[0].text, UpdatesQuestion({CabinetName(0)}));
  EXPECT_EQ(dialogs.Calls()[0].defaultButton, TModalResult::mrYes);
  // Failures keep list order. Escape, Backslash and Readme are refused by name (a ".." name, a
  // name with backslashes, a .txt ending). Damaged and Short fail after download.
  EXPECT_EQ(dialogs.Calls()[2].text, ModelDownloadsFailedMessage({"Damaged", "Escape", "Backslash", "Readme",
                                                                  "Short"}));
  // Names that are no plain library file names are never asked for.
  EXPECT_EQ(http->Urls(), (std::vector<std::string>{kBase + std::string("v2/installed.cabinet"),
                                                    kBase + std::string("fresh.cabinet"),
                                                    kBase + std::string("damaged.cabinet"),
                                                    kBase + std::string("wood.PNG"),
                                                    kBase + std::string("short.cabinet")}));
  // Each accepted file lands in the folder of its ending, so the PNG goes to Textures.
  EXPECT_TRUE(InLibrary("Cabinets", "fresh.cabinet"));
  EXPECT_TRUE(InLibrary("Textures", "wood.PNG"));
  EXPECT_FALSE(InLibrary("Cabinets", "damaged.cabinet"));
  EXPECT_FALSE(InLibrary("Cabinets", "short.cabinet"));
  // The backslash name writes nothing above the library folders.
  EXPECT_FALSE(fs::exists(dir.Path() / "evil.cabinet"));
  // After the rescan the updated cabinet is available and no update is pending.
  EXPECT_EQ(StateOf("installed.cabinet"), TLibState::Available);
  EXPECT_TRUE(library.NewUpdateInModels().empty());
  // The whole batch causes a single rescan, menu build and report.
  EXPECT_EQ(window.scans, 1);
  EXPECT_EQ(window.menuBuilds, 1);
  EXPECT_EQ(window.reportsShown, 1);
}

// An update of an installed model that arrives cut, with no length to
// tell, or with a length it keeps but cut all the same: the installed file
// stays as it was, nothing is left beside it, and the user is told.
TEST_F(LibraryUpdatesTest, ACutUpdateLeavesTheInstalledModelAndTellsTheUser) {
  // Kept to compare the installed file byte for byte after each pass.
  const std::string installed = Bytes(test::Encoded(DemoCabinet(0)));
  const std::string update =
      Bytes(test::Encoded(DemoCabinet(0, [](rCabinetFile& c) { c.Header.ModelUpdateVersion++; })));
  // The update cut to half its length.
  const std::string cut = update.substr(0, update.size() / 2);
  // Pass one announces no length (-1). Pass two announces exactly the cut size, so the length
  // check passes and the cut must be caught another way. Each pass rewrites the installed file and
  // rescans, so both passes start alike.
  for (const std::int64_t announced : {std::int64_t{-1}, static_cast<std::int64_t>(cut.size())}) {
    Write("Cabinets", "installed.cabinet", test::Encoded(DemoCabinet(0)));
    updateList = {Entry(CabinetName(0), static_cast<uint8_t>(DemoCabinet(0).Header.ModelUpdateVersion + 1),
                        "v2/installed.cabinet")};
    http->Serve(std::string(kBase) + "v2/installed.cabinet", TFakeAnswer{200, cut, announced});
    Scan();
    // Cleared so each pass counts just its own two dialogs: the updates question and the failure
    // report.
    dialogs.Clear();
    dialogs.ScriptAnswer(TModalResult::mrYes);
    Updates().ShowFilesToUpdate(updateList, library.NewUpdateInModels());
    std::ifstream in(dir.Path() / "Cabinets" / "installed.cabinet", std::ios::binary);
    // Streaming announced names which pass failed.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), installed) << announced;
    // No leftover "installed.cabinet.part" stays beside the installed file.
    EXPECT_FALSE(InLibrary("Cabinets", "installed.cabinet.part"));
    ASSERT_EQ(dialogs.CallCount(), 2u);
    EXPECT_EQ(dialogs.Calls()[1].text, ModelDownloadsFailedMessage({CabinetName(0)})) << announced;
  }
}

// No answer is scripted here. The test expects the unscripted answer to decline both questions, so
// nothing is requested and nothing is rescanned.
TEST_F(LibraryUpdatesTest, DecliningBothQuestionsDownloadsNothing) {
  updateList = {Entry("Fresh", 1, "fresh.cabinet")};
  Updates().CheckNewModelsOnInternet(updateList, *project);
  // A name that has no entry in the list still raises the updates question.
  Updates().ShowFilesToUpdate(updateList, {"Installed"});
  EXPECT_EQ(dialogs.CallCount(), 2u);
  EXPECT_TRUE(http->requests.empty());
  EXPECT_EQ(window.scans, 0);
  // An empty list asks nothing.
  dialogs.Clear();
  // An empty list and no installed updates: neither question is asked.
  updateList.clear();
  Updates().CheckNewModelsOnInternet(updateList, *project);
  Updates().ShowFilesToUpdate(updateList, {});
  EXPECT_EQ(dialogs.CallCount(), 0u);
}

TEST_F(LibraryUpdatesTest, ImportedFilesGoToTheFolderOfTheirEnding) {
  test::TempDir outside;
  const auto cabinet = outside.Write("a.cabinet", test::Encoded(DemoCabinet(0)));
  const auto picture = outside.Write("b.PNG", demo::CheckerTexture(8, 2));
  const auto text = outside.Write("c.txt", {'h', 'i'});
  const auto broken = outside.Write("d.png", {'n', 'o'});
  Updates().ImportFilesToLibrary({cabinet, picture, text, broken, outside / "missing.cabinet"});
  EXPECT_TRUE(InLibrary("Cabinets", "a.cabinet"));
  EXPECT_TRUE(InLibrary("Textures", "b.PNG"));
  EXPECT_FALSE(InLibrary("Textures", "d.png"));
  for (const char* folder : {"Cabinets", "Riggings", "Textures", "SoundSystems", "Ornaments"}) {
    EXPECT_FALSE(InLibrary(folder, "c.txt"));
  }
  EXPECT_EQ(window.scans, 1);
  EXPECT_EQ(window.reportsShown, 1);
  EXPECT_EQ(StateOf("a.cabinet"), TLibState::Available);
}

// Each run first asks OK/Cancel about closing projects. Cancel stops before NewProject. OK calls
// NewProject, and only if that returns true does the open dialog appear.
TEST_F(LibraryUpdatesTest, ImportCommandStopsWhenTheProjectStaysOpen) {
  test::TempDir outside;
  const auto cabinet = outside.Write("a.cabinet", test::Encoded(DemoCabinet(0)));
  const std::string filter = "All Types |*.cabinet";
  // First run: Cancel, so NewProject is never called.
  dialogs.ScriptAnswer(TModalResult::mrCancel);
  Updates().ImportToLibActionExecute(filter);
  EXPECT_EQ(window.newProjects, 0);
  // Second run: OK, but NewProject answers false, so no file is asked for.
  dialogs.ScriptAnswer(TModalResult::mrOk);
  Updates().ImportToLibActionExecute(filter);
  EXPECT_EQ(window.newProjects, 1);
  EXPECT_TRUE(fileDialogs.OpenCalls().empty());
  // Calls()[0] is the first run's question.
  EXPECT_EQ(dialogs.Calls()[0].text, kCloseProjectsBeforeImport);
  EXPECT_EQ(dialogs.Calls()[0].buttons, TMsgDlgButtons::mbOKCancel);

  window.newProjectGoesOn = true;
  dialogs.ScriptAnswer(TModalResult::mrOk);
  // The open dialog is scripted to return the cabinet's path.
  fileDialogs.ScriptOpen(std::vector<std::string>{cabinet.string()});
  Updates().ImportToLibActionExecute(filter);
  ASSERT_EQ(fileDialogs.OpenCalls().size(), 1u);
  EXPECT_TRUE(fileDialogs.OpenCalls()[0].MultiSelect);
  EXPECT_EQ(fileDialogs.OpenCalls()[0].Filter, "All Types |*.cabinet");
  EXPECT_TRUE(InLibrary("Cabinets", "a.cabinet"));
  // All three runs, the cancelled one included, end placement and show memory info once each.
  EXPECT_EQ(window.memoryShown, 3);
  EXPECT_EQ(window.placementsEnded, 3);
}

}  // namespace
}  // namespace lumira
