// The project commands of the window without widgets.
#include "projectio/project_commands.h"

#include <algorithm>
#include <system_error>

#include "document/host_services.h"
#include "document/project_document.h"
#include "identity/app_folders.h"
#include "identity/app_identity.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/floating_windows.h"
#include "projectio/save_folders.h"
#include "engine/progress_reporting.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;

// A directory, a missing path or one the filesystem cannot query counts as absent; the error_code
// form reports failure in ec instead of throwing.
bool Exists(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

}  // namespace

// The recent list starts as kRecentCount empty strings, and every later change pads or cuts it
// back to that length, so empty entries mark unused slots.
TProjectCommands::TProjectCommands(TProjectDocument& document, IHostServices& host, std::string programVersion,
                                   IProjectCommandsHost& window)
    : document_(document),
      host_(host),
      programVersion_(std::move(programVersion)),
      window_(window),
      recent_(kRecentCount) {}

// Any answer other than Yes or No, such as Cancel, keeps the project; Yes returns Save's own
// result, so a cancelled Save as dialog or a failed write keeps it too.
bool TProjectCommands::MayDiscardProject() {
  if (!document_.IsProjectModified()) return true;
  switch (AskYesNoCancel(kSaveCurrentProjectQuestion)) {
    case TModalResult::mrYes:
      return Save();
    case TModalResult::mrNo:
      return true;
    default:
      return false;
  }
}

std::string TProjectCommands::NewProjectFileName() const {
  return host_.Identity().NewProjectName + host_.Identity().ProjectFileExt;
}

bool TProjectCommands::NewProject() {
  // The tool windows close before the question, so they stay closed even when the user then keeps
  // the old project.
  window_.EndPlacementAndToolWindows();
  if (!MayDiscardProject()) return false;
  host_.StatusLabel().SetText("Creating New Project...");
  window_.ClearForNewProject();
  document_.SetActiveProjectFileName(NewProjectFileName());
  window_.ShowFileVersion(programVersion_);
  document_.SetIsProjectModified(false);
  host_.StatusLabel().SetText(" ");
  host_.ShowMainTab(TMainTab::VenueAndZones);
  host_.ShowMemoryInfo();
  return true;
}

bool TProjectCommands::OpenChosen(const std::string& initialDir) {
  TOpenDialogRequest request;
  request.Filter = host_.Identity().ProjectFileFilterAll;
  request.InitialDir = initialDir;
  // The modal scope lives only while the dialog is up; when the lambda returns, the floating
  // windows are back as they were.
  const TFileDialogResult chosen = [&] {
    const TModalScope modal(window_.FloatingWindows());
    return OpenFileDialog(request);
  }();
  // A cancelled dialog, or a chosen name that is not an existing regular file, ends the command
  // with false and no message.
  if (!chosen.Accepted || !Exists(chosen.FileName())) return false;
  return OpenFile(chosen.FileName());
}

bool TProjectCommands::OpenProject() {
  window_.EndPlacementAndToolWindows();
  if (!MayDiscardProject()) return false;
  return OpenChosen(host_.ActualFolder());
}

bool TProjectCommands::OpenTemplate() {
  if (!MayDiscardProject()) return false;
  return OpenChosen(host_.Folders().TemplatesPath().string());
}

// A project that is gone is said before anything is asked: the open
// project stays whatever the answer would have been.
bool TProjectCommands::OpenRecent(const std::string& path) {
  window_.EndPlacementAndToolWindows();
  // A missing file is reported and stays in the recent list; nothing is asked and nothing changes.
  if (!Exists(path)) {
    ShowInformation(std::string(kFileNotFoundPrefix) + path);
    return false;
  }
  return MayDiscardProject() && OpenFile(path);
}

