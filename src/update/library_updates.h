#pragma once
// The library's growth: files the user imports ("Import To Library") and
// the models the update list offers (new ones, and newer versions of
// installed ones), which are downloaded into a private temporary folder,
// checked, and imported the same way. Every import copies the files into
// the library folders by the ending of their names, then rescans the
// library, rebuilds the model menus and shows the library report.
//
// A downloaded model enters the library only when its name is a plain file
// name with an ending the library takes, its download completed, and it
// passes its reader's checks; it is written beside the library's copy and
// renamed over it, so a failure keeps the old file, and the user is told
// which models could not be had. What was downloaded is removed afterwards.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "library/library_scan.h"
#include "library/update_list.h"
#include "update/downloader.h"
#include "update/update_progress.h"

namespace lumira {

class TAcousticProject;

// What the library's growth needs of the window.
class ILibraryUpdatesHost {
public:
  virtual ~ILibraryUpdatesHost() = default;
  // The library scanned again, then the model menus rebuilt from it.
  virtual void ReadLibraryFiles() = 0;
  virtual void OrganizeCabinetModels() = 0;
  // The Preferences window on its library tab.
  virtual void ShowLibraryReport() = 0;
  // Before "Import To Library": a pending placement ends, the floating
  // windows close.
  virtual void EndPlacementAndToolWindows() = 0;
  // The new-project operation; false when the user cancelled it (the
  // offer to save the current project).
  virtual bool NewProject() = 0;
  virtual void ShowMemoryInfo() = 0;
};

class TLibraryUpdates {
public:
  TLibraryUpdates(TLibraryFolders folders, std::string softwareName, TDownloader& downloader, IUpdateProgress& progress,
                  ILibraryUpdatesHost& host);

  // Marks the listed models that are not installed; their names are kept
  // for ShowFilesToUpdate.
  void CheckNewModelsOnInternet(TInternetLibFiles& list, const TAcousticProject& project);
  const std::vector<std::string>& NewInternetModels() const { return newInternetModels_; }

  // Offers the updates (`newUpdateInModels`, from the last scan) and the
  // new models, downloads the accepted ones and imports them.
  void ShowFilesToUpdate(const TInternetLibFiles& list, const std::vector<std::string>& newUpdateInModels);

  // Copies the files into the library (pictures only when they decode,
  // other files by their ending; the rest skipped), then rescans, rebuilds
  // the menus and shows the report.
  void ImportFilesToLibrary(const std::vector<std::filesystem::path>& files);

  // "Import To Library": asks to close the project, starts a new one, lets
  // the user choose files (`filter`: the dialog filter of library files)
  // and imports them.
  void ImportToLibActionExecute(const std::string& filter);

  // Downloads or an import under way.
  bool Busy() const { return busy_; }

private:
  using TMark = bool rInternetLibFile::*;
  // A file written under a name of its own, checked as the file it will be.
  using TFileCheck = std::function<bool(const std::filesystem::path& written, const std::filesystem::path& target)>;
  // The names of the models that could not be had go to `failed`.
  void DownloadMarked(const TInternetLibFiles& list, std::size_t count, TMark mark,
                      const std::filesystem::path& folder, std::vector<std::filesystem::path>& downloaded,
                      std::vector<std::string>& failed);
  // ImportFilesToLibrary, each file placed only when whole and passing
  // `valid` (when given); the names of the files not placed go to `failed`.
  void ImportFiles(const std::vector<std::filesystem::path>& files, const TFileCheck& valid,
                   std::vector<std::string>& failed);
  bool DownloadModel(const std::string& link, const std::filesystem::path& folder, std::filesystem::path& file);
  std::filesystem::path FolderOf(const std::filesystem::path& file) const;

  TLibraryFolders folders_;
  std::string softwareName_;
  TDownloader& downloader_;
  IUpdateProgress& progress_;
  ILibraryUpdatesHost& host_;
  std::vector<std::string> newInternetModels_;
  bool busy_ = false;
};

}  // namespace lumira
