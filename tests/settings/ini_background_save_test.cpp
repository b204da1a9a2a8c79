// Saves made by the settings object's own thread: the file ends as the
// latest text, whole, and nothing is lost when the object goes away.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/logger.h"
#include "settings/ini_file.h"
#include "support/temp_folder.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempFolder;

// Nothing but the file itself: no temporary file of a save is left over.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(IniBackgroundSave, ABurstOfChangesEndsAsTheLatestText) {
  TempFolder dir;
  const auto file = dir / "Pref.ini";
  TMemIniFile ini(file, /*autoSave=*/true);
  ini.SaveInBackground();
  for (int i = 0; i < 300; ++i) {
    ini.WriteInteger("Options", "RenderQuality", i % 7);
    ini.WriteInteger("Options", "Key" + std::to_string(i % 13), i);
    if (i % 50 == 0) {
      TIniUpdateBatch batch(ini);
      ini.EraseSection("Panels");
      ini.WriteBool("Panels", "ViewTools", i % 100 == 0);
    }
  }
  ASSERT_TRUE(ini.Flush());
  EXPECT_TRUE(ini.SaveStatus());
  EXPECT_EQ(ReadText(file), ini.Text());
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"Pref.ini"});

  // An explicit save waits for its own text.
  ini.WriteString("MainForm", "LastPath", "/home/a b");
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(ReadText(file), ini.Text());
}

TEST(IniBackgroundSave, TheLastChangeReachesTheDiskWhenTheObjectGoes) {
  TempFolder dir;
  const auto file = dir / "Pref.ini";
  {
    TMemIniFile ini(file, /*autoSave=*/true);
    ini.SaveInBackground();
    ini.WriteInteger("MainForm", "Width", 800);
    ini.WriteInteger("MainForm", "Width", 1280);
  }
  EXPECT_EQ(ReadText(file), "[MainForm]\nWidth=1280\n");
}

// A save that cannot be made is told by Flush and SaveStatus and logged;
// the next change after the cause is gone is saved as usual.
TEST(IniBackgroundSave, AFailedSaveIsReportedAndLoggedAndTheNextOneWorks) {
  TempFolder dir;
  const auto file = dir / "gone" / "Pref.ini";  // its folder does not exist
  LogCapture log;
  TMemIniFile ini(file, /*autoSave=*/true);
  ini.SaveInBackground();
  ini.WriteInteger("Options", "ColorSteps", 3);
  EXPECT_EQ(ini.Flush().Code(), FileStatusCode::IOError);
  EXPECT_EQ(ini.SaveStatus().Code(), FileStatusCode::IOError);
  EXPECT_TRUE(log.Contains("the settings were not saved"));

  fs::create_directories(file.parent_path());
  ini.WriteInteger("Options", "ColorSteps", 4);
  ASSERT_TRUE(ini.Flush());
  EXPECT_TRUE(ini.SaveStatus());
  EXPECT_EQ(ReadText(file), "[Options]\nColorSteps=4\n");
}

}  // namespace
}  // namespace lumira