bool TProjectCommands::OpenFile(const fs::path& file) {
  const FileStatus read = window_.ReadProject(file);
  if (!read) {
    // A refused read with an empty message shows no warning; the project and recent list are left
    // as they were.
    if (!read.Message().empty()) ShowWarning(read.Message());
    return false;
  }
  PutFirstInRecent(file.string());
  // A file opened from the templates folder does not become the actual folder, so later Open and
  // Save as dialogs do not start there.
  if (!InTemplates(file)) host_.SetActualFolder(file.parent_path().string());
  document_.SetActiveProjectFileName(file.string());
  document_.SetIsProjectModified(false);
  // FinishOpen may handle events and so run another command, so the name and modified flag are set
  // before it.
  window_.FinishOpen();
  return true;
}

bool TProjectCommands::IsNewOrTemplate() const {
  const std::string& name = document_.ActiveProjectFileName();
  // True for no name, the new-project name, a bare file name with no folder, or a file directly in
  // the templates folder; Save then goes through Save as.
  return name.empty() || name == NewProjectFileName() || !fs::path(name).has_parent_path() || InTemplates(name);
}

bool TProjectCommands::InTemplates(const fs::path& file) const {
  std::error_code ec;
  // Both sides go through weakly_canonical so different spellings of one folder compare equal; an
  // unresolvable templates path is empty and makes nothing count as a template. Only the folder
  // itself matches, not its subfolders.
  const fs::path templates = fs::weakly_canonical(host_.Folders().TemplatesPath(), ec);
  return !templates.empty() && fs::weakly_canonical(file, ec).parent_path() == templates;
}

bool TProjectCommands::Save() {
  if (IsNewOrTemplate()) return SaveAs();
  return SaveTo(document_.ActiveProjectFileName());
}

bool TProjectCommands::SaveAs() {
  TSaveDialogRequest request;
  request.Filter = host_.Identity().ProjectFileFilterAll;
  request.InitialDir = ActualSaveFolder(host_);
  // A new project has no name of its own to propose.
  const std::string& name = document_.ActiveProjectFileName();
  // Only the file name is proposed; the dialog opens in the actual save folder, not necessarily
  // the project's own folder.
  if (!name.empty() && name != NewProjectFileName()) request.FileName = fs::path(name).filename().string();
  request.Extension = host_.Identity().ProjectFileExt;
  const TFileDialogResult chosen = [&] {
    const TModalScope modal(window_.FloatingWindows());
    return SaveFileDialog(request);
  }();
  // A cancelled dialog returns false with nothing written or changed.
  return chosen.Accepted && SaveTo(chosen.FileName());
}

bool TProjectCommands::SaveTo(const fs::path& file) {
  const FileStatus written = window_.WriteProject(file);
  if (!written) {
    ShowWarning(std::string(kNotSavedPrefix) + written.Message());
    return false;
  }
  document_.SetActiveProjectFileName(file.string());
  window_.ShowFileVersion(programVersion_);
  document_.SetIsProjectModified(false);
  PutFirstInRecent(file.string());
  // Unlike an open, a save makes the file's folder the actual folder even when it is the templates
  // folder.
  host_.SetActualFolder(file.parent_path().string());
  return true;
}

void TProjectCommands::SetRecent(std::vector<std::string> recent) {
  // Entries past the tenth are dropped and a shorter list is padded with empty strings: 12 entries
  // lose the last 2, 3 gain 7 empty ones.
  recent.resize(kRecentCount);
  recent_ = std::move(recent);
}

void TProjectCommands::PutFirstInRecent(const std::string& path) {
  // Matching is by exact string, so one file written two ways can take two slots. With the path at
  // index 4: erase leaves 9, insert gives 10. With a new path: insert gives 11 and the resize
  // drops the oldest.
  const auto at = std::find(recent_.begin(), recent_.end(), path);
  if (at != recent_.end()) recent_.erase(at);
  recent_.insert(recent_.begin(), path);
  recent_.resize(kRecentCount);
  window_.RecentChanged(recent_);
}

}  // namespace lumira
