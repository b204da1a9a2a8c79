#pragma once
// What the splash window reads when it is created, without any widget:
// the program's version, the install folder, the identity from "app.dat"
// and the two splash pictures. Every install file that does not load shows
// its warning (all three are checked), and then the start-up must end
// before the main window exists.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "identity/app_identity.h"
#include "identity/app_version.h"

namespace lumira {

struct TSplashData {
  TAppVersion Version;
  std::filesystem::path AppPath;
  std::filesystem::path AppInfoFilePath;
  TAppIdentity Identity = BuiltInIdentity();
  std::vector<uint8_t> LogoPicture;    // "LgSplsh.dat", decoded
  std::vector<uint8_t> SplashPicture;  // "Splsh.dat", decoded
  // Install files that did not load, in the order they were checked.
  std::vector<std::string> MissingFiles;

  bool MustEnd() const { return !MissingFiles.empty(); }
};

// `versionText` is the program's "major.minor.release.build" (or "?").
// Warnings go through the platform's dialog service.
TSplashData LoadSplashData(const std::filesystem::path& appPath, std::string_view versionText);

// The main window's logo "LgMn.dat", looked up beside the executable like
// the other install files. When it does not load, its warning is shown and
// the result is false: the start-up must end.
bool LoadMainWindowLogo(const std::filesystem::path& appPath, std::vector<uint8_t>& bytes);

// Label texts of the splash.
std::string SoftNameLabelText(const TAppIdentity& identity);  // caption + " (64 bit)"
// "© " + the copyright line; an empty line leaves `previous`.
std::string CopyrightLabelText(std::string_view previous, const TAppIdentity& identity);

}  // namespace lumira
