// The update check in the real start-up, against the loopback server named
// by an "app.dat" of the test's own: what is asked, downloaded and started,
// what is refused, and that start-up goes on after every failure of the
// check; then "Check for Updates" with a modified project.

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>

#include "demo_models.h"
#include "dialogs/options_form.h"
#include "dialogs/startup.h"
#include "files/byte_writer.h"
#include "files/cabinet_file.h"
#include "support_qt/main_form_fixture.h"
#include "support_qt/qt_test_environment.h"
#include "identity/splash_startup.h"
#include "qtplatform/qt_http_client.h"
#include "qtplatform/qt_ui_queue.h"
#include "projectio/project_commands.h"
#include "mainwindow/window/main_form.h"
#include "mainwindow/window/main_updates.h"
#include "model/acoustic_project.h"
#include "network/loopback_server.h"
#include "platform/headless_dialogs.h"
#include "platform/process_service.h"
#include "platform/service_registry.h"
#include "update/model_updates.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kProgramVersion = "1.9.9.4";

std::string DemoCabinetBytes() {
  ByteWriter out;
  EXPECT_TRUE(EncodeCabinetFile(demo::DemoCabinets().at(0).Record, out));
  return {out.Bytes().begin(), out.Bytes().end()};
}

class UpdateStartupTest : public ::testing::Test {
protected:
  UpdateStartupTest() : dialogsScope_(dialogs) {
    client->AddCaCertificates(server.Certificate());
    WriteAppDat(server.HttpsBase());
  }
  ~UpdateStartupTest() override {
    for (const auto& start : processes->requests) fs::remove_all(fs::path(start.program).parent_path());
  }

  fs::path Program() const { return home.ProgramFolder(); }
  fs::path Cabinets() const { return home.Base().dataHome / "Lumira3D" / "Cabinets"; }

  // The identity names the loopback server and the list "List.txt".
  void WriteAppDat(const std::string& base) const {
    const std::string ini = "[AppInfo]\nSOFTWARE_NAME=Lumira3D\nAPP_CAPTION=Lumira 3D\nAPP_FOLDER=\\Lumira3D\n"
                            "APPPRJ_FOLDER=\\Lumira3D Projects\nNAME_FILEVERSION=List.txt\nURL_DESCARGA=" +
                            base + "\nPROJECTFILE_EXT=.L3DPrj\n";
    std::ofstream(Program() / "app.dat") << QByteArray::fromStdString(ini).toBase64().toStdString();
  }

  // Runs the start-up until the program ends; `shown` runs once the main
  // window is on screen (by default it ends the program).
  int Start(std::function<void(TMainForm&)> shown = {}) {
    TStartupOptions options;
    options.appPath = Program();
    options.versionText = kProgramVersion;
    options.createMainWindow = [this, shown](TAboutForm& splash) -> std::unique_ptr<IMainWindowStartup> {
      splash_ = &splash;
      TMainFormOptions o = test::MainFormOptions(splash, home.Base());
      EXPECT_TRUE(LoadMainWindowLogo(Program(), o.Logo));
      auto form = std::make_unique<TMainForm>(std::move(o));
      if (prepare) prepare(*form);
      WhenShown(*form, shown ? shown : [](TMainForm&) { QApplication::quit(); });
      form_ = form.get();
      return form;
    };
    // Would hang the test if the program never ended.
    const test::LoopDeadline deadline(30000);
    return RunStartup(*qApp, options);
  }

  // Polled by a timer of the window's own, which goes with it.
  void WhenShown(TMainForm& form, std::function<void(TMainForm&)> shown) {
    auto* poll = new QTimer(&form);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [this, &form, shown, poll] {
      if (!form.isVisible()) return;
      poll->stop();
      mainWindowShown = true;
      shown(form);
    });
    poll->start();
  }

  // Runs `action` once `ready` holds, polled from the event loop: the
  // splash pumps events while it starts, so nothing may wait inside it.
  void WhenReady(std::function<bool()> ready, std::function<void()> action) {
    poll_ = std::make_unique<QTimer>();
    poll_->setInterval(20);
    QObject::connect(poll_.get(), &QTimer::timeout, [this, ready = std::move(ready), action = std::move(action)] {
      if (!ready()) return;
      poll_->stop();
      action();
    });
    poll_->start();
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& call : dialogs.Calls()) texts.push_back(call.text);
    return texts;
  }

  // The progress pumps Qt's events, as in the program.
  TQtUiQueue queue;
  TScopedService<TUiQueue> queueScope{UiQueueSlot(), queue};
  TScopedService<TMessagePump> pumpScope{MessagePumpSlot(), queue};
  test::TLoopbackServer server;
  // The program's folder (its own "app.dat" written) and the user's.
  test::TempHome home{{"LgSplsh.dat", "Splsh.dat", "LgMn.dat"}};
  std::shared_ptr<TQtHttpClient> client = std::make_shared<TQtHttpClient>();
  ScopedService<IHttpClient> clientScope{client};
  std::shared_ptr<ScriptedProcessService> processes = std::make_shared<ScriptedProcessService>();
  ScopedService<IProcessService> processScope{processes};
  THeadlessDialogs dialogs;
  std::function<void(TMainForm&)> prepare;
  bool mainWindowShown = false;
  TAboutForm* splash_ = nullptr;
  TMainForm* form_ = nullptr;
  std::unique_ptr<QTimer> poll_;

