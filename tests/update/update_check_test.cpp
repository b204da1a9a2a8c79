// The download routine and the update check on a scripted HTTP client:
// what counts as a complete download, what the check asks, downloads and
// starts, and that every failure ends it quietly with the previous model
// entries kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/headless_dialogs.h"
#include "platform/process_service.h"
#include "platform/service_registry.h"
#include "temp_dir.h"
#include "update/fake_http_client.h"
#include "update/update_check.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;
using test::TFakeAnswer;
using test::TFakeHttpClient;

// Base folder of the list; entry links and the installer name are joined onto it.
constexpr const char* kBase = "https://updates.test/lumira/";
// Equals kBase plus "List.txt", the default list name Check uses.
constexpr const char* kListUrl = "https://updates.test/lumira/List.txt";

// --- The download routine -------------------------------------------------------------

class DownloaderTest : public ::testing::Test {
protected:
  // Every download goes to the same file x.cabinet, so a failed download shows as that file's
  // absence.
  bool Download(const std::string& url, TDownloadKind kind = TDownloadKind::Model) {
    return downloader.descargarURL(url, file, kind);
  }
  std::shared_ptr<TFakeHttpClient> http = std::make_shared<TFakeHttpClient>();
  TDownloader downloader{http};
  test::TempDir dir;
  fs::path file = dir / "x.cabinet";
};

TEST_F(DownloaderTest, KeepsOnlyCompleteDownloads) {
  http->Serve("https://h/ok", "whole body");
  http->Serve("https://h/short", TFakeAnswer{200, "cut", 10});
  http->Serve("https://h/missing", TFakeAnswer{404, "not found"});
  http->Serve("https://h/slow", TFakeAnswer{200, "par", -1, "", THttpStop::TimedOut});
  EXPECT_TRUE(Download("https://h/ok"));
  // "whole body" is 10 bytes.
  EXPECT_EQ(test::ReadAll(file).size(), 10u);
  for (const char* failing : {"https://h/short", "https://h/missing", "https://h/slow", "https://h/none"}) {
    // The first failing pass also removes the file the successful download left.
    EXPECT_FALSE(Download(failing)) << failing;
    // The partial file does not stay behind (nor the one it replaced).
    EXPECT_FALSE(fs::exists(file)) << failing;
  }
  // An empty address is refused without a request. That leaves 5 requests: one success and four
  // failures.
  EXPECT_FALSE(Download(""));
  EXPECT_EQ(http->requests.size(), 5u);
}

TEST_F(DownloaderTest, EachKindCarriesItsLimits) {
  http->Serve("https://h/a", "a");
  http->Serve("http://h/a", "a");
  // Length -2 plus a target marks an answer that moves to the http address.
  http->Serve("https://h/moved", TFakeAnswer{200, "a", -2, "http://h/a"});
  // List downloads are capped at 1 << 20 = 1048576 bytes, accept http, and have an 8000 ms idle
  // timeout.
  ASSERT_TRUE(Download("https://h/a", TDownloadKind::List));
  EXPECT_EQ(http->requests.back().MaxBytes, 1 << 20);
  EXPECT_FALSE(http->requests.back().SecureOnly);
  EXPECT_EQ(http->requests.back().IdleTimeout, std::chrono::milliseconds(8000));
  // An installer comes over https only, the whole way.
  EXPECT_TRUE(Download("https://h/a", TDownloadKind::Installer));
  EXPECT_TRUE(http->requests.back().SecureOnly);
  EXPECT_FALSE(Download("https://h/moved", TDownloadKind::Installer));
  // Installers refuse plain http, both direct and through a move. Model downloads accept it.
  EXPECT_FALSE(Download("http://h/a", TDownloadKind::Installer));
  EXPECT_TRUE(Download("http://h/a", TDownloadKind::Model));
  // More than the cap is never complete.
  downloader.SetLimits(TDownloadKind::Model, {0, std::chrono::milliseconds(10), std::chrono::milliseconds(10), false});
  EXPECT_FALSE(Download("https://h/a"));
}

// OnGet runs during the outer download's request. Busy is true there, and the nested call fails
// without making a second request.
TEST_F(DownloaderTest, IsBusyWhileADownloadRunsAndRefusesASecond) {
  http->Serve("https://h/a", "a");
  bool inner = true;
  http->OnGet = [&](const THttpRequest&) {
    EXPECT_TRUE(downloader.Busy());
    inner = downloader.descargarURL("https://h/a", dir / "y.cabinet", TDownloadKind::Model);
  };
  EXPECT_TRUE(Download("https://h/a"));
  EXPECT_FALSE(inner);
  EXPECT_FALSE(downloader.Busy());
  EXPECT_EQ(http->requests.size(), 1u);
}

// --- The update check -------------------------------------------------------------------

class UpdateCheckTest : public ::testing::Test {
protected:
  // list starts as a copy of previous, so tests can check that a failed check left it as it was.
  UpdateCheckTest() : dialogsScope_(dialogs) {
    previous = {rInternetLibFile{"Old", 1, "x", "1.0", false, false}};
    list = previous;
  }

