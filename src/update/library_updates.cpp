/*
 * Grows the model library from files the user picks and from models the update list marks as new
 * or updated. ShowFilesToUpdate asks about each group, and DownloadMarked fetches the marked
 * entries into one private temporary folder through DownloadModel. ImportFiles then places every
 * file in the folder its name ending selects, through ReplaceInLibrary, and afterwards asks the
 * host to rescan, rebuild the menus and show the report. Failures are collected by name and shown
 * in one message at the end.
 */
#include "update/library_updates.h"

#include <algorithm>
#include <system_error>

#include "editing/scoped_value.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/logger.h"
#include "platform/picture_decoder.h"
#include "platform/temp_folder.h"
#include "update/download_names.h"
#include "update/model_updates.h"

namespace lumira {
namespace {

bool Accepted(const std::string& question) {
  // Any answer other than mrYes counts as a refusal.
  return AskYesNo(question, TMsgDlgType::mtConfirmation, TModalResult::mrYes) == TModalResult::mrYes;
}

// The file is written beside its place in the library and renamed over it
// only once whole (and, when `valid` is given, once it passes): a failed
// copy or check leaves the library's own file as it was.
bool ReplaceInLibrary(const std::filesystem::path& source, const std::filesystem::path& target,
                      const std::function<bool(const std::filesystem::path&, const std::filesystem::path&)>& valid) {
  std::filesystem::path beside = target;
  // For the target "Cabinets/a.cabinet" the copy goes to "Cabinets/a.cabinet.part", in the same
  // folder, so the rename only replaces the file.
  beside += ".part";
  std::error_code error;
  const bool placed = std::filesystem::copy_file(source, beside, std::filesystem::copy_options::overwrite_existing,
                                                 error) &&
                      (!valid || valid(beside, target));
  if (placed) std::filesystem::rename(beside, target, error);
  if (!placed || error) {
    std::error_code ignored;
    std::filesystem::remove(beside, ignored);
    return false;
  }
  return true;
}

}  // namespace

TLibraryUpdates::TLibraryUpdates(TLibraryFolders folders, std::string softwareName, TDownloader& downloader,
                                 IUpdateProgress& progress, ILibraryUpdatesHost& host)
    : folders_(std::move(folders)),
      softwareName_(std::move(softwareName)),
      downloader_(downloader),
      progress_(progress),
      host_(host) {}

void TLibraryUpdates::CheckNewModelsOnInternet(TInternetLibFiles& list, const TAcousticProject& project) {
  newInternetModels_ = lumira::CheckNewModelsOnInternet(list, project);
}

void TLibraryUpdates::ShowFilesToUpdate(const TInternetLibFiles& list,
                                        const std::vector<std::string>& newUpdateInModels) {
  // busy_ is also set while messages are pumped, so a second start from the window returns here at
  // once.
  if (busy_) return;
  TScopedValue<bool> busy(busy_, true);
  // The entries as they are now: nothing that runs meanwhile changes them.
  const TInternetLibFiles entries = list;
  const auto folder = TPrivateTempFolder::Create("lumira-models-");
  if (!folder) return;
  std::vector<std::filesystem::path> downloaded;
  std::vector<std::string> failed;
  // The updates are asked about first; an empty list or a refusal skips their downloads but still
  // lets the new models be offered.
  if (!newUpdateInModels.empty() && Accepted(UpdatesQuestion(newUpdateInModels))) {
    DownloadMarked(entries, newUpdateInModels.size(), &rInternetLibFile::IsNewVersion, folder->Path(), downloaded,
                   failed);
  }
  if (!newInternetModels_.empty() && Accepted(NewModelsQuestion(newInternetModels_))) {
    DownloadMarked(entries, newInternetModels_.size(), &rInternetLibFile::IsNewModel, folder->Path(), downloaded,
                   failed);
  }
  // The downloads go with their folder.
  if (!downloaded.empty()) {
    // The check goes by `namedAs`, the library name, because the file it inspects is the .part
    // copy, whose ending no longer matches any library folder.
    ImportFiles(
        downloaded,
        [this](const std::filesystem::path& file, const std::filesystem::path& namedAs) {
          return IsImportableDownload(file, softwareName_, namedAs);
        },
        failed);
  }
  if (!failed.empty()) ShowInformation(ModelDownloadsFailedMessage(failed));
}

void TLibraryUpdates::DownloadMarked(const TInternetLibFiles& list, std::size_t count, TMark mark,
                                     const std::filesystem::path& folder,
                                     std::vector<std::filesystem::path>& downloaded,
                                     std::vector<std::string>& failed) {
  progress_.ShowProgress(true);
  progress_.ShowProgress2(true);
  progress_.SetLabel("Downloading Models...");
  progress_.SetProgress2Max(static_cast<int>(count));
  int done = 0;
  progress_.SetProgress2(done);
  for (const rInternetLibFile& entry : list) {
    // entry.*mark reads the flag the caller chose, IsNewVersion or IsNewModel, on this entry.
    if (!(entry.*mark)) continue;
    progress_.SetProgress2(++done);
    progress_.ProcessMessages();
    std::filesystem::path file;
    if (!DownloadModel(entry.UpdateLink, folder, file)) {
      failed.push_back(entry.ModelName);
    } else if (std::find(downloaded.begin(), downloaded.end(), file) == downloaded.end()) {
      downloaded.push_back(file);
    }
  }
  progress_.ShowProgress(false);
}

bool TLibraryUpdates::DownloadModel(const std::string& link, const std::filesystem::path& folder,
                                    std::filesystem::path& file) {
  const std::string name = ExtractFileNameURL(link);
  // The name comes from the network and is joined to the folder below, so only a bare name with a
  // library ending is accepted; "../x.cabinet" and "a.exe" are both refused.
  if (!IsLibraryFileName(name)) {
    Logger::Log("Model download refused: '" + name + "' is not a library file name");
    return false;
  }
  file = folder / name;
  if (!downloader_.descargarURL(link, file, TDownloadKind::Model)) return false;
  // The download still carries its final name here, so its own ending selects the check.
  if (IsImportableDownload(file, softwareName_)) return true;
  Logger::Log("Model download refused: " + name + " does not pass its checks");
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  return false;
}

std::filesystem::path TLibraryUpdates::FolderOf(const std::filesystem::path& file) const {
  const auto kind = LibraryFolderOf(file.filename().string());
  // An empty path stands for an ending the library does not take; ImportFiles skips such files.
  if (!kind) return {};
  switch (*kind) {
    case TLibraryFolderKind::Cabinets:
      return folders_.Cabinets;
    case TLibraryFolderKind::Riggings:
      return folders_.Riggings;
    case TLibraryFolderKind::SoundSystems:
      return folders_.SoundSystems;
    case TLibraryFolderKind::Ornaments:
      return folders_.Ornaments;
    case TLibraryFolderKind::Textures:
      break;
  }
  return folders_.Textures;
}

void TLibraryUpdates::ImportFilesToLibrary(const std::vector<std::filesystem::path>& files) {
  std::vector<std::string> failed;
  // No check is given, so a file the user picks is placed as soon as it copies whole, and the
  // names of failed files are dropped.
  ImportFiles(files, {}, failed);
}

void TLibraryUpdates::ImportFiles(const std::vector<std::filesystem::path>& files, const TFileCheck& valid,
                                  std::vector<std::string>& failed) {
  TScopedValue<bool> busy(busy_, true);
  // With no files the bars stay hidden, but the rescan, the menus and the report below still run.
  if (!files.empty()) {
    progress_.ShowProgress(true);
    progress_.ShowProgress2(true);
    progress_.SetProgress2Max(static_cast<int>(files.size()));
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    progress_.SetProgress2(static_cast<int>(i));
    progress_.SetLabel("Importing Files...");
    progress_.ProcessMessages();
    std::error_code error;
    const std::filesystem::path folder = FolderOf(files[i]);
    // A file with an unknown ending, a missing file or one that is not a regular file is skipped
    // without being counted as failed.
    if (folder.empty() || !std::filesystem::is_regular_file(files[i], error)) continue;
    TBitmap picture;
    // A picture is decoded before it is copied; one that does not decode is skipped and is not
    // counted as failed.
    if (folder == folders_.Textures && !LoadPictureFile(files[i], picture)) continue;
    if (!ReplaceInLibrary(files[i], folder / files[i].filename(), valid)) {
      failed.push_back(files[i].filename().string());
    }
  }
  host_.ReadLibraryFiles();
  progress_.ShowProgress(false);
  host_.OrganizeCabinetModels();
  host_.ShowLibraryReport();
}

void TLibraryUpdates::ImportToLibActionExecute(const std::string& filter) {
  host_.EndPlacementAndToolWindows();
  if (AskOkCancel(kCloseProjectsBeforeImport, TMsgDlgType::mtInformation, TModalResult::mrOk) == TModalResult::mrOk &&
      host_.NewProject()) {
    TOpenDialogRequest request;
    request.Filter = filter;
    request.MultiSelect = true;
    const TFileDialogResult chosen = OpenFileDialog(request);
    if (chosen.Accepted && !chosen.FileNames.empty()) {
      ImportFilesToLibrary({chosen.FileNames.begin(), chosen.FileNames.end()});
    }
  }
  // The memory info is refreshed on every path, whether or not the import took place.
  host_.ShowMemoryInfo();
}

}  // namespace lumira
