#include "mainwindow/window/main_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>

#include "viewport/shift_state.h"

namespace lumira {

bool TMainKeys::IsTextField(const QWidget* control) {
  return qobject_cast<const QLineEdit*>(control) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(control) != nullptr;
}

TMainKeys::TMainKeys(QWidget& window, IMainKeyCommands& commands)
    : QObject(&window), window_(window), commands_(commands) {
  qApp->installEventFilter(this);
}

TMainKeys::~TMainKeys() { qApp->removeEventFilter(this); }

int TMainKeys::VirtualKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Ctrl;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Delete: return vk::Delete;
    default: return qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z ? qtKey : 0;
  }
}

bool TMainKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  // The platform hands each key to the window's QWindow once; from there
  // it travels on to the focus widget and up its parents, and a handler
  // that processes messages may deliver other keys in the middle of that.
  // Taken at the QWindow, each key is taken exactly once. The window need
  // not be active: when a modal dialog closes and no window manager hands
  // the activation back, the keys come to the window under the pointer.
  if (watched != window_.windowHandle()) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (type == QEvent::KeyRelease) {
    if (!key.isAutoRepeat()) FormKeyUp(VirtualKey(key.key()));
    return false;
  }
  const QString text = key.text();
  const char16_t typed = text.size() == 1 ? text.at(0).unicode() : 0;
  // The window's own focus widget: the application has none while the
  // window is not active.
  const bool textField = IsTextField(window_.focusWidget());
  FormKeyDown({VirtualKey(key.key()), typed, ShiftStateOf(key.modifiers(), Qt::NoButton), textField});
  return false;
}

void TMainKeys::FormKeyDown(const TKeyDown& key) {
  const TKeyActions a = FormKeyDownActions(key);
  if (a.Delete) commands_.Delete();
  if (a.Render) commands_.Render();
  if (a.Arrow) commands_.Arrow(key.Key);
  if (a.ZoomToObject) commands_.ZoomToObject();
  if (a.FocusViewport) commands_.FocusViewport();
  if (a.Cancel) commands_.Cancel();
  if (a.Cursors) commands_.SetCursors(*a.Cursors);
}

void TMainKeys::FormKeyUp(int key) {
  if (key == vk::Shift || key == vk::Ctrl) commands_.ModifierReleased();
}

}  // namespace lumira
