#pragma once
// The main window in a temporary home: the program's install files in a
// folder of their own, the user's folders beside it, scripted dialogs and
// the splash whose first activation applies the settings.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "demo_library.h"
#include "dialogs/about_form.h"
#include "identity/splash_startup.h"
#include "mainwindow/window/main_form.h"
#include "platform/headless_dialogs.h"

namespace lumira::test {

namespace fs = std::filesystem;

// A temporary home with the program's install files in a folder of its own.
class TempHome {
public:
  explicit TempHome(const std::vector<std::string>& installFiles) {
    root_ = fs::temp_directory_path() / ("lumira_mainwin_" + std::to_string(::getpid()) + "_" +
                                         std::to_string(counter_++));
    fs::remove_all(root_);
    fs::create_directories(ProgramFolder());
    for (const std::string& name : installFiles) {
      fs::copy_file(fs::path(LUMIRA_INSTALL_DATA_DIR) / name, ProgramFolder() / name);
    }
  }
  ~TempHome() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  fs::path ProgramFolder() const { return root_ / "program"; }
  TUserBaseFolders Base() const { return {root_ / "data", root_ / "Documents"}; }
  // Points the process's user folders here (for the real start-up path).
  void UseAsProcessHome() const {
    ::setenv("HOME", root_.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (root_ / "Documents").c_str(), 1);
  }
  fs::path PrefIni() const { return root_ / "data" / "Lumira3D" / "Pref.ini"; }

private:
  static inline int counter_ = 0;
  fs::path root_;
};

inline const std::vector<std::string> kAllInstallFiles = {"app.dat", "LgSplsh.dat", "Splsh.dat", "LgMn.dat"};

class MainFormTest : public ::testing::Test {
protected:
  MainFormTest()
      : home_(kAllInstallFiles),
        scoped_(dialogs_),
        splash_(std::make_unique<TAboutForm>(LoadSplashData(home_.ProgramFolder(), "2.1.0.15"))) {}

  std::unique_ptr<TMainForm> MakeForm() {
    TMainFormOptions options;
    options.Identity = splash_->Identity();
    options.Version = splash_->Version();
    options.BaseFolders = home_.Base();
    options.Splash = splash_.get();
    return std::make_unique<TMainForm>(std::move(options));
  }

  // Shows the window and runs its first activation (settings applied).
  std::unique_ptr<TMainForm> StartedForm() {
    auto form = MakeForm();
    form->ShowMainWindow();
    return form;
  }

  // A started window of the given size on the demo library, its model menus built.
  std::unique_ptr<TMainForm> FormOnDemoLibrary(int width, int height) {
    EXPECT_TRUE(demo::WriteDemoLibrary(home_.Base().dataHome / "Lumira3D"));
    auto form = StartedForm();
    form->ReadLibraryFiles();
    form->OrganizeCabinetModels();
    form->resize(width, height);
    return form;
  }

  TempHome home_;
  THeadlessDialogs dialogs_;
  TScopedDialogs scoped_;
  std::unique_ptr<TAboutForm> splash_;
};

}  // namespace lumira::test
