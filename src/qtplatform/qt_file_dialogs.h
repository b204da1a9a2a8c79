#pragma once
// Open and save dialogs on QFileDialog (Qt's own dialog, the same on every
// desktop). The save dialog asks nothing about existing files: the
// platform's save flow asks after it has put the expected extension on the
// name. Each dialog runs inside a modal scope of the floating windows. A
// call from another thread than the GUI thread shows nothing and cancels.

#include <QStringList>
#include <memory>

#include "platform/file_dialogs.h"
#include "platform/floating_windows.h"

class QFileDialog;

namespace lumira {

class TQtFileDialogService final : public TFileDialogService {
public:
  explicit TQtFileDialogService(TFloatingWindows& floating);
  ~TQtFileDialogService() override;
  TQtFileDialogService(const TQtFileDialogService&) = delete;
  TQtFileDialogService& operator=(const TQtFileDialogService&) = delete;
  TFileDialogResult ShowOpenDialog(const TOpenDialogRequest& request) override;
  TFileDialogResult ShowSaveDialog(const TSaveDialogRequest& request) override;

private:
  QFileDialog& Dialog();
  TFileDialogResult Run(QFileDialog& dialog, const QStringList& filters);

  TFloatingWindows& floating_;
  std::unique_ptr<QFileDialog> dialog_;  // made on the first request
};

// Qt name filters of a filter text: "Venue File|*.venue|All|*.*" gives
// "Venue File (*.venue)" and "All (*)".
QStringList QtNameFilters(const std::string& filterText);

}  // namespace lumira
