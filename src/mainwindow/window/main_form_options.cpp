// The main window's Preferences window and updates: both are created with
// the window; the Preferences commands show the window on their page; the
// update check ends the program for an installer only after the offer to
// save the project.

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

#include "dialogs/about_form.h"
#include "dialogs/options_form.h"
#include "editors/dsp_forms/dsp_process_form.h"
#include "mainwindow/process_panels/dsp_panel.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/result_views/results_view.h"
#include "mainwindow/commands/main_actions.h"
#include "mainwindow/window/main_form.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/window/main_options_host.h"
#include "mainwindow/window/main_results_host.h"
#include "mainwindow/window/main_report.h"
#include "mainwindow/window/main_updates.h"
#include "mainwindow/window/main_updates_host.h"
#include "mainwindow/window/viewport_input.h"
#include "viewport_tools/selection_drag.h"
#include "platform/floating_windows.h"

namespace lumira {

TFloatingWindows& TMainForm::Floating() {
  if (options_.FloatingWindows != nullptr) return *options_.FloatingWindows;
  if (!ownFloating_) ownFloating_ = std::make_unique<TFloatingWindows>();
  return *ownFloating_;
}

void TMainForm::CreateUpdates() {
  updatesHost_ = std::make_unique<TMainUpdatesHost>(*this, *this, *this);
  updates_ = std::make_unique<TMainUpdates>(Identity(), options_.Version, *library_, *project_, options_.Splash,
                                            *updatesHost_);
  if (options_.Splash != nullptr) options_.Splash->SetUpdateCheck(&updates_->Check());
  actions_->SetHandler("ImportToLibAction", [this] { updates_->ImportToLibActionExecute(); });
}

void TMainForm::CreateOptions() {
  optionsHost_ = std::make_unique<TMainOptionsHost>(
      TMainOptionsParts{*project_, *resultsView_, *viewport_, *venueGrid_, *views_, Floating()});
  optionsForm_ = new TOptionsForm(Context(), {*optionsHost_, *optionsHost_, *optionsHost_, *updates_},
                                  library_->Library().Report(), Floating(), this);
  for (const auto& [item, tab] : {std::pair{"PreferMenuItem", TOptionsTab::Preferences},
                                  std::pair{"EnvironmentItem", TOptionsTab::Preferences},
                                  std::pair{"ProjectInfoItem", TOptionsTab::ProjectInfo},
                                  std::pair{"MappingConfigItem", TOptionsTab::MapConfig},
                                  std::pair{"LibraryReportItem", TOptionsTab::Library}}) {
    actions_->SetHandler(item, [this, tab] { ShowOptions(tab); });
  }
  report_->SetPreferences(optionsForm_->Presenter());
  resultsHost_->SetPreferences(optionsForm_);
}

void TMainForm::ShowOptions(TOptionsTab tab) { optionsForm_->ShowModal(tab); }

void TMainForm::CheckNewModelsOnInternet() { updates_->CheckNewModelsOnInternet(); }

void TMainForm::ShowFilesToUpdate() { updates_->ShowFilesToUpdate(); }

// The report of an import: on the library page of the open window, or of
// the window opened without modality. An import of start-up shows it once
// the main window has taken over, so that it does not stand beside the
// splash.
void TMainForm::ShowLibraryReport() {
  if (optionsForm_->isVisible()) {
    optionsForm_->SelectTab(TOptionsTab::Library);
    return;
  }
  const auto show = [this] { optionsForm_->ShowModeless(TOptionsTab::Library); };
  if (options_.Splash != nullptr && options_.Splash->Starting()) {
    connect(options_.Splash, &TAboutForm::StartupEnded, this, show, Qt::SingleShotConnection);
    return;
  }
  show();
}

void TMainForm::EndPlacementAndToolWindows() {
  EndCarriedCopies();
  if (viewportInput_) viewportInput_->Placement().EndInsertionInViewPort3D();
  if (dspPanel_ && dspPanel_->ProcessForm().isVisible()) dspPanel_->ProcessForm().close();
  if (venueObjects_) venueObjects_->CloseFreqMeasForm();
}

// Copies a paste or an Alt-drag still carries are placed where they are
// before the project is saved, replaced or closed: the carry holds back
// every change, which the views of a project built meanwhile would never
// hear.
void TMainForm::EndCarriedCopies() {
  if (drag_) drag_->EndMoveSelection();
}

// The installer runs: the window closes (settings written back) without
// asking again, and the program ends once the command has returned.
void TMainForm::EndApplicationForInstaller() {
  endingForInstaller_ = true;
  QTimer::singleShot(0, this, [this] {
    if (optionsForm_->isVisible()) optionsForm_->done(QDialog::Rejected);
    close();
    QCoreApplication::quit();
  });
}

}  // namespace lumira
