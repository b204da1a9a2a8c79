#include "settings/ini_file.h"

#include <clocale>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/logger.h"
#include "support/temp_folder.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;
using test::ReadText;
using test::TempFolder;

TEST(IniFile, ParsesSectionsKeysAndIgnoresNoise) {
  TMemIniFile ini;
  ini.SetText(
      "stray=1\r\n"
      "; comment\r\n"
      "[ Main ]\r\n"
      "  Width = 1000 \r\n"
      "noequals\r\n"
      "Width=5\r\n"  // a repeated key keeps its first value
      "=empty key\r\n"
      "[Other]\n"
      "Path=C:\\x=y\n"
      "[main]\n"
      "Height=700\n");
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Main", "Other"}));
  EXPECT_EQ(ini.Keys("MAIN"), (std::vector<std::string>{"Width", "Height"}));
  EXPECT_EQ(ini.ReadInteger("main", "WIDTH", 0), 1000);
  EXPECT_EQ(ini.ReadString("Other", "Path", ""), "C:\\x=y");
  EXPECT_FALSE(ini.ValueExists("Main", "stray"));
  EXPECT_EQ(ini.ReadString("Missing", "Key", "dflt"), "dflt");

  ini.SetText("\xEF\xBB\xBF[AppInfo]\nAPP_CAPTION=Lumira 3D\n");
  EXPECT_EQ(ini.ReadString("AppInfo", "APP_CAPTION", ""), "Lumira 3D");
}

TEST(IniFile, TypedReadsFallBackOnBadText) {
  TMemIniFile ini;
  ini.SetText(
      "[S]\n"
      "int=-42\nhex=$FF\nhex2=0x10\nbig=2147483648\nword=abc\nhalf=12abc\n"
      "colour=-15329255\nhexcolour=$FF161819\nhexbig=$100000000\nsigns=$-5\n"
      "dot=0.25\ncomma=0,25\nnan=NaN\n"
      "t=1\nf=0\nseven=7\nTrue=True\n");
  EXPECT_EQ(ini.ReadInteger("S", "int", 0), -42);
  EXPECT_EQ(ini.ReadInteger("S", "hex", 0), 255);
  EXPECT_EQ(ini.ReadInteger("S", "hex2", 0), 16);
  EXPECT_EQ(ini.ReadInteger("S", "big", 9), 9);
  EXPECT_EQ(ini.ReadInteger("S", "word", 9), 9);
  EXPECT_EQ(ini.ReadInteger("S", "half", 9), 9);
  EXPECT_EQ(static_cast<uint32_t>(ini.ReadInteger("S", "colour", 0)), 0xFF161819u);
  EXPECT_EQ(static_cast<uint32_t>(ini.ReadInteger("S", "hexcolour", 0)), 0xFF161819u);
  EXPECT_EQ(ini.ReadInteger("S", "hexbig", 9), 9);
  EXPECT_EQ(ini.ReadInteger("S", "signs", 9), 9);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "dot", 0), 0.25);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "comma", 0), 0.25);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "nan", 0.5), 0.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "word", 0.5), 0.5);
  EXPECT_TRUE(ini.ReadBool("S", "t", false));
  EXPECT_FALSE(ini.ReadBool("S", "f", true));
  EXPECT_TRUE(ini.ReadBool("S", "seven", false));
  // Not an integer: the default, as the file's readers always did.
  EXPECT_FALSE(ini.ReadBool("S", "True", false));
}

TEST(IniFile, FloatsAreWrittenWithADotWhateverTheLocale) {
  // A locale with a decimal comma, when the system has one.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  TMemIniFile ini;
  ini.WriteFloat("O", "a", 0.9);
  ini.WriteFloat("O", "b", -3);
  ini.WriteFloat("O", "c", 0.00001);
  ini.WriteFloat("O", "d", 1e20);
  ini.WriteFloat("O", "e", 0.1 + 0.2);
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(ini.ReadString("O", "a", ""), "0.9");
  EXPECT_EQ(ini.ReadString("O", "b", ""), "-3");
  EXPECT_EQ(ini.ReadString("O", "c", ""), "0.00001");
  EXPECT_EQ(ini.ReadString("O", "d", ""), "100000000000000000000");
  EXPECT_DOUBLE_EQ(ini.ReadFloat("O", "e", 0), 0.1 + 0.2);
  EXPECT_EQ(ini.ReadFloat("O", "e", 0), 0.1 + 0.2);  // exact round trip
  if (!german) GTEST_LOG_(INFO) << "de_DE locale not installed; checked in the C locale";
}

