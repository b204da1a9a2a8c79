#pragma once
// The main window's part of the updates: the download routine moving the
// splash's bars, the update check on the address of the application
// identity, the library's model downloads and imports, "Import To
// Library", and the library commands of the Preferences window.

#include <memory>

#include "preferences/options_host.h"
#include "update/downloader.h"
#include "update/library_updates.h"
#include "update/update_check.h"

namespace lumira {

class TAboutForm;
class TAcousticProject;
class TMainLibrary;
struct TAppIdentity;
struct TAppVersion;

// What the updates need of the window: the check's and the library's
// needs, and the end of the program.
class IMainUpdatesHost : public IUpdateCheckHost, public ILibraryUpdatesHost {
public:
  // Ends the program once an installer was started from Preferences (the
  // offer to save was made already).
  virtual void EndApplication() = 0;
};

class TMainUpdates final : public ILibraryCommands {
public:
  // Without a splash the progress goes nowhere.
  TMainUpdates(const TAppIdentity& identity, const TAppVersion& version, TMainLibrary& library,
               TAcousticProject& project, TAboutForm* splash, IMainUpdatesHost& host);
  ~TMainUpdates() override;

  TUpdateCheck& Check() { return *check_; }
  TDownloader& Downloader() { return downloader_; }

  void CheckNewModelsOnInternet();
  void ShowFilesToUpdate();
  void ImportToLibActionExecute();

  // --- ILibraryCommands -------------------------------------------------------
  bool UpdateCheckAvailable() const override { return check_->Available(); }
  bool UpdatesBusy() const override;
  void CheckForUpdates() override;
  void RescanLibrary() override;

private:
  TMainLibrary& library_;
  TAcousticProject& project_;
  IMainUpdatesHost& host_;
  std::string libraryFilter_;
  std::unique_ptr<IUpdateProgress> progress_;
  TDownloader downloader_;
  std::unique_ptr<TUpdateCheck> check_;
  std::unique_ptr<TLibraryUpdates> libraryUpdates_;
  bool checking_ = false;
};

}  // namespace lumira
