#pragma once
// Message dialogs on QMessageBox and the input query on QInputDialog. The
// answers map onto the platform's result codes (Yes 6, No 7, Cancel 2).
// Each dialog runs inside a modal scope of the floating windows, so none of
// them covers it. Widgets exist only on the GUI thread: a call from another
// thread shows nothing, logs the message and gives the answer that changes
// nothing.

#include "platform/dialogs.h"
#include "platform/floating_windows.h"

class QMessageBox;

namespace lumira {

class TQtDialogService final : public TDialogService {
public:
  explicit TQtDialogService(TFloatingWindows& floating) : floating_(floating) {}
  TModalResult MessageDlg(const TMessageRequest& request) override;
  bool InputQuery(std::string_view caption, std::string_view prompt, std::string& value) override;

private:
  TFloatingWindows& floating_;
};

// The result code of a message box button (StandardButton value); a button
// outside the program's sets gives mrNone.
TModalResult ModalResultOfButton(int standardButton);

}  // namespace lumira
