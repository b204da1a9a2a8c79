/*
 * Finds the install folder and loads its Base64 data files, sorting each result into loaded,
 * missing or unreadable, and turns that state into the warning text shown to the user.
 * LoadInstallDataFile is the one check made for each file; InstallFileMessage maps its result to
 * one of the two messages.
 */
#include "identity/install_data.h"

#include <system_error>

#include "files/base64_loader.h"

namespace lumira {

namespace fs = std::filesystem;

namespace {

std::string InstallFileText(std::string_view verb, std::string_view fileName) {
  return std::string(verb) + " file: " + std::string(fileName) +
         "  Re-Install the application to fix this.";
}

}  // namespace

std::string MissingInstallFileMessage(std::string_view fileName) {
  return InstallFileText("Cannot find", fileName);
}

std::string UnreadableInstallFileMessage(std::string_view fileName) {
  return InstallFileText("Cannot read", fileName);
}

fs::path ExecutableFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  // If current_path fails as well, it returns an empty path, and the files are then looked up
  // relative to the current folder.
  if (error || program.empty()) return fs::current_path(error);
  return program.parent_path();
}

TInstallFileState LoadInstallDataFile(const fs::path& folder, std::string_view fileName,
                                      std::vector<uint8_t>& bytes) {
  bytes.clear();
  const fs::path path = folder / std::string(fileName);
  std::error_code error;
  // A path that is a folder or cannot be queried counts as missing, not as unreadable.
  if (!fs::is_regular_file(path, error)) return TInstallFileState::ifsMissing;
  // A file that decodes to no bytes is treated like one that fails to decode; the clear keeps
  // partial output from reaching the caller.
  if (!LoadBase64DataFile(path, bytes) || bytes.empty()) {
    bytes.clear();
    return TInstallFileState::ifsUnreadable;
  }
  return TInstallFileState::ifsLoaded;
}

std::string InstallFileMessage(TInstallFileState state, std::string_view fileName) {
  switch (state) {
    case TInstallFileState::ifsLoaded:
      return {};
    case TInstallFileState::ifsMissing:
      return MissingInstallFileMessage(fileName);
    case TInstallFileState::ifsUnreadable:
      return UnreadableInstallFileMessage(fileName);
  }
  // Reached only for a value outside the three enumerators.
  return {};
}

}  // namespace lumira
