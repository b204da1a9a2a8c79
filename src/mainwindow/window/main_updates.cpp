#include "mainwindow/window/main_updates.h"

#include "dialogs/about_form.h"
#include "dialogs/splash_progress.h"
#include "editing/scoped_value.h"
#include "identity/app_identity.h"
#include "identity/app_version.h"
#include "mainwindow/window/main_library.h"

namespace lumira {
namespace {

void Run(const std::function<void()>& hook) {
  if (hook) hook();
}

// "major.minor.release" of the program, as the update list is compared.
std::string OwnVersion(const TAppVersion& version) {
  return std::to_string(version.Major_Version) + "." + std::to_string(version.Minor_Version) + "." +
         std::to_string(version.Release_Version);
}

std::unique_ptr<IUpdateProgress> ProgressOf(TAboutForm* splash) {
  if (splash == nullptr) return std::make_unique<TNoUpdateProgress>();
  return std::make_unique<TSplashProgress>(*splash);
}

}  // namespace

TMainUpdates::TMainUpdates(const TAppIdentity& identity, const TAppVersion& version, TMainLibrary& library,
                           TAcousticProject& project, TAboutForm* splash, TMainUpdatesHooks hooks)
    : library_(library),
      project_(project),
      hooks_(std::move(hooks)),
      libraryFilter_(identity.LibraryFilesFilter),
      progress_(ProgressOf(splash)) {
  IUpdateProgress& progress = *progress_;
  downloader_.SetProgress({[&progress](std::int64_t expected) { progress.SetProgressMax(expected); },
                           [&progress](std::int64_t received) {
                             progress.SetProgress(received);
                             progress.ProcessMessages();
                           }});
  check_ = std::make_unique<TUpdateCheck>(TUpdateSource{identity.UpdateBaseURL, identity.UpdateVersionFileName},
                                          OwnVersion(version), downloader_, library_.InternetLibFiles(), progress,
                                          TUpdateCheckHooks{hooks_.MayEndApplication});
  libraryUpdates_ = std::make_unique<TLibraryUpdates>(
      library_.Folders(), identity.SoftwareName, downloader_, progress,
      TLibraryUpdateHooks{hooks_.ReadLibraryFiles, hooks_.OrganizeCabinetModels, hooks_.ShowLibraryReport});
}

TMainUpdates::~TMainUpdates() = default;

void TMainUpdates::CheckNewModelsOnInternet() {
  libraryUpdates_->CheckNewModelsOnInternet(library_.InternetLibFiles(), project_);
}

void TMainUpdates::ShowFilesToUpdate() {
  libraryUpdates_->ShowFilesToUpdate(library_.InternetLibFiles(), library_.Library().NewUpdateInModels());
}

void TMainUpdates::ImportToLibActionExecute() {
  if (UpdatesBusy()) return;
  libraryUpdates_->ImportToLibActionExecute(
      {hooks_.EndPlacement, hooks_.NewProject, hooks_.ShowMemoryInfo, libraryFilter_});
}

bool TMainUpdates::UpdatesBusy() const {
  return checking_ || check_->Running() || libraryUpdates_->Busy() || downloader_.Busy();
}

// The check, then the library steps; the program ends afterwards when an
// installer was started.
void TMainUpdates::CheckForUpdates() {
  if (UpdatesBusy()) return;
  {
    TScopedValue<bool> checking(checking_, true);
    check_->ActualizaSoftware();
    Run(hooks_.ReadLibraryFiles);
    CheckNewModelsOnInternet();
    ShowFilesToUpdate();
    Run(hooks_.OrganizeCabinetModels);
  }
  if (check_->MustEndApplication()) Run(hooks_.EndApplication);
}

void TMainUpdates::RescanLibrary() {
  Run(hooks_.ReadLibraryFiles);
  Run(hooks_.OrganizeCabinetModels);
}

}  // namespace lumira
