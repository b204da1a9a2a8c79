/*
 * Shows message boxes and text input dialogs with Qt widgets, translating the platform's dialog
 * kinds, button sets and result codes to and from Qt's icons and standard buttons. MessageDlg
 * works out the cautious answer for the button set first. That answer is returned off the GUI
 * thread, bound to Escape, and used whenever no known button was clicked. Both dialogs run inside
 * a TModalScope over the floating windows that lasts through exec.
 */
#include "qtplatform/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QString>

#include "qtplatform/qt_gui_thread.h"
#include "qtplatform/qt_text.h"
#include "platform/logger.h"

namespace lumira {
namespace {

QMessageBox::Icon IconOf(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtCustom: return QMessageBox::NoIcon;
  }
  // Reached only for a value outside the listed enumerators.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(TMsgDlgButtons buttons) {
  switch (buttons) {
    case TMsgDlgButtons::mbOK: return QMessageBox::Ok;
    case TMsgDlgButtons::mbYesNo: return QMessageBox::Yes | QMessageBox::No;
    case TMsgDlgButtons::mbYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case TMsgDlgButtons::mbOKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButton ButtonOf(TModalResult result) {
  switch (result) {
    case TModalResult::mrOk: return QMessageBox::Ok;
    case TModalResult::mrYes: return QMessageBox::Yes;
    case TModalResult::mrNo: return QMessageBox::No;
    case TModalResult::mrCancel: return QMessageBox::Cancel;
    default: return QMessageBox::NoButton;
  }
}

QString Title() {
  const QString name = QGuiApplication::applicationDisplayName();
  // Used as the title when the application has no display name.
  return name.isEmpty() ? QStringLiteral("Lumira3D") : name;
}

}  // namespace

TModalResult ModalResultOfButton(int standardButton) {
  switch (standardButton) {
    case QMessageBox::Ok: return TModalResult::mrOk;
    case QMessageBox::Yes: return TModalResult::mrYes;
    case QMessageBox::No: return TModalResult::mrNo;
    case QMessageBox::Cancel: return TModalResult::mrCancel;
    // A button the program does not use, such as Close or Abort, gives mrNone; MessageDlg then
    // answers with the cautious result.
    default: return TModalResult::mrNone;
  }
}

TModalResult TQtDialogService::MessageDlg(const TMessageRequest& request) {
  const TModalResult cautious = CautiousAnswer(request.buttons);
  if (!OnGuiThread()) {
    Logger::Log("Dialogs: message outside the interface thread: " + request.text);
    return cautious;
  }
  QMessageBox box(IconOf(request.type), Title(), ToQString(request.text), ButtonsOf(request.buttons));
  const QMessageBox::StandardButton wanted = ButtonOf(request.defaultButton);
  // The default is set only when the box has that button: for example, mrCancel with mbYesNo finds
  // no Cancel button, so Qt's own default stands.
  if (wanted != QMessageBox::NoButton && box.button(wanted) != nullptr) box.setDefaultButton(wanted);
  // Escape or closing the window answers as cautiously as possible.
  if (QAbstractButton* escape = box.button(ButtonOf(cautious))) box.setEscapeButton(escape);
  {
    // The scope ends right after exec, before the answer is read.
    const TModalScope modal(floating_);
    box.exec();
  }
  QAbstractButton* clicked = box.clickedButton();
  const TModalResult result =
      clicked != nullptr ? ModalResultOfButton(box.standardButton(clicked)) : TModalResult::mrNone;
  // A null or unknown clicked button falls back to the cautious answer, so the caller always gets
  // one of its own codes.
  return result == TModalResult::mrNone ? cautious : result;
}

bool TQtDialogService::InputQuery(std::string_view caption, std::string_view prompt, std::string& value) {
  if (!OnGuiThread()) {
    Logger::Log("Dialogs: input query outside the interface thread: " + std::string(prompt));
    return false;
  }
  QInputDialog dialog;
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(ToQString(caption));
  dialog.setLabelText(ToQString(prompt));
  dialog.setTextValue(ToQString(value));
  const TModalScope modal(floating_);
  // On cancel, `value` keeps what the caller passed in.
  if (dialog.exec() != QDialog::Accepted) return false;
  value = dialog.textValue().toStdString();
  return true;
}

}  // namespace lumira
