/*
 * Checks the update server for a newer program version and, when the user agrees, downloads and
 * starts its installer. ActualizaSoftware downloads and parses the update list in a private
 * temporary folder and stores the list's model entries in the shared internetLibFiles_ even when
 * no newer version is offered. InstallNewVersion then fetches the installer, asks the host whether
 * the application may end, and runs the installer. isInstallingNewVersion_ and mustEnd_ are reset
 * at the start of each check and afterwards tell the caller what happened.
 */
#include "update/update_check.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "editing/scoped_value.h"
#include "platform/dialogs.h"
#include "platform/logger.h"
#include "platform/temp_folder.h"
#include "scene/environment.h"
#include "update/download_names.h"
#include "update/update_list_reader.h"
#include "update/version_compare.h"

namespace lumira {
namespace {

std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TUpdateCheck::TUpdateCheck(TUpdateSource source, std::string ownVersion, TDownloader& downloader,
                           TInternetLibFiles& internetLibFiles, IUpdateProgress& progress, IUpdateCheckHost& host)
    : source_(std::move(source)),
      ownVersion_(std::move(ownVersion)),
      downloader_(downloader),
      internetLibFiles_(internetLibFiles),
      progress_(progress),
      host_(host),
      available_(!source_.BaseURL.empty() && !source_.ListFileName.empty()) {}

bool TUpdateCheck::ActualizaSoftware() {
  if (running_) return false;
  TScopedValue<bool> running(running_, true);
  isInstallingNewVersion_ = false;
  mustEnd_ = false;
  if (source_.BaseURL.empty() || source_.ListFileName.empty()) {
    available_ = false;
    return false;
  }
  TUpdateListRead list;
  if (!ReadList(list)) return false;
  // The result is nullopt when the offered version does not parse, and otherwise whether it is
  // newer than ownVersion_; the entries are stored only when it parses.
  const std::optional<bool> newer = CompareVersionStrings(list.OfferedVersion, ownVersion_);
  if (!newer) {
    Logger::Log("Update list ignored: version '" + list.OfferedVersion + "' is not a version");
    return false;
  }
  internetLibFiles_ = std::move(list.Entries);
  // An equal or older version ends here, after the entries have been stored for the model check.
  if (!*newer) return false;
  if (MessageDlg(kNewerVersionQuestion, TMsgDlgType::mtInformation, TMsgDlgButtons::mbYesNo, TModalResult::mrYes) !=
      TModalResult::mrYes) {
    return false;
  }
  InstallNewVersion(list.InstallerName);
  return isInstallingNewVersion_;
}

// The list goes into a folder of its own, removed once read.
bool TUpdateCheck::ReadList(TUpdateListRead& read) {
  const auto folder = TPrivateTempFolder::Create("lumira-update-");
  if (!folder) return false;
  const std::filesystem::path file = folder->Path() / "update-list.txt";
  // The address is BaseURL with ListFileName appended directly, with no separator added between
  // them.
  if (!downloader_.descargarURL(source_.BaseURL + source_.ListFileName, file, TDownloadKind::List)) return false;
  read = ReadUpdateList(ReadWholeFile(file), source_.BaseURL);
  if (read.State == TUpdateListState::Read) return true;
  Logger::Log(read.State == TUpdateListState::HtmlPage ? "Update list ignored: a page came instead"
                                                       : "Update list ignored: malformed");
  return false;
}

void TUpdateCheck::InstallNewVersion(const std::string& installerName) {
  isInstallingNewVersion_ = true;
  progress_.ShowProgress(true);
  progress_.ShowProgress2(false);
  progress_.SetLabel("Downloading...");
  progress_.ProcessMessages();
  auto folder = TPrivateTempFolder::Create("lumira-installer-");
  // The installer name comes from the list and is joined to the temporary folder, so it must be a
  // bare file name.
  const bool named = IsBareFileName(installerName);
  if (!named) Logger::Log("Installer refused: '" + installerName + "' is not a plain file name");
  // An empty path marks either a missing folder or a refused name, and both lead to the failure
  // message below.
  const std::filesystem::path installer = folder && named ? folder->Path() / installerName : std::filesystem::path();
  if (installer.empty() ||
      !downloader_.descargarURL(source_.BaseURL + installerName, installer, TDownloadKind::Installer)) {
    ShowInformation(kInstallerDownloadFailed);
    return;
  }
  progress_.ShowProgress(false);
  downloader_.DetachProgress();
  // When the host refuses, isInstallingNewVersion_ is cleared so that ActualizaSoftware returns
  // false.
  if (!host_.MayEndApplication()) {
    isInstallingNewVersion_ = false;
    return;
  }
  // The folder is kept only when the installer started; mustEnd_ is set either way.
  if (StartInstaller(installer)) folder->Keep();
  mustEnd_ = true;
}

bool TUpdateCheck::StartInstaller(const std::filesystem::path& installer) {
  std::error_code ignored;
  // The execute permission is added for the owner; a failure here is ignored and left to the start
  // itself to report.
  std::filesystem::permissions(installer, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add,
                               ignored);
  std::int32_t error = 0;
  if (RunProcess(installer.string(), "", installer.parent_path().string(), false, false, false, error)) return true;
  MessageDlg("Error: " + std::to_string(error), TMsgDlgType::mtCustom, TMsgDlgButtons::mbOK);
  return false;
}

}  // namespace lumira
