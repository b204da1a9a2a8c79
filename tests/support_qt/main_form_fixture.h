#pragma once
// The main window in a temporary home: the program's install files in a
// folder of their own, the user's folders beside it, scripted dialogs and
// the splash whose first activation applies the settings.

#include <gtest/gtest.h>

#include <memory>

#include "dialogs/about_form.h"
#include "mainwindow/window/main_form.h"
#include "platform/headless_dialogs.h"
#include "support_qt/temp_home.h"

namespace lumira::test {

// The main window's options as start-up gives them: the splash's identity
// and version, the user's folders under `base`.
TMainFormOptions MainFormOptions(TAboutForm& splash, const TUserBaseFolders& base);

class MainFormTest : public ::testing::Test {
protected:
  MainFormTest();
  ~MainFormTest() override;

  std::unique_ptr<TMainForm> MakeForm();
  // Shows the window and runs its first activation (settings applied).
  std::unique_ptr<TMainForm> StartedForm();
  // A started window of the given size on the demo library, its model menus built.
  std::unique_ptr<TMainForm> FormOnDemoLibrary(int width, int height);

  TempHome home_;
  THeadlessDialogs dialogs_;
  TScopedDialogs scoped_;
  std::unique_ptr<TAboutForm> splash_;
};

}  // namespace lumira::test