private:
  TScopedDialogs dialogsScope_;
};

TEST_F(UpdateStartupTest, AnEqualVersionAsksNothingAndTheMainWindowAppears) {
  ASSERT_TRUE(server.Started());
  server.Put("List.txt", "1.9.9\r\nSetup.bin\r\n");
  EXPECT_EQ(Start(), 0);
  EXPECT_TRUE(mainWindowShown);
  EXPECT_EQ(dialogs.CallCount(), 0u);
  EXPECT_TRUE(processes->requests.empty());
  EXPECT_EQ(server.Paths(), std::vector<std::string>{"/List.txt"});
}

TEST_F(UpdateStartupTest, ANewerVersionIsDownloadedAndStartedAndTheProgramEnds) {
  ASSERT_TRUE(server.Started());
  server.Put("List.txt", "2.0.0\nSetup.bin\n");
  server.Put("Setup.bin", "#!/bin/sh\necho installing\n");
  dialogs.ScriptAnswer(TModalResult::mrYes);
  EXPECT_EQ(Start(), 0);
  EXPECT_FALSE(mainWindowShown);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kNewerVersionQuestion)});
  ASSERT_EQ(processes->requests.size(), 1u);
  const fs::path installer(processes->requests[0].program);
  EXPECT_EQ(installer.filename(), "Setup.bin");
  std::ifstream in(installer);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "#!/bin/sh\necho installing\n");
  EXPECT_EQ(server.Paths(), (std::vector<std::string>{"/List.txt", "/Setup.bin"}));
}

TEST_F(UpdateStartupTest, RefusedInstallersStopStartUpOnTheSplashUntilItIsClicked) {
  ASSERT_TRUE(server.Started());
  struct Case {
    const char* installer;
    const char* mode;
  };
  for (const Case c : {Case{"../evil", ""}, Case{"Setup.bin", "redirect-http"}, Case{"Setup.bin", "short"},
                       Case{"Setup.bin", "no-length"}, Case{"Setup.bin", "chunked-cut"}}) {
    dialogs.Clear();
    mainWindowShown = false;
    server.Put("List.txt", std::string("2.0.0\n") + c.installer + "\n");
    server.Put("Setup.bin", "#!/bin/sh\n", c.mode);
    dialogs.ScriptAnswer(TModalResult::mrYes);
    bool splashStayed = false;
    WhenReady([&] { return dialogs.CallCount() == 2 && splash_ != nullptr && !splash_->Starting(); },
              [&] {
                splashStayed = splash_->isVisible();
                QTest::mouseClick(splash_, Qt::LeftButton);
              });
    EXPECT_EQ(Start(), 0) << c.installer << " " << c.mode;
    EXPECT_TRUE(splashStayed) << c.mode;
    EXPECT_FALSE(mainWindowShown) << c.mode;
    EXPECT_EQ(Messages(), (std::vector<std::string>{std::string(kNewerVersionQuestion),
                                                    std::string(kInstallerDownloadFailed)}));
  }
  EXPECT_TRUE(processes->requests.empty());
  EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "evil"));
}

TEST_F(UpdateStartupTest, ATricklingListLetsStartUpGoOnWithinItsLimit) {
  ASSERT_TRUE(server.Started());
  // A byte a second: the whole list would take over a minute, far more than
  // a start-up takes even on a loaded machine, so the bound below tells the
  // list's 2 s limit from a start-up that waits for the whole list.
  server.Put("List.txt", "2.0.0\nSetup.bin\n" + std::string(64, '\n'), "slow");
  prepare = [](TMainForm& form) {
    form.Updates().Downloader().SetLimits(TDownloadKind::List, {1 << 20, 8000ms, 2s, false});
  };
  // A click on the splash while the list trickles in changes nothing.
  bool clickedWhileStarting = false;
  WhenReady([&] { return splash_ != nullptr && splash_->Starting(); },
            [&] {
              clickedWhileStarting = true;
              QTest::mouseClick(splash_, Qt::LeftButton);
            });
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(Start(), 0);
  EXPECT_TRUE(clickedWhileStarting);
  EXPECT_TRUE(mainWindowShown);
  EXPECT_LT(clock.elapsed(), 40000);
  EXPECT_EQ(dialogs.CallCount(), 0u);
}