TEST(IniFile, ValuesStayOneLineAndBadKeysAreRefused) {
  TMemIniFile ini;
  ini.WriteString("S", "path", "first\nsecond=x\r\n[Evil]");
  ini.WriteString("S", "bad=key", "v");
  ini.WriteString("S", " ", "v");
  ini.WriteString("S]\n[T", "k", "v");
  TMemIniFile reread;
  reread.SetText(ini.Text());
  EXPECT_EQ(reread.Sections(), (std::vector<std::string>{"S"}));
  EXPECT_EQ(reread.Keys("S"), (std::vector<std::string>{"path"}));
  EXPECT_EQ(reread.ReadString("S", "path", ""), "first second=x  [Evil]");
}

TEST(IniFile, AutomaticSavingWritesEveryChangeAndBatchesSaveOnce) {
  TempFolder dir;
  const auto file = dir / "Pref.ini";
  TMemIniFile ini(file, /*autoSave=*/true);
  EXPECT_TRUE(ini.LoadStatus());
  EXPECT_FALSE(std::filesystem::exists(file));
  ini.WriteInteger("MainForm", "Width", 800);
  EXPECT_EQ(ReadText(file), "[MainForm]\nWidth=800\n");
  {
    TIniUpdateBatch batch(ini);
    ini.WriteInteger("MainForm", "Height", 600);
    ini.WriteBool("Panels", "ViewTools", false);
    EXPECT_EQ(ReadText(file), "[MainForm]\nWidth=800\n");  // not yet
  }
  EXPECT_EQ(ReadText(file), "[MainForm]\nWidth=800\nHeight=600\n\n[Panels]\nViewTools=0\n");
  ini.DeleteKey("mainform", "height");
  ini.EraseSection("PANELS");
  EXPECT_EQ(ReadText(file), "[MainForm]\nWidth=800\n");

  TMemIniFile reopened(file);
  EXPECT_EQ(reopened.ReadInteger("MainForm", "Width", 0), 800);
  EXPECT_FALSE(reopened.AutoSave());
}

TEST(IniFile, UnreadableFileIsNeverOverwritten) {
  TempFolder dir;
  // A folder where the file should be: it cannot be read as a file.
  std::filesystem::create_directories(dir / "Pref.ini");
  TMemIniFile ini(dir / "Pref.ini", /*autoSave=*/true);
  EXPECT_FALSE(ini.LoadStatus());
  EXPECT_FALSE(ini.AutoSave());
  ini.WriteInteger("A", "b", 1);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Pref.ini"));

  TMemIniFile memoryOnly;
  EXPECT_EQ(memoryOnly.UpdateFile().Code(), FileStatusCode::IOError);
}

// Keys are found through an index, so a large file loads in linear time
// (300,000 keys once took many minutes: every key was looked up by a scan
// of those before it). Order, spelling and first values stay as they were.
TEST(IniFile, LargeFilesKeepTheirOrderAndFirstValues) {
  constexpr int kKeys = 300000;
  std::string text = "[Big]\n";
  for (int i = 0; i < kKeys; ++i) text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  text += "[big]\nKEY7=again\nExtra=x\n[Small]\nA=1\n";
  TMemIniFile ini;
  ini.SetText(text);
  EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Big", "Small"}));
  const std::vector<std::string> keys = ini.Keys("BIG");
  ASSERT_EQ(keys.size(), kKeys + 1u);
  EXPECT_EQ(keys.front(), "Key0");
  EXPECT_EQ(keys[kKeys - 1], "Key" + std::to_string(kKeys - 1));
  EXPECT_EQ(keys.back(), "Extra");
  EXPECT_EQ(ini.ReadString("big", "key7", ""), "7");
  for (int i = 0; i < kKeys; i += 997) ASSERT_EQ(ini.ReadInteger("Big", "KEY" + std::to_string(i), -1), i);
  EXPECT_EQ(ini.SkippedLines(), 1u);  // the repeated KEY7
}

