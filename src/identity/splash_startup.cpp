/*
 * Gathers the splash window's data without widgets: it parses the version, reads the identity from
 * "app.dat" through an in-memory ini, and loads the two splash pictures, showing a warning for
 * each failure. Each file is tried even after an earlier one fails, so all the warnings appear.
 * The failures collect in MissingFiles, which MustEnd checks; LoadMainWindowLogo uses the same
 * check later without recording its failure.
 */
#include "identity/splash_startup.h"

#include "identity/install_data.h"
#include "settings/ini_file.h"
#include "platform/dialogs.h"

namespace lumira {

namespace {

// Loads one file into `bytes`; on failure shows its warning and records it.
bool LoadOrWarn(const std::filesystem::path& folder, std::string_view name,
                std::vector<uint8_t>& bytes, std::vector<std::string>* missing) {
  const TInstallFileState state = LoadInstallDataFile(folder, name, bytes);
  if (state == TInstallFileState::ifsLoaded) return true;
  ShowWarning(InstallFileMessage(state, name));
  if (missing != nullptr) missing->emplace_back(name);
  return false;
}

}  // namespace

TSplashData LoadSplashData(const std::filesystem::path& appPath, std::string_view versionText) {
  TSplashData data;
  data.Version = ParseAppVersion(versionText);
  data.AppPath = appPath;
  data.AppInfoFilePath = appPath / std::string(kAppInfoFileName);

  std::vector<uint8_t> appInfo;
  // When "app.dat" fails, Identity keeps the built-in values from the member initializer.
  if (LoadOrWarn(appPath, kAppInfoFileName, appInfo, &data.MissingFiles)) {
    TMemIniFile ini;
    // The decoded bytes are read as ini text as they stand.
    ini.SetText({reinterpret_cast<const char*>(appInfo.data()), appInfo.size()});
    data.Identity = ReadApplicationInfo(ini);
  }
  LoadOrWarn(appPath, kSplashLogoFileName, data.LogoPicture, &data.MissingFiles);
  LoadOrWarn(appPath, kSplashPictureFileName, data.SplashPicture, &data.MissingFiles);
  return data;
}

bool LoadMainWindowLogo(const std::filesystem::path& appPath, std::vector<uint8_t>& bytes) {
  return LoadOrWarn(appPath, kMainLogoFileName, bytes, nullptr);
}

std::string SoftNameLabelText(const TAppIdentity& identity) {
  return identity.AppCaption + " (64 bit)";
}

std::string CopyrightLabelText(std::string_view previous, const TAppIdentity& identity) {
  if (identity.CopyrightText.empty()) return std::string(previous);
  return "\xC2\xA9 " + identity.CopyrightText;
}

}  // namespace lumira
