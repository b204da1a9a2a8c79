/*
 * Tests that load the splash data from files beside the program: app.dat, base64 text of the
 * identity INI, two base64 picture files, and the main-window logo LgMn.dat. THeadlessDialogs
 * records message boxes instead of showing them, and TScopedDialogs installs it for the test's
 * scope, so the tests can count the warnings and compare them in order. A missing or unreadable
 * file produces a warning and makes MustEnd true, and the built-in identity stays in place.
 */
#include "identity/splash_startup.h"

#include <gtest/gtest.h>

#include "identity/install_data.h"
#include "platform/headless_dialogs.h"
#include "support/temp_folder.h"

namespace lumira {
namespace {

using test::TempFolder;

// "[AppInfo]\nAPP_CAPTION=Test Caption\nCOPYRIGHT=Us\n"
constexpr const char* kAppInfo =
    "W0FwcEluZm9dCkFQUF9DQVBUSU9OPVRlc3QgQ2FwdGlvbgpDT1BZUklHSFQ9VXMK";

// Returns the text of each recorded dialog in order, and fails the test if any dialog is not a
// warning with only an OK button.
std::vector<std::string> Texts(const THeadlessDialogs& dialogs) {
  std::vector<std::string> texts;
  for (const TDialogCall& call : dialogs.Calls()) {
    EXPECT_EQ(call.type, TMsgDlgType::mtWarning);
    EXPECT_EQ(call.buttons, TMsgDlgButtons::mbOK);
    texts.push_back(call.text);
  }
  return texts;
}

TEST(SplashStartup, AllFilesPresent) {
  TempFolder app;
  app.WriteText("app.dat", kAppInfo);
  // The picture files hold base64 text, and the loaded data keeps the decoded raw bytes.
  app.WriteText("LgSplsh.dat", "AQID");  // bytes 1 2 3
  app.WriteText("Splsh.dat", "BAU=");    // bytes 4 5
  THeadlessDialogs dialogs;
  TScopedDialogs scoped(dialogs);
  // The version string is split into parts, as ParseAppVersion does.
  const TSplashData data = LoadSplashData(app.Path(), "2.1.0.15");
  EXPECT_FALSE(data.MustEnd());
  EXPECT_EQ(dialogs.CallCount(), 0u);
  EXPECT_EQ(data.AppInfoFilePath, app.Path() / "app.dat");
  EXPECT_EQ(data.Identity.AppCaption, "Test Caption");
  // Once app.dat is read, keys it lacks take ReadApplicationInfo's defaults, not the built-in
  // identity's values.
  EXPECT_EQ(data.Identity.SoftwareName, "AppName");
  EXPECT_EQ(data.Identity.AppFolder, "");
  EXPECT_EQ(data.LogoPicture, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(data.SplashPicture, (std::vector<uint8_t>{4, 5}));
  EXPECT_EQ(data.Version.Major_Version, 2);
  // The label appends " (64 bit)" to the caption.
  EXPECT_EQ(SoftNameLabelText(data.Identity), "Test Caption (64 bit)");
  EXPECT_EQ(CopyrightLabelText("", data.Identity), "\xC2\xA9 Us");
}

TEST(SplashStartup, EveryMissingFileWarnsInOrderAndEndsTheStart) {
  TempFolder app;
  THeadlessDialogs dialogs;
  TScopedDialogs scoped(dialogs);
  // The folder is empty. Each of the three files gets its own warning, in a fixed order. Checking
  // goes on after the first failure, and every name is also listed in MissingFiles.
  const TSplashData data = LoadSplashData(app.Path(), "1.0.0.0");
  EXPECT_TRUE(data.MustEnd());
  EXPECT_EQ(Texts(dialogs),
            (std::vector<std::string>{
                "Cannot find file: app.dat  Re-Install the application to fix this.",
                "Cannot find file: LgSplsh.dat  Re-Install the application to fix this.",
                "Cannot find file: Splsh.dat  Re-Install the application to fix this."}));
  // The built-in identity stays in force.
  EXPECT_EQ(data.Identity.AppCaption, "Lumira 3D");
  EXPECT_EQ(data.MissingFiles,
            (std::vector<std::string>{"app.dat", "LgSplsh.dat", "Splsh.dat"}));
}

TEST(SplashStartup, CorruptFileIsReportedAndEndsTheStart) {
  TempFolder app;
  // "*" is outside the base64 alphabet, so app.dat is found but cannot be read, which gives
  // "Cannot read" instead of "Cannot find".
  app.WriteText("app.dat", "not*base64");
  app.WriteText("LgSplsh.dat", "AQID");
  // A file that decodes to zero bytes counts as unreadable. LgSplsh.dat decodes and gets no
  // warning.
  app.WriteText("Splsh.dat", "");  // decodes to nothing
  THeadlessDialogs dialogs;
  TScopedDialogs scoped(dialogs);
  const TSplashData data = LoadSplashData(app.Path(), "1.0.0.0");
  EXPECT_TRUE(data.MustEnd());
  EXPECT_EQ(Texts(dialogs),
            (std::vector<std::string>{
                "Cannot read file: app.dat  Re-Install the application to fix this.",
                "Cannot read file: Splsh.dat  Re-Install the application to fix this."}));
  // After a failed read, the built-in identity is kept rather than the reader's defaults.
  EXPECT_EQ(data.Identity.AppCaption, "Lumira 3D");
}

TEST(SplashStartup, MainLogoIsLookedUpBesideTheProgramNotInTheCurrentFolder) {
  TempFolder app;
  TempFolder elsewhere;
  elsewhere.WriteText("LgMn.dat", "AQID");
  const auto previous = std::filesystem::current_path();
  // The working folder now holds a LgMn.dat, so a lookup relative to the working folder would
  // wrongly succeed.
  std::filesystem::current_path(elsewhere.Path());
  THeadlessDialogs dialogs;
  TScopedDialogs scoped(dialogs);
  std::vector<uint8_t> bytes;
  // Returns false and warns when LgMn.dat is absent from the given folder.
  EXPECT_FALSE(LoadMainWindowLogo(app.Path(), bytes));
  app.WriteText("LgMn.dat", "BAU=");
  EXPECT_TRUE(LoadMainWindowLogo(app.Path(), bytes));
  // The working folder is restored before the remaining checks, so later tests in the process run
  // from the original folder.
  std::filesystem::current_path(previous);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{4, 5}));
  EXPECT_EQ(Texts(dialogs),
            (std::vector<std::string>{
                "Cannot find file: LgMn.dat  Re-Install the application to fix this."}));
}

}  // namespace
}  // namespace lumira
