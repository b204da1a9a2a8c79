/*
 * Wires the window's update work to one downloader and one progress sink. The check and the
 * library updates are each built around both, and the sink is either the splash or a progress that
 * shows nothing. CheckForUpdates runs the software check, the library read, the model check, the
 * list of files to update and the reorganisation in that order. While it runs, `checking_` makes
 * UpdatesBusy true, so any request that checks UpdatesBusy, another CheckForUpdates or an import,
 * is refused. The program is only ended once that sequence is over.
 */
#include "mainwindow/window/main_updates.h"

#include "dialogs/about_form.h"
#include "dialogs/splash_progress.h"
#include "editing/scoped_value.h"
#include "identity/app_identity.h"
#include "identity/app_version.h"
#include "mainwindow/window/main_library.h"

namespace lumira {
namespace {

// "major.minor.release" of the program, as the update list is compared.
std::string OwnVersion(const TAppVersion& version) {
  // For example, major 3, minor 1 and release 4 give "3.1.4".
  return std::to_string(version.Major_Version) + "." + std::to_string(version.Minor_Version) + "." +
         std::to_string(version.Release_Version);
}

std::unique_ptr<IUpdateProgress> ProgressOf(TAboutForm* splash) {
  if (splash == nullptr) return std::make_unique<TNoUpdateProgress>();
  return std::make_unique<TSplashProgress>(*splash);
}

}  // namespace

TMainUpdates::TMainUpdates(const TAppIdentity& identity, const TAppVersion& version, TMainLibrary& library,
                           TAcousticProject& project, TAboutForm* splash, IMainUpdatesHost& host)
    : library_(library),
      project_(project),
      host_(host),
      libraryFilter_(identity.LibraryFilesFilter),
      progress_(ProgressOf(splash)) {
  // The downloader, the check and the library updates keep references to `progress_`. Members are
  // destroyed in reverse order of declaration, so `progress_` and `downloader_` outlive the two
  // objects that use them.
  IUpdateProgress& progress = *progress_;
  downloader_.SetProgress(progress);
  check_ =
      std::make_unique<TUpdateCheck>(TUpdateSource{identity.UpdateBaseURL, identity.UpdateVersionFileName},
                                     OwnVersion(version), downloader_, library_.InternetLibFiles(), progress, host_);
  libraryUpdates_ =
      std::make_unique<TLibraryUpdates>(library_.Folders(), identity.SoftwareName, downloader_, progress, host_);
}

TMainUpdates::~TMainUpdates() = default;

void TMainUpdates::CheckNewModelsOnInternet() {
  libraryUpdates_->CheckNewModelsOnInternet(library_.InternetLibFiles(), project_);
}

void TMainUpdates::ShowFilesToUpdate() {
  libraryUpdates_->ShowFilesToUpdate(library_.InternetLibFiles(), library_.Library().NewUpdateInModels());
}

void TMainUpdates::ImportToLibActionExecute() {
  // A busy updater makes the import return without any message.
  if (UpdatesBusy()) return;
  libraryUpdates_->ImportToLibActionExecute(libraryFilter_);
}

bool TMainUpdates::UpdatesBusy() const {
  // `checking_` covers the whole check sequence, not just its downloads, so requests made from
  // dialogs shown during the check are refused.
  return checking_ || check_->Running() || libraryUpdates_->Busy() || downloader_.Busy();
}

// The check, then the library steps; the program ends afterwards when an
// installer was started.
void TMainUpdates::CheckForUpdates() {
  if (UpdatesBusy()) return;
  {
    // The scoped value sets `checking_` for this block and puts it back when the block is left.
    TScopedValue<bool> checking(checking_, true);
    check_->ActualizaSoftware();
    host_.ReadLibraryFiles();
    CheckNewModelsOnInternet();
    ShowFilesToUpdate();
    host_.OrganizeCabinetModels();
  }
  // The program ends only after `checking_` has been put back, and only when the check says an
  // installer was started.
  if (check_->MustEndApplication()) host_.EndApplication();
}

void TMainUpdates::RescanLibrary() {
  // Unlike the other commands, the rescan does not check UpdatesBusy first.
  host_.ReadLibraryFiles();
  host_.OrganizeCabinetModels();
}

}  // namespace lumira
