/*
 * Makes the main window for tests from the fixture's temporary home and splash, at three levels:
 * made, made and shown, and shown on the demo library at a given size.
 */
#include "support_qt/main_form_fixture.h"

#include "demo_library.h"
#include "identity/splash_startup.h"

namespace lumira::test {

TMainFormOptions MainFormOptions(TAboutForm& splash, const TUserBaseFolders& base) {
  TMainFormOptions options;
  options.Identity = splash.Identity();
  options.Version = splash.Version();
  options.BaseFolders = base;
  options.Splash = &splash;
  return options;
}

// Members initialise in declaration order. home_ copies the install files before the splash loads
// from its program folder, and dialogs_ exists before scoped_ takes it.
MainFormTest::MainFormTest()
    : home_(kAllInstallFiles),
      scoped_(dialogs_),
      splash_(std::make_unique<TAboutForm>(LoadSplashData(home_.ProgramFolder(), "2.1.0.15"))) {}

MainFormTest::~MainFormTest() = default;

std::unique_ptr<TMainForm> MainFormTest::MakeForm() {
  return std::make_unique<TMainForm>(MainFormOptions(*splash_, home_.Base()));
}

std::unique_ptr<TMainForm> MainFormTest::StartedForm() {
  auto form = MakeForm();
  form->ShowMainWindow();
  return form;
}

std::unique_ptr<TMainForm> MainFormTest::FormOnDemoLibrary(int width, int height) {
  // EXPECT rather than ASSERT, because this method returns a value; a failed write still yields a
  // started form.
  EXPECT_TRUE(demo::WriteDemoLibrary(home_.Base().dataHome / "Lumira3D"));
  auto form = StartedForm();
  form->ReadLibraryFiles();
  form->OrganizeCabinetModels();
  form->resize(width, height);
  return form;
}

}  // namespace lumira::test
