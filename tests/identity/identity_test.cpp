/*
 * Tests that read an application identity from INI text, check the built-in identity, turn
 * identity folder strings into relative paths, find per-user XDG folders from a given environment
 * map, create the application's folders, and split a four-part version string. FromText feeds each
 * INI test through ReadApplicationInfo, so they all use the same reader the program uses. The
 * folder tests use a TempFolder as HOME, so the data, settings and project paths they check or
 * create lie inside it.
 */
#include "identity/app_identity.h"

#include <gtest/gtest.h>

#include "identity/app_folders.h"
#include "identity/app_version.h"
#include "settings/ini_file.h"
#include "support/temp_folder.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Builds an identity from a string instead of a loaded file, so each test shows its whole input
// inline.
TAppIdentity FromText(const std::string& text) {
  TMemIniFile ini;
  ini.SetText(text);
  return ReadApplicationInfo(ini);
}

TEST(AppIdentity, ReadsEveryKeyWithoutRegardToCase) {
  const TAppIdentity id = FromText(
      "[appinfo]\n"
      "software_name=Lumira3D\n"
      "BRAND=THVtaXJhIEF1ZGlvIExhYg==\n"  // "Lumira Audio Lab"
      "APP_CAPTION=Lumira 3D\n"
      "BETATEST=[beta]\n"
      "WEB=https://w.example.org/\n"
      "EMAIL=s@example.org\n"
      "COPYRIGHT=2026 Us\n"
      "NEW_PROJECT_NAME=Fresh\n"
      "APP_FOLDER=\\Lumira3D\n"
      "APPPRJ_FOLDER=\\Lumira3D Projects\n"
      "NAME_FILEVERSION=v.txt\n"
      "URL_DESCARGA=http://u.example.org/\n"
      "PROJECTFILE_EXT=.L3DPrj\n");
  EXPECT_EQ(id.SoftwareName, "Lumira3D");
  // BRAND is stored base64-encoded, and the identity holds the decoded text.
  EXPECT_EQ(id.AppBrand, "Lumira Audio Lab");
  EXPECT_EQ(id.AppCaption, "Lumira 3D");
  EXPECT_EQ(id.NewProjectName, "Fresh");
  EXPECT_EQ(id.AppFolder, "\\Lumira3D");
  EXPECT_EQ(id.UpdateBaseURL, "http://u.example.org/");
  // The filter is built from SoftwareName and the extension: "Lumira3D" and ".L3DPrj" give
  // "Lumira3D Project File|*.L3DPrj". The All variant appends "|All|*.*".
  EXPECT_EQ(id.ProjectFileFilter, "Lumira3D Project File|*.L3DPrj");
  EXPECT_EQ(id.ProjectFileFilterAll, "Lumira3D Project File|*.L3DPrj|All|*.*");
  // No key sets the venue filter, yet it has a value, so it does not come from the file.
  EXPECT_EQ(id.VenueFileFilter, "Venue File|*.venue");
}

TEST(AppIdentity, AbsentKeysGiveTheirOwnDefaults) {
  // A BRAND value that is not valid base64 leaves AppBrand empty rather than raising an error or
  // keeping the raw text.
  const TAppIdentity id = FromText("[AppInfo]\nBRAND=not base64!\n");
  EXPECT_EQ(id.SoftwareName, "AppName");
  EXPECT_EQ(id.NewProjectName, "NewProject");
  EXPECT_EQ(id.ProjectFileExt, ".L3DPrj");
  EXPECT_EQ(id.AppFolder, "");
  EXPECT_EQ(id.AppCaption, "");
  EXPECT_EQ(id.UpdateBaseURL, "");
  EXPECT_EQ(id.AppBrand, "");
  EXPECT_EQ(id.ProjectFileFilter, "AppName Project File|*.L3DPrj");
  // Fixed names do not come from the file.
  EXPECT_EQ(id.CabinetsFolder, "\\Cabinets");
}

TEST(AppIdentity, BuiltInValues) {
  const TAppIdentity id = BuiltInIdentity();
  EXPECT_EQ(id.SoftwareName, "Lumira3D");
  EXPECT_EQ(id.AppCaption, "Lumira 3D");
  EXPECT_EQ(id.NewProjectName, "NewProject");
  EXPECT_EQ(id.AppFolder, "\\Lumira3D");
  EXPECT_EQ(id.AppProjectsFolder, "\\Lumira3D Projects");
  EXPECT_EQ(id.UpdateVersionFileName, "Lumira3DupdateVersion.txt");
  EXPECT_EQ(id.ProjectFileExt, ".L3DPrj");
  EXPECT_EQ(id.ProjectFileFilter, "Lumira 3D Project File|*.L3DPrj");
  EXPECT_EQ(id.ProjectFileFilterAll, "Lumira 3D Project File|*.L3DPrj|All|*.*");
  // Only the first 11 characters are compared, which is the leading "All Types |" group.
  EXPECT_EQ(id.LibraryFilesFilter.substr(0, 11), "All Types |");
}