TEST_F(UpdateStartupTest, NewModelsAreOfferedDownloadedAndShownInTheLibraryReport) {
  ASSERT_TRUE(server.Started());
  server.Put("List.txt", "1.0.0\nSetup.bin\nLD-NEW\n1\nmodels/new.cabinet\n1.4.0\nEvil\n1\n..\n1.0\n"
                        "LD-CUT\n1\nmodels/cut.cabinet\n1.4.0\n");
  fs::create_directories(server.Folder() / "root" / "models");
  server.Put("models/new.cabinet", DemoCabinetBytes());
  // Half of it and the connection closed, with no length to tell.
  server.Put("models/cut.cabinet", DemoCabinetBytes(), "no-length");
  dialogs.ScriptAnswer(TModalResult::mrYes);
  bool reportShown = false;
  bool splashShownWithReport = true;
  // The report is Preferences on its library tab, shown without modality.
  const auto shownOptions = [] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* options = qobject_cast<TOptionsForm*>(window); options != nullptr && options->isVisible()) {
        return options;
      }
    }
    return static_cast<TOptionsForm*>(nullptr);
  };
  EXPECT_EQ(Start([&](TMainForm&) {
              WhenReady([&] { return shownOptions() != nullptr; },
                        [&] {
                          TOptionsForm& options = *shownOptions();
                          reportShown = options.CurrentTab() == TOptionsTab::Library &&
                                        options.LibraryStringGrid().rowCount() == 1 && !options.isModal();
                          // Start-up has ended: the splash does not stay behind the report.
                          splashShownWithReport = splash_->isVisible();
                          options.close();
                          QApplication::quit();
                        });
            }),
            0);
  ASSERT_EQ(dialogs.CallCount(), 2u);
  EXPECT_EQ(dialogs.Calls()[0].text, "There are new models available:\r\n\r\n LD-NEW,  Evil,  LD-CUT, \r\n\r\n"
                                     "Do you want to download and install them?");
  EXPECT_EQ(dialogs.Calls()[1].text, ModelDownloadsFailedMessage({"Evil", "LD-CUT"}));
  EXPECT_TRUE(fs::exists(Cabinets() / "new.cabinet"));
  EXPECT_FALSE(fs::exists(Cabinets() / "cut.cabinet"));
  EXPECT_TRUE(reportShown);
  EXPECT_FALSE(splashShownWithReport);
  EXPECT_EQ(server.Paths(), (std::vector<std::string>{"/List.txt", "/models/new.cabinet", "/models/cut.cabinet"}));
}

TEST_F(UpdateStartupTest, CheckForUpdatesOffersToSaveTheProjectBeforeTheInstallerStarts) {
  ASSERT_TRUE(server.Started());
  server.Put("List.txt", "1.9.9\nSetup.bin\n");
  server.Put("Setup.bin", "#!/bin/sh\n");
  bool stayed = false;
  EXPECT_EQ(Start([&](TMainForm& form) {
              server.Put("List.txt", "2.0.0\nSetup.bin\n");
              form.AcousticProject().SetIsProjectModified(true);
              // Yes to the new version, then Cancel to the offer to save.
              dialogs.ScriptAnswer(TModalResult::mrYes);
              dialogs.ScriptAnswer(TModalResult::mrCancel);
              form.Updates().CheckForUpdates();
              stayed = processes->requests.empty() && form.isVisible();
              // Yes again, and No: the project is left and the installer runs.
              dialogs.ScriptAnswer(TModalResult::mrYes);
              dialogs.ScriptAnswer(TModalResult::mrNo);
              form.Updates().CheckForUpdates();
            }),
            0);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(Messages(), (std::vector<std::string>{std::string(kNewerVersionQuestion),
                                                  std::string(kSaveCurrentProjectQuestion),
                                                  std::string(kNewerVersionQuestion),
                                                  std::string(kSaveCurrentProjectQuestion)}));
  EXPECT_EQ(processes->requests.size(), 1u);
  // The window closed with its settings written back.
  EXPECT_TRUE(fs::exists(home.PrefIni()));
}

}  // namespace
}  // namespace lumira
