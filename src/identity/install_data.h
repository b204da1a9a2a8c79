#pragma once
// The install data files beside the executable: the identity "app.dat",
// the splash pictures "LgSplsh.dat" and "Splsh.dat" and the main window's
// logo "LgMn.dat", each Base64 text of its content on one line.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_status.h"

namespace lumira {

inline constexpr std::string_view kAppInfoFileName = "app.dat";
inline constexpr std::string_view kSplashLogoFileName = "LgSplsh.dat";
inline constexpr std::string_view kSplashPictureFileName = "Splsh.dat";
inline constexpr std::string_view kMainLogoFileName = "LgMn.dat";

// "Cannot find file: <name>  Re-Install the application to fix this."
std::string MissingInstallFileMessage(std::string_view fileName);
// "Cannot read file: <name>  Re-Install the application to fix this."
std::string UnreadableInstallFileMessage(std::string_view fileName);

// The folder of the running program file, from /proc/self/exe; the current
// folder when that cannot be read.
std::filesystem::path ExecutableFolder();

enum class TInstallFileState : uint8_t { ifsLoaded = 0, ifsMissing = 1, ifsUnreadable = 2 };

// Decodes `folder`/`fileName` into `bytes` (empty unless loaded).
TInstallFileState LoadInstallDataFile(const std::filesystem::path& folder,
                                      std::string_view fileName,
                                      std::vector<uint8_t>& bytes);

// The warning for a file that did not load (empty for a loaded one).
std::string InstallFileMessage(TInstallFileState state, std::string_view fileName);

}  // namespace lumira
