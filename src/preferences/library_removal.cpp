/*
 * Builds the removal question for a library file, maps a report Type cell to its library folder,
 * and deletes the file from that folder, returning any failure as an error code.
 */
#include "preferences/library_removal.h"

#include "identity/app_folders.h"
#include "platform/printable_text.h"
#include "update/download_names.h"

namespace lumira {

std::string RemoveFromLibraryQuestion(std::string_view fileName) {
  return "Do you want to remove " + QuotedName(fileName) + " from Library?";
}

const std::filesystem::path& LibraryFolderOfType(const TAppFolders& folders, std::string_view type) {
  if (type == ".cabinet") return folders.CabinetsPath();
  if (type == ".rigging") return folders.RiggingsPath();
  if (type == ".system") return folders.SoundSystemsPath();
  if (type == ".ornament") return folders.OrnamentsPath();
  return folders.TexturesPath();
}

std::error_code RemoveLibraryFile(const TAppFolders& folders, std::string_view fileName, std::string_view type) {
  // Checked before any path is built, so only a name that passes IsBareFileName is joined to the
  // folder.
  if (!IsBareFileName(fileName)) return std::make_error_code(std::errc::invalid_argument);
  std::error_code error;
  // remove returns false with no error when nothing was there; that case becomes
  // no_such_file_or_directory, so a miss is also reported as a failure.
  if (!std::filesystem::remove(LibraryFolderOfType(folders, type) / fileName, error) && !error) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
  }
  return error;
}

}  // namespace lumira
