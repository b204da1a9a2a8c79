// The Preferences window's presenter: the Library page (the report of the
// last scan, removing a file, "Check for Updates").

#include <string>

#include "document/host_services.h"
#include "library/library_report.h"
#include "platform/dialogs.h"
#include "preferences/library_removal.h"
#include "preferences/options_presenter.h"

namespace lumira {

// The button is shown only while an update address is known, and stays disabled while a check,
// download or import is under way.
void TOptionsPresenter::RefreshLibraryButton() {
  State().SetVisible("CheckLibButton", hosts_.Library.UpdateCheckAvailable());
  State().SetEnabled("CheckLibButton", !hosts_.Library.UpdatesBusy());
}

// Disabled before the check starts, so a second click cannot start another; the refresh afterwards
// enables it again once UpdatesBusy is false.
void TOptionsPresenter::CheckLibButtonClick() {
  if (hosts_.Library.UpdatesBusy()) return;
  State().SetEnabled("CheckLibButton", false);
  hosts_.Library.CheckForUpdates();
  RefreshLibraryButton();
}

void TOptionsPresenter::LibraryStringGridCellClick(int column, int row) {
  // Only a click in the remove column of an existing row counts, and none while updates are busy.
  if (column != static_cast<int>(TLibColumn::LibRemoveColumn) || row < 0 ||
      static_cast<std::size_t>(row) >= report_.RowCount() || hosts_.Library.UpdatesBusy()) {
    return;
  }
  // Copied: the rescan replaces the rows.
  const std::string fileName = report_.Row(static_cast<std::size_t>(row)).Cell(TLibColumn::LibFileNameColumn);
  const std::string type = report_.Row(static_cast<std::size_t>(row)).Cell(TLibColumn::LibTypeColumn);
  // A row with no file name has nothing to remove, so no question is asked.
  if (fileName.empty()) return;
  if (AskYesNo(RemoveFromLibraryQuestion(fileName), TMsgDlgType::mtWarning) != TModalResult::mrYes) return;
  if (const std::error_code error = RemoveLibraryFile(context_.Host.Folders(), fileName, type)) {
    MessageDlg(error.message(), TMsgDlgType::mtError, TMsgDlgButtons::mbOK);
  }
  // Rescanned even when the removal failed, so the report shows the folders as they are now.
  hosts_.Library.RescanLibrary();
}

}  // namespace lumira