TEST(AppFolders, BackslashesSeparateFolderNames) {
  // Backslashes and slashes both separate names. Leading and trailing separators are dropped, so
  // the result is always relative. ".." parts are discarded, so "\\..\\..\\etc" gives "etc", and
  // an empty string gives an empty path.
  EXPECT_EQ(FolderFromIdentity("\\Lumira3D"), fs::path("Lumira3D"));
  EXPECT_EQ(FolderFromIdentity("\\Lumira3D Projects"), fs::path("Lumira3D Projects"));
  EXPECT_EQ(FolderFromIdentity("\\Maker\\Lumira3D\\"), fs::path("Maker/Lumira3D"));
  EXPECT_EQ(FolderFromIdentity("/abs/x"), fs::path("abs/x"));
  EXPECT_EQ(FolderFromIdentity("\\..\\..\\etc"), fs::path("etc"));
  EXPECT_EQ(FolderFromIdentity(""), fs::path());
}

TEST(AppFolders, XdgLocationsAndTheIdentitysNames) {
  TempFolder home;
  // Only HOME is set, so data falls back to HOME/.local/share and projects to HOME/Documents.
  const TEnvironment plain = {{"HOME", home.Path().string()}};
  const TAppFolders folders = MakeAppFolders(BuiltInIdentity(), FindUserBaseFolders(plain));
  EXPECT_EQ(folders.AppDataPath, home.Path() / ".local/share/Lumira3D");
  // The settings file Pref.ini, CabinetsPath and TemplatesPath all sit inside AppDataPath.
  EXPECT_EQ(folders.SettingsFilePath, home.Path() / ".local/share/Lumira3D/Pref.ini");
  EXPECT_EQ(folders.ProjectFolder, home.Path() / "Documents/Lumira3D Projects");
  EXPECT_EQ(folders.CabinetsPath(), home.Path() / ".local/share/Lumira3D/Cabinets");
  EXPECT_EQ(folders.TemplatesPath(), home.Path() / ".local/share/Lumira3D/Templates");

  // XDG_DOCUMENTS_DIR in user-dirs.dirs is read with $HOME expanded, which makes documents
  // HOME/Dokumente.
  home.WriteText(".config/user-dirs.dirs",
                 "# written by xdg-user-dirs-update\n"
                 "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                 "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  // An absolute XDG_DATA_HOME replaces the HOME-based data folder.
  const TEnvironment xdg = {{"HOME", home.Path().string()},
                            {"XDG_DATA_HOME", (home.Path() / "data").string()}};
  const TUserBaseFolders base = FindUserBaseFolders(xdg);
  EXPECT_EQ(base.dataHome, home.Path() / "data");
  EXPECT_EQ(base.documents, home.Path() / "Dokumente");

  // A relative XDG_DATA_HOME is ignored, and the HOME-based default is used.
  const TEnvironment relative = {{"HOME", home.Path().string()},
                                 {"XDG_DATA_HOME", "relative/data"}};
  EXPECT_EQ(FindUserBaseFolders(relative).dataHome, home.Path() / ".local/share");
}

TEST(AppFolders, CreatesEveryMissingFolder) {
  TempFolder home;
  const TAppFolders folders = MakeAppFolders(
      BuiltInIdentity(), FindUserBaseFolders({{"HOME", home.Path().string()}}));
  // Returns 0 when every folder already exists or was made, and 1 in the blocked case at the end.
  EXPECT_EQ(CreateAppFolders(folders), 0);
  for (const auto& name :
       {"Cabinets", "Riggings", "Textures", "SoundSystems", "Ornaments", "Templates"}) {
    EXPECT_TRUE(fs::is_directory(folders.AppDataPath / name)) << name;
  }
  EXPECT_TRUE(fs::is_directory(folders.ProjectFolder));
  // Only folders are made; the settings file is not written.
  EXPECT_FALSE(fs::exists(folders.SettingsFilePath));
  EXPECT_EQ(CreateAppFolders(folders), 0);  // all there already

  // A plain file named "blocked" makes it impossible to create any folder beneath that name.
  home.WriteText("blocked", "a file where a folder should be");
  TAppFolders blocked = folders;
  blocked.ProjectFolder = home.Path() / "blocked" / "Projects";
  EXPECT_EQ(CreateAppFolders(blocked), 1);
}

TEST(AppVersion, FourPartsAndThreeNumbers) {
  // The four dot-separated parts are major, minor, release and build.
  const TAppVersion v = ParseAppVersion("2.1.0.15");
  EXPECT_EQ(VersionLabelText(v), "Version 2.1.0 Build 15");
  EXPECT_EQ(v.Major_Version, 2);
  EXPECT_EQ(v.Minor_Version, 1);
  EXPECT_EQ(v.Release_Version, 0);
  EXPECT_EQ(v.AppVersionStr, "2.1.0.15");

  // Without dots the whole text becomes the major part. Its number falls back to 0 and the other
  // parts stay empty, which gives the label "Version ?.. Build ".
  const TAppVersion unknown = ParseAppVersion("?");
  EXPECT_EQ(unknown.AppMajorVersion, "?");
  EXPECT_EQ(unknown.Major_Version, 0);
  EXPECT_EQ(VersionLabelText(unknown), "Version ?.. Build ");

  // Parts after the fourth are ignored.
  EXPECT_EQ(ParseAppVersion("1.2.3.4.5").AppBuildVersion, "4");
}

}  // namespace
}  // namespace lumira
