#include "dialogs/about_form.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "dialogs/startup.h"
#include "support_qt/qt_test_environment.h"
#include "support_qt/temp_home.h"
#include "qtplatform/qt_platform.h"
#include "platform/headless_dialogs.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;

using test::TempHome;

// Stands in for the main window: records the end of start-up.
class FakeMainWindow final : public IMainWindowStartup {
public:
  // Holds references only, so the splash and the call log must outlive this object; the tests keep
  // both on their stack until RunStartup returns.
  FakeMainWindow(TAboutForm& splash, std::vector<std::string>& calls)
      : splash_(splash), calls_(calls) {}
  void ReadLibraryFiles() override { calls_.push_back("ReadLibraryFiles"); }
  void CheckNewModelsOnInternet() override { calls_.push_back("CheckNewModelsOnInternet"); }
  void ShowFilesToUpdate() override { calls_.push_back("ShowFilesToUpdate"); }
  void OrganizeCabinetModels() override { calls_.push_back("OrganizeCabinetModels"); }
  void ShowMainWindow() override {
    calls_.push_back("ShowMainWindow");
    // The label texts and their visibility are read at the moment of hand-over, so the log shows
    // what the splash displays when the main window appears.
    calls_.push_back(splash_.SoftNameLabel()->text().toStdString());
    calls_.push_back(splash_.VersionLabel()->text().toStdString());
    calls_.push_back(splash_.SoftNameLabel()->isVisible() ? "labels shown" : "labels hidden");
    // The zero-delay shot runs only once control is back in the event loop, after start-up has
    // handled ShowMainWindow, so the splash's state at that point is what gets logged before the
    // quit ends RunStartup.
    QTimer::singleShot(0, [this] {
      calls_.push_back(splash_.isVisible() ? "splash visible" : "splash closed");
      QApplication::quit();
    });
  }

private:
  TAboutForm& splash_;
  std::vector<std::string>& calls_;
};

class DeclinedUpdate final : public IUpdateCheck {
public:
  int runs = 0;
  bool installing = false;
  // Counts each call; returning true means an update is being installed.
  bool ActualizaSoftware() override {
    ++runs;
    return installing;
  }
};

TEST(StartupWindow, MissingAppDatShowsItsMessageAndEndsWithoutTheMainWindow) {
  QApplication& app = *qApp;
  TempHome program({"LgSplsh.dat", "Splsh.dat", "LgMn.dat"});
  const fs::path dataHome = program.Base().dataHome;
  ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  THeadlessDialogs dialogs;
  TScopedDialogs scoped(dialogs);
  bool mainWindowCreated = false;
  TStartupOptions options;
  options.appPath = program.ProgramFolder();
  options.versionText = "0.1.0.0";
  options.createMainWindow = [&](TAboutForm&) -> std::unique_ptr<IMainWindowStartup> {
    mainWindowCreated = true;
    return nullptr;
  };
  // Would hang the test if the event loop ran.
  const test::LoopDeadline deadline(5000);
  EXPECT_EQ(RunStartup(app, options), kExitMissingInstallFile);
  EXPECT_FALSE(mainWindowCreated);
  ASSERT_EQ(dialogs.CallCount(), 1u);
  EXPECT_EQ(dialogs.Calls()[0].text,
            "Cannot find file: app.dat  Re-Install the application to fix this.");
  EXPECT_EQ(dialogs.Calls()[0].type, TMsgDlgType::mtWarning);
  EXPECT_FALSE(fs::exists(dataHome));
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

// With no headless dialogs in scope, real message boxes appear; the 20 ms timer accepts whichever
// box is modal, so the log proves that each missing file is reported in turn, app.dat first,
// before start-up gives up.
TEST(StartupWindow, MissingFilesShowRealMessageBoxesInTurn) {
  QApplication& app = *qApp;
  const auto platform = InstallQtPlatform();
  TempHome program({"LgMn.dat"});
  std::vector<std::string> shown;
  // Answers each message box as the user would.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown.push_back(box->text().toStdString());
      box->accept();
    }
  });
  closer.start(20);
  TStartupOptions options;
  options.appPath = program.ProgramFolder();
  options.versionText = "0.1.0.0";
  EXPECT_EQ(RunStartup(app, options), kExitMissingInstallFile);
  EXPECT_EQ(shown,
            (std::vector<std::string>{
                "Cannot find file: app.dat  Re-Install the application to fix this.",
                "Cannot find file: LgSplsh.dat  Re-Install the application to fix this.",
                "Cannot find file: Splsh.dat  Re-Install the application to fix this."}));
}

TEST(StartupWindow, FirstActivationShowsTheIdentityThenHandsOverOnce) {
  QApplication& app = *qApp;
  TempHome program({"app.dat", "LgSplsh.dat", "Splsh.dat", "LgMn.dat"});
  THeadlessDialogs dialogs;
  TScopedDialogs scoped(dialogs);
  std::vector<std::string> calls;
  DeclinedUpdate update;
  TStartupOptions options;
  options.appPath = program.ProgramFolder();
  options.versionText = "2.1.0.15";
  options.updateCheck = &update;
  options.createMainWindow = [&](TAboutForm& splash) -> std::unique_ptr<IMainWindowStartup> {
    // These checks run inside the factory, before any hook has been called.
    EXPECT_TRUE(splash.InitiatingSystem());
    EXPECT_FALSE(splash.SoftNameLabel()->isVisibleTo(&splash));
    EXPECT_FALSE(splash.LogoImage()->pixmap().isNull());
    return std::make_unique<FakeMainWindow>(splash, calls);
  };
  const test::LoopDeadline deadline(5000);
  EXPECT_EQ(RunStartup(app, options), 0);
  EXPECT_EQ(dialogs.CallCount(), 0u);
  EXPECT_EQ(update.runs, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "ReadLibraryFiles", "CheckNewModelsOnInternet", "ShowFilesToUpdate",
                       "OrganizeCabinetModels", "ShowMainWindow", "Lumira 3D (64 bit)",
                       "Version 2.1.0 Build 15", "labels shown", "splash closed"}));
}

// With installing true, no hook is ever logged, and the splash is left open as the only window.
TEST(StartupWindow, AcceptedUpdateStopsTheStartAndAClickEndsIt) {
  QApplication& app = *qApp;
  TempHome program({"app.dat", "LgSplsh.dat", "Splsh.dat"});
  std::vector<std::string> calls;
  DeclinedUpdate update;
  update.installing = true;
  TAboutForm* shown = nullptr;
  TStartupOptions options;
  options.appPath = program.ProgramFolder();
  options.versionText = "1.0.0.0";
  options.updateCheck = &update;
  options.createMainWindow = [&](TAboutForm& splash) -> std::unique_ptr<IMainWindowStartup> {
    shown = &splash;
    return std::make_unique<FakeMainWindow>(splash, calls);
  };
  // Once the activation has run, a click on the splash closes it, which
  // ends the program while it is still the main window.
  QTimer::singleShot(200, [&] {
    // A failing ASSERT here returns only from the lambda, not from the test.
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    shown->close();
  });
  const test::LoopDeadline deadline(5000);
  EXPECT_EQ(RunStartup(app, options), 0);
  EXPECT_EQ(update.runs, 1);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace lumira
