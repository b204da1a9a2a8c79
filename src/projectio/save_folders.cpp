/*
 * Picks the folder a save dialog starts in. The user's current folder, or the folder of the open
 * project, is used when it is an existing directory outside the application data folder. Any other
 * folder gives the project folder. Folders are compared by their resolved paths, element by
 * element.
 */
#include "projectio/save_folders.h"

#include <algorithm>
#include <system_error>

#include "document/host_services.h"
#include "identity/app_folders.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;

// The full form of a folder, without a trailing separator (which would
// count as a last, empty name).
fs::path FullFolder(const fs::path& folder) {
  std::error_code ec;
  fs::path full = fs::weakly_canonical(folder, ec);
  // A path ending in a separator has an empty last name, which parent_path drops; a failed
  // resolution gives an empty path.
  return full.has_filename() ? full : full.parent_path();
}

bool Inside(const fs::path& path, const fs::path& base) {
  const fs::path full = FullFolder(path);
  const fs::path root = FullFolder(base);
  // An empty base holds nothing.
  if (root.empty()) return false;
  // The path is inside when base's elements are a prefix of its own: /x/data holds /x/data/sub,
  // but not /x/database.
  return std::mismatch(root.begin(), root.end(), full.begin(), full.end()).first == root.end();
}

}  // namespace

std::string UserSaveFolder(const TAppFolders& folders, const fs::path& folder) {
  std::error_code ec;
  // An empty folder, one that is not an existing directory, or one inside the application data
  // folder gives the project folder.
  if (folder.empty() || !fs::is_directory(folder, ec) || Inside(folder, folders.AppDataPath))
    return folders.ProjectFolder.string();
  return folder.string();
}

std::string ActualSaveFolder(const IHostServices& host) { return UserSaveFolder(host.Folders(), host.ActualFolder()); }

std::string OpenProjectSaveFolder(const IHostServices& host, const std::string& activeProjectFileName) {
  return UserSaveFolder(host.Folders(), fs::path(activeProjectFileName).parent_path());
}

}  // namespace lumira
