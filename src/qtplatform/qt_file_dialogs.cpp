#include "qtplatform/qt_file_dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <algorithm>

#include "qtplatform/qt_gui_thread.h"
#include "qtplatform/qt_text.h"
#include "platform/file_filters.h"
#include "platform/logger.h"

namespace lumira {
namespace {

// "*.*" means every file to the program; on this system it would ask for a dot.
QString QtPattern(const std::string& pattern) {
  return pattern == "*.*" ? QStringLiteral("*") : ToQString(pattern);
}

QString QtNameFilter(const TFileFilter& filter) {
  QStringList patterns;
  for (const std::string& pattern : filter.Patterns) patterns << QtPattern(pattern);
  return ToQString(filter.Description).trimmed() + " (" + patterns.join(' ') + ")";
}

// The last choice: the name typed and the files selected in the two views.
// The dialog has no call that drops it; the widgets are its own, by name.
void ClearChoice(QFileDialog& dialog) {
  for (const char* name : {"listView", "treeView"}) {
    if (auto* view = dialog.findChild<QAbstractItemView*>(name); view != nullptr && view->selectionModel() != nullptr)
      view->selectionModel()->clear();
  }
  if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) name->clear();
}

// Every property a request decides, set whatever the last request left:
// the one dialog serves them all.
template <class Request>
void SetUp(QFileDialog& dialog, const Request& request, const QStringList& filters) {
  if (request.Title.empty()) {
    dialog.setWindowTitle(dialog.acceptMode() == QFileDialog::AcceptOpen ? QFileDialog::tr("Open")
                                                                          : QFileDialog::tr("Save As"));
  } else {
    dialog.setWindowTitle(ToQString(request.Title));
  }
  dialog.setNameFilters(filters.isEmpty() ? QStringList{QFileDialog::tr("All Files (*)")} : filters);
  if (!filters.isEmpty()) dialog.selectNameFilter(filters.value(request.FilterIndex, filters.front()));
  ClearChoice(dialog);
  if (!request.InitialDir.empty()) dialog.setDirectory(ToQString(request.InitialDir));
  if (!request.FileName.empty()) dialog.selectFile(ToQString(request.FileName));
}

// The pop-ups a dialog leaves open (the name completer's list), closed as
// they would be were the dialog destroyed: left open, one would take the
// next click on the main window only to close. While a dialog is modal no
// other window opens one.
void ClosePopups() {
  while (QWidget* popup = QApplication::activePopupWidget()) {
    if (!popup->close()) break;
  }
}

bool Refused(const std::string& what) {
  if (OnGuiThread()) return false;
  Logger::Log("Dialogs: " + what + " dialog outside the interface thread");
  return true;
}

}  // namespace

QStringList QtNameFilters(const std::string& filterText) {
  QStringList filters;
  for (const TFileFilter& filter : ParseFileFilters(filterText)) filters << QtNameFilter(filter);
  return filters;
}

TFileDialogResult TQtFileDialogService::ShowOpenDialog(const TOpenDialogRequest& request) {
  if (Refused("open")) return {false, {}, request.FilterIndex};
  QFileDialog& dialog = Dialog();
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setOptions(QFileDialog::DontUseNativeDialog);
  if (request.MultiSelect)
    dialog.setFileMode(QFileDialog::ExistingFiles);
  else
    dialog.setFileMode(request.FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  const QStringList filters = QtNameFilters(request.Filter);
  SetUp(dialog, request, filters);
  return Run(dialog, filters);
}

TFileDialogResult TQtFileDialogService::ShowSaveDialog(const TSaveDialogRequest& request) {
  if (Refused("save")) return {false, {}, request.FilterIndex};
  QFileDialog& dialog = Dialog();
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  const QStringList filters = QtNameFilters(request.Filter);
  SetUp(dialog, request, filters);
  return Run(dialog, filters);
}

TQtFileDialogService::TQtFileDialogService(TFloatingWindows& floating) : floating_(floating) {}

TQtFileDialogService::~TQtFileDialogService() = default;

QFileDialog& TQtFileDialogService::Dialog() {
  if (!dialog_) dialog_ = std::make_unique<QFileDialog>();
  return *dialog_;
}

TFileDialogResult TQtFileDialogService::Run(QFileDialog& dialog, const QStringList& filters) {
  TFileDialogResult result;
  {
    const TModalScope modal(floating_);
    result.Accepted = dialog.exec() == QDialog::Accepted;
    ClosePopups();
  }
  result.FilterIndex = static_cast<int>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
  if (!result.Accepted) return result;
  for (const QString& file : dialog.selectedFiles()) result.FileNames.push_back(ToStdString(file));
  result.Accepted = !result.FileNames.empty();
  return result;
}

}  // namespace lumira
