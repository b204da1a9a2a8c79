/*
 * Finds the platform's temporary folder and makes private folders in it. Each TPrivateTempFolder
 * owns its path and deletes the folder with its contents when destroyed or assigned over, unless
 * Keep was called.
 */
#include "platform/temp_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>
#include <utility>

namespace lumira {

std::filesystem::path PlatformTempFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error || folder.empty()) return "/tmp";
  return folder;
}

std::optional<TPrivateTempFolder> TPrivateTempFolder::Create(std::string_view prefix) {
  // mkdtemp overwrites the six X's in place, so pattern then holds the real folder's name.
  std::string pattern = (PlatformTempFolder() / (std::string(prefix) + "XXXXXX")).string();
  // mkdtemp makes the folder with mode 0700 and a name no other process got.
  if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return TPrivateTempFolder(std::filesystem::path(pattern));
}

// The moved-from object is left with an empty path, so its destructor removes nothing.
TPrivateTempFolder::TPrivateTempFolder(TPrivateTempFolder&& other) noexcept
    : path_(std::exchange(other.path_, {})), keep_(other.keep_) {}

TPrivateTempFolder& TPrivateTempFolder::operator=(TPrivateTempFolder&& other) noexcept {
  if (this != &other) {
    Remove();
    path_ = std::exchange(other.path_, {});
    keep_ = other.keep_;
  }
  return *this;
}

TPrivateTempFolder::~TPrivateTempFolder() { Remove(); }

void TPrivateTempFolder::Remove() noexcept {
  if (path_.empty() || keep_) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  path_.clear();
}

}  // namespace lumira
