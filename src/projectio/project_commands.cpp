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
#include "engine/progress_reporting.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

}  // namespace

TProjectCommands::TProjectCommands(TProjectDocument& document, IHostServices& host, std::string programVersion,
                                   TProjectCommandHooks hooks)
    : document_(document), host_(host), programVersion_(std::move(programVersion)), hooks_(std::move(hooks)),
      recent_(kRecentCount) {}

bool TProjectCommands::MayDiscardProject() {
  if (!document_.IsProjectModified()) return true;
  switch (AskYesNoCancel("Do you want to Save the current project?")) {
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
  if (hooks_.Preamble) hooks_.Preamble();
  if (!MayDiscardProject()) return false;
  host_.StatusLabel().SetText("Creating New Project...");
  if (hooks_.ClearForNewProject) hooks_.ClearForNewProject();
  document_.SetActiveProjectFileName(NewProjectFileName());
  if (hooks_.FileVersionShown) hooks_.FileVersionShown(programVersion_);
  document_.SetIsProjectModified(false);
  host_.StatusLabel().SetText(" ");
  return true;
}

bool TProjectCommands::OpenChosen(const std::string& initialDir) {
  TOpenDialogRequest request;
  request.Filter = host_.Identity().ProjectFileFilterAll;
  request.InitialDir = initialDir;
  if (hooks_.FileDialogShown) hooks_.FileDialogShown(true);
  const TFileDialogResult chosen = OpenFileDialog(request);
  if (hooks_.FileDialogShown) hooks_.FileDialogShown(false);
  if (!chosen.Accepted || !Exists(chosen.FileName())) return false;
  return OpenFile(chosen.FileName());
}

bool TProjectCommands::OpenProject() {
  if (hooks_.Preamble) hooks_.Preamble();
  if (!MayDiscardProject()) return false;
  return OpenChosen(host_.ActualFolder());
}

bool TProjectCommands::OpenTemplate() {
  if (!MayDiscardProject()) return false;
  return OpenChosen(host_.Folders().TemplatesPath().string());
}

bool TProjectCommands::OpenRecent(const std::string& path) {
  if (hooks_.Preamble) hooks_.Preamble();
  if (!MayDiscardProject()) return false;
  if (!Exists(path)) {
    ShowInformation(std::string(kFileNotFoundPrefix) + path);
    return false;
  }
  return OpenFile(path);
}

bool TProjectCommands::OpenFile(const fs::path& file) {
  const FileStatus read = hooks_.Read ? hooks_.Read(file) : FileStatus::IOError("opening is not available");
  if (!read) {
    if (!read.Message().empty()) ShowWarning(read.Message());
    return false;
  }
  PutFirstInRecent(file.string());
  if (!InTemplates(file)) host_.SetActualFolder(file.parent_path().string());
  document_.SetActiveProjectFileName(file.string());
  document_.SetIsProjectModified(false);
  return true;
}

bool TProjectCommands::IsNewOrTemplate() const {
  const std::string& name = document_.ActiveProjectFileName();
  return name.empty() || name == NewProjectFileName() || !fs::path(name).has_parent_path() || InTemplates(name);
}

bool TProjectCommands::InTemplates(const fs::path& file) const {
  std::error_code ec;
  const fs::path templates = fs::weakly_canonical(host_.Folders().TemplatesPath(), ec);
  return !templates.empty() && fs::weakly_canonical(file, ec).parent_path() == templates;
}

bool TProjectCommands::Save() {
  if (IsNewOrTemplate()) return SaveAs();
  return SaveTo(document_.ActiveProjectFileName());
}

bool TProjectCommands::SaveAs() {
  TSaveDialogRequest request;
  request.Filter = host_.Identity().ProjectFileFilter;
  request.InitialDir = host_.ActualFolder();
  request.FileName = fs::path(document_.ActiveProjectFileName()).filename().string();
  request.Extension = host_.Identity().ProjectFileExt;
  if (hooks_.FileDialogShown) hooks_.FileDialogShown(true);
  const TFileDialogResult chosen = SaveFileDialog(request);
  if (hooks_.FileDialogShown) hooks_.FileDialogShown(false);
  return chosen.Accepted && SaveTo(chosen.FileName());
}

bool TProjectCommands::SaveTo(const fs::path& file) {
  const FileStatus written = hooks_.Write ? hooks_.Write(file) : FileStatus::IOError("saving is not available");
  if (!written) {
    ShowWarning(std::string(kNotSavedPrefix) + written.Message());
    return false;
  }
  document_.SetActiveProjectFileName(file.string());
  if (hooks_.FileVersionShown) hooks_.FileVersionShown(programVersion_);
  document_.SetIsProjectModified(false);
  PutFirstInRecent(file.string());
  host_.SetActualFolder(file.parent_path().string());
  return true;
}

void TProjectCommands::SetRecent(std::vector<std::string> recent) {
  recent.resize(kRecentCount);
  recent_ = std::move(recent);
}

void TProjectCommands::PutFirstInRecent(const std::string& path) {
  const auto at = std::find(recent_.begin(), recent_.end(), path);
  if (at != recent_.end()) recent_.erase(at);
  recent_.insert(recent_.begin(), path);
  recent_.resize(kRecentCount);
  if (hooks_.RecentChanged) hooks_.RecentChanged(recent_);
}

}  // namespace lumira
