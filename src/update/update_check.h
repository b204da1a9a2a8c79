#pragma once
// The update check (ActualizaSoftware): fetches the update list named by
// the application identity, keeps its model entries for the library, and
// when it offers a newer program version asks whether to install it; on
// Yes it downloads the installer into a private temporary folder, offers
// to save the project, starts the installer and asks for the end of the
// program. Started from the splash's first activation and from the
// Preferences window's "Check for Updates"; it refuses to run inside
// itself.
//
// Every failure ends the check quietly and keeps the previous model
// entries (no address, a failed list download, a page instead of a list,
// a malformed list), except a failed installer download, which says so
// and stops start-up.

#include <string>

#include "library/update_list.h"
#include "update/downloader.h"
#include "update/update_list_reader.h"
#include "update/update_progress.h"

namespace lumira {

inline constexpr std::string_view kNewerVersionQuestion =
    "There is a newer version of the software, do you want to download it and update it?";
inline constexpr std::string_view kInstallerDownloadFailed = "It cannot be possible to download the file";

// The seam of the splash: run once from its first activation.
class IUpdateCheck {
public:
  virtual ~IUpdateCheck() = default;
  // Runs the check; true when the user accepted a newer version, so
  // start-up must not go on.
  virtual bool ActualizaSoftware() = 0;
  // The installer was started (or its start failed): the program is to
  // end now.
  virtual bool MustEndApplication() const { return false; }
};

struct TUpdateSource {
  std::string BaseURL;       // ends with "/"; empty: no check
  std::string ListFileName;  // empty: no check
};

// What the check needs of the window.
class IUpdateCheckHost {
public:
  virtual ~IUpdateCheckHost() = default;
  // The offer to save a modified project before the program ends for the
  // installer; false when the user chose to stay.
  virtual bool MayEndApplication() = 0;
};

class TUpdateCheck final : public IUpdateCheck {
public:
  // `ownVersion` is the program's "major.minor.release"; the list entries
  // go into `internetLibFiles`.
  TUpdateCheck(TUpdateSource source, std::string ownVersion, TDownloader& downloader,
               TInternetLibFiles& internetLibFiles, IUpdateProgress& progress, IUpdateCheckHost& host);

  bool ActualizaSoftware() override;
  bool MustEndApplication() const override { return mustEnd_; }

  bool IsInstallingNewVersion() const { return isInstallingNewVersion_; }
  // False without an address or a list name: "Check for Updates" is
  // hidden for the whole run.
  bool Available() const { return available_; }
  bool Running() const { return running_; }

private:
  bool ReadList(TUpdateListRead& read);
  void InstallNewVersion(const std::string& installerName);
  bool StartInstaller(const std::filesystem::path& installer);

  TUpdateSource source_;
  std::string ownVersion_;
  TDownloader& downloader_;
  TInternetLibFiles& internetLibFiles_;
  IUpdateProgress& progress_;
  IUpdateCheckHost& host_;
  bool isInstallingNewVersion_ = false;
  bool mustEnd_ = false;
  bool available_ = true;
  bool running_ = false;
};

}  // namespace lumira