  // Each call replaces check with a new TUpdateCheck over the same list. "1.9.9" is the running
  // version that the list's first line is compared with.
  TUpdateCheck& Check(const std::string& base = kBase, const std::string& name = "List.txt") {
    check = std::make_unique<TUpdateCheck>(TUpdateSource{base, name}, "1.9.9", downloader, list, progress, window);
    return *check;
  }
  void ServeList(const std::string& text) { http->Serve(kListUrl, text); }
  // Texts of every dialog shown, in order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& call : dialogs.Calls()) texts.push_back(call.text);
    return texts;
  }

  std::shared_ptr<TFakeHttpClient> http = std::make_shared<TFakeHttpClient>();
  TDownloader downloader{http};
  TNoUpdateProgress progress;
  THeadlessDialogs dialogs;
  // Registered for the fixture's lifetime. It records start requests, and its result field decides
  // what a start returns.
  std::shared_ptr<ScriptedProcessService> processes = std::make_shared<ScriptedProcessService>();
  ScopedService<IProcessService> processScope{processes};
  TInternetLibFiles previous, list;
  std::unique_ptr<TUpdateCheck> check;
  // Counts the offers to save before the end, answering `mayEnd`.
  struct TEndingWindow final : IUpdateCheckHost {
    // Counts each query and answers with mayEnd.
    bool MayEndApplication() override {
      ++endQueries;
      return mayEnd;
    }
    bool mayEnd = true;
    int endQueries = 0;
  } window;

private:
  TScopedDialogs dialogsScope_;
};

TEST_F(UpdateCheckTest, NoAddressOrNoListNameMeansNoCheck) {
  // An empty base or an empty list name returns false and reports the check as not available,
  // without requesting anything.
  for (const auto& [base, name] : {std::pair{"", "List.txt"}, std::pair{kBase, ""}}) {
    EXPECT_FALSE(Check(base, name).ActualizaSoftware());
    EXPECT_FALSE(check->Available());
  }
  EXPECT_TRUE(http->requests.empty());
  EXPECT_EQ(list, previous);
}

TEST_F(UpdateCheckTest, AnOlderOrEqualVersionAsksNothingAndKeepsTheNewEntries) {
  for (const char* version : {"1.9.9", "1.8", "1.9.1.100"}) {
    ServeList(std::string(version) + "\nSetup.bin\nA\n2\nm/a.cabinet\n1.0\n");
    EXPECT_FALSE(Check().ActualizaSoftware()) << version;
    EXPECT_TRUE(check->Available());
    ASSERT_EQ(list.size(), 1u);
    // The relative link joined onto the base.
    EXPECT_EQ(list[0].UpdateLink, std::string(kBase) + "m/a.cabinet");
  }
  EXPECT_EQ(dialogs.CallCount(), 0u);
  // Three checks, and each fetched only the list.
  EXPECT_EQ(http->Urls(), std::vector<std::string>(3, kListUrl));
  EXPECT_TRUE(processes->requests.empty());
}

TEST_F(UpdateCheckTest, FailuresEndQuietlyKeepingThePreviousEntries) {
  // In order: an HTML page; one line; a version of 300, above 255; a version "x.y.z" that cannot
  // be compared; and a record cut short.
  const char* lists[] = {"<HTML>\n<p>moved</p>\n", "2.0.0", "2.0.0\nSetup.bin\nA\n300\na.cabinet\n1",
                         "x.y.z\nSetup.bin\n", "2.0.0\nSetup.bin\nA\n1\n"};
  for (const char* text : lists) {
    ServeList(text);
    EXPECT_FALSE(Check().ActualizaSoftware()) << text;
    EXPECT_EQ(list, previous) << text;
  }
  // A server error ends just as quietly.
  http->Serve(kListUrl, TFakeAnswer{500, "oops"});
  EXPECT_FALSE(Check().ActualizaSoftware());
  EXPECT_EQ(list, previous);
  EXPECT_EQ(dialogs.CallCount(), 0u);
  EXPECT_TRUE(processes->requests.empty());
}