// Lookups stay right after keys and sections are taken out of the middle.
TEST(IniFile, DeletingKeepsTheOtherKeysAndSectionsFound) {
  TMemIniFile ini;
  ini.SetText("[A]\na=1\nb=2\nc=3\n[B]\nx=1\n[C]\ny=2\n");
  ini.DeleteKey("a", "A");
  EXPECT_EQ(ini.ReadInteger("A", "c", 0), 3);
  ini.WriteInteger("A", "b", 20);
  ini.WriteInteger("A", "a", 10);  // back, at the end
  EXPECT_EQ(ini.Keys("A"), (std::vector<std::string>{"b", "c", "a"}));
  ini.EraseSection("b");
  EXPECT_EQ(ini.ReadInteger("C", "y", 0), 2);
  ini.WriteInteger("c", "z", 3);
  ini.WriteInteger("B", "x", 5);
  EXPECT_EQ(ini.Text(), "[A]\nb=20\nc=3\na=10\n\n[C]\ny=2\nz=3\n\n[B]\nx=5\n");
}

// A file whose lines the parser could not keep is copied to "<name>.bak"
// before the first write replaces it, and the log says so; saved by the
// caller or in the background (true).
class DamagedIniFile : public ::testing::TestWithParam<bool> {
protected:
  // An auto-saving file object, saving as the parameter says.
  void Open(TMemIniFile& ini) const {
    if (GetParam()) ini.SaveInBackground();
  }
};

TEST_P(DamagedIniFile, IsKeptBesideItBeforeTheFirstWrite) {
  TempFolder dir;
  const std::string damaged =
      "stray\n[MainForm]\nWidth=900\ngarbage line\n; note\nwidth=1\n=v\n\x01\x02\xFF\n";
  const fs::path file = dir.WriteText("Pref.ini", damaged);
  LogCapture log;
  TMemIniFile ini(file, /*autoSave=*/true);
  Open(ini);
  EXPECT_EQ(ini.SkippedLines(), 6u);
  EXPECT_FALSE(fs::exists(dir / "Pref.ini.bak"));  // nothing written yet
  ini.WriteInteger("MainForm", "Height", 700);
  ASSERT_TRUE(ini.Flush());
  EXPECT_EQ(ReadText(dir / "Pref.ini.bak"), damaged);
  EXPECT_EQ(ReadText(file), "[MainForm]\nWidth=900\nHeight=700\n");
  EXPECT_TRUE(log.Contains("Pref.ini.bak"));
  // Only the first write copies: the copy keeps the file as it was.
  ini.WriteInteger("MainForm", "Height", 800);
  ASSERT_TRUE(ini.Flush());
  EXPECT_EQ(ReadText(dir / "Pref.ini.bak"), damaged);
  EXPECT_EQ(ReadText(file), "[MainForm]\nWidth=900\nHeight=800\n");

  // A copy that cannot be made leaves the damaged file alone, however
  // often it is asked to save.
  const fs::path other = dir.WriteText("Other.ini", damaged);
  fs::create_directories(dir / "Other.ini.bak");
  TMemIniFile blocked(other, /*autoSave=*/true);
  Open(blocked);
  blocked.WriteInteger("MainForm", "Height", 700);
  blocked.WriteInteger("MainForm", "Height", 800);
  EXPECT_FALSE(blocked.Flush());
  EXPECT_FALSE(blocked.SaveStatus());
  EXPECT_EQ(ReadText(other), damaged);
}

INSTANTIATE_TEST_SUITE_P(SavedByCallerOrInBackground, DamagedIniFile, ::testing::Bool());

TEST(IniFile, ACleanFileComesBackByteIdenticalWithoutACopy) {
  TempFolder dir;
  const std::string clean = "[MainForm]\nWidth=900\nLastPath=/home/a b\n\n[Panels]\nViewTools=1\n";
  const fs::path file = dir.WriteText("Pref.ini", clean);
  TMemIniFile ini(file, /*autoSave=*/true);
  EXPECT_EQ(ini.SkippedLines(), 0u);
  ini.WriteInteger("MainForm", "Width", 900);  // unchanged: nothing written
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(ReadText(file), clean);
  EXPECT_FALSE(fs::exists(dir / "Pref.ini.bak"));
}

}  // namespace
}  // namespace lumira