TEST_F(UpdateCheckTest, ANewerVersionIsOfferedDownloadedAndStarted) {
  // CRLF lines read like plain ones.
  ServeList("2.0.0\r\nSetup.bin\r\n");
  http->Serve(std::string(kBase) + "Setup.bin", "#!/bin/sh\n");
  dialogs.ScriptAnswer(TModalResult::mrYes);
  EXPECT_TRUE(Check().ActualizaSoftware());
  EXPECT_TRUE(check->IsInstallingNewVersion());
  EXPECT_TRUE(check->MustEndApplication());
  ASSERT_EQ(dialogs.CallCount(), 1u);
  const TDialogCall question = dialogs.Calls()[0];
  EXPECT_EQ(question.text, kNewerVersionQuestion);
  EXPECT_EQ(question.type, TMsgDlgType::mtInformation);
  EXPECT_EQ(question.buttons, TMsgDlgButtons::mbYesNo);
  EXPECT_EQ(question.defaultButton, TModalResult::mrYes);
  // The list has no records after its two lines, so the new entries are none.
  EXPECT_TRUE(list.empty());
  // The window is asked once, after Yes and after the download.
  EXPECT_EQ(window.endQueries, 1);
  ASSERT_EQ(processes->requests.size(), 1u);
  const ProcessRequest& start = processes->requests[0];
  // The installer is started from its own folder, with no arguments and without waiting.
  const fs::path installer(start.program);
  EXPECT_EQ(installer.filename(), "Setup.bin");
  EXPECT_EQ(start.workDir, installer.parent_path().string());
  EXPECT_TRUE(start.arguments.empty());
  EXPECT_FALSE(start.wait);
  // A private folder of the platform's temporary folder, kept for the
  // installer, which this user alone can reach.
  EXPECT_EQ(installer.parent_path().parent_path(), fs::temp_directory_path());
  // The folder is open to its owner only (owner_all), and the installer is executable by its
  // owner.
  EXPECT_EQ(fs::status(installer.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE((fs::status(installer).permissions() & fs::perms::owner_exec) != fs::perms::none);
  // Removed here because the check leaves the folder for the installer.
  fs::remove_all(installer.parent_path());
}

TEST_F(UpdateCheckTest, AnsweringNoOrStayingWithTheProjectStartsNothing) {
  ServeList("2.0.0\nSetup.bin\n");
  http->Serve(std::string(kBase) + "Setup.bin", "#!/bin/sh\n");
  dialogs.ScriptAnswer(TModalResult::mrNo);
  // No: only the list was fetched and the window was never asked.
  EXPECT_FALSE(Check().ActualizaSoftware());
  EXPECT_EQ(http->requests.size(), 1u);
  // Yes, but the user stays to save the project.
  window.mayEnd = false;
  dialogs.ScriptAnswer(TModalResult::mrYes);
  EXPECT_FALSE(Check().ActualizaSoftware());
  EXPECT_FALSE(check->MustEndApplication());
  // Asked once, in the Yes run; since it answers false, nothing is started.
  EXPECT_EQ(window.endQueries, 1);
  EXPECT_TRUE(processes->requests.empty());
}

TEST_F(UpdateCheckTest, RefusedInstallersAreNeitherWrittenNorStarted) {
  struct Case {
    const char* installer;
    TFakeAnswer answer;
  };
  // Refused cases: a parent path, a backslash name, a body shorter than its announced 4096 bytes,
  // a move to http, and a 404.
  const Case cases[] = {
      {"../evil", TFakeAnswer{200, "#!/bin/sh\n"}},
      {"..\\evil.exe", TFakeAnswer{200, "#!/bin/sh\n"}},
      {"Setup.bin", TFakeAnswer{200, "#!/bin", 4096}},                     // shorter than announced
      {"Setup.bin", TFakeAnswer{200, "#!/bin/sh\n", -2, "http://x/Setup.bin"}},  // redirected to http
      {"Setup.bin", TFakeAnswer{404, "no"}},
  };
  for (const Case& c : cases) {
    dialogs.Clear();
    // Each pass clears the dialogs and serves a list naming this case's installer.
    ServeList(std::string("2.0.0\n") + c.installer + "\n");
    http->Serve(std::string(kBase) + c.installer, c.answer);
    dialogs.ScriptAnswer(TModalResult::mrYes);
    // Start-up stops on the splash.
    EXPECT_TRUE(Check().ActualizaSoftware()) << c.installer;
    EXPECT_FALSE(check->MustEndApplication());
    EXPECT_EQ(Messages(), (std::vector<std::string>{std::string(kNewerVersionQuestion),
                                                    std::string(kInstallerDownloadFailed)}));
  }
  EXPECT_TRUE(processes->requests.empty());
  EXPECT_EQ(window.endQueries, 0);
  // Nothing was written above the temporary folder.
  EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "evil"));
}

TEST_F(UpdateCheckTest, AFailedStartSaysSoAndStillEnds) {
  // The start fails with 8, which the error message shows.
  processes->result = {false, 8};
  ServeList("2.0.0\nSetup.bin\n");
  http->Serve(std::string(kBase) + "Setup.bin", "#!/bin/sh\n");
  dialogs.ScriptAnswer(TModalResult::mrYes);
  EXPECT_TRUE(Check().ActualizaSoftware());
  EXPECT_TRUE(check->MustEndApplication());
  EXPECT_EQ(Messages().back(), "Error: 8");
  EXPECT_EQ(dialogs.Calls().back().type, TMsgDlgType::mtCustom);
  // Nothing started stays behind.
  EXPECT_FALSE(fs::exists(fs::path(processes->requests.at(0).program)));
}

TEST_F(UpdateCheckTest, ACheckDoesNotRunInsideItself) {
  // Version 1.0.0 is older, so only the list is fetched. The nested call made during that fetch is
  // refused.
  ServeList("1.0.0\nSetup.bin\n");
  bool inner = true;
  http->OnGet = [&](const THttpRequest&) {
    EXPECT_TRUE(check->Running());
    inner = check->ActualizaSoftware();
  };
  EXPECT_FALSE(Check().ActualizaSoftware());
  EXPECT_FALSE(inner);
  EXPECT_EQ(http->requests.size(), 1u);
}

}  // namespace
}  // namespace lumira
