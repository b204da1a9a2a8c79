#pragma once
// The mouse and keyboard as a user drives a widget, sent straight to it so
// that no other window on the shared display can take them.

#include <QEvent>
#include <QPoint>
#include <QPointF>
#include <QString>

class QLineEdit;
class QWidget;

namespace lumira::test {

// A mouse event with `button` changing and `held` down after it.
void SendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers keys = Qt::NoModifier);

// A left-button press and release at `at`.
void LeftClick(QWidget& widget, QPointF at, Qt::KeyboardModifiers keys = Qt::NoModifier);

// A left-button drag holding `keys`, from `from` by `by` in a few
// whole-pixel steps.
void LeftDrag(QWidget& widget, QPoint from, QPoint by, Qt::KeyboardModifiers keys);

// Presses the button of `parent` named `name` once it shows (a window
// turns its pages after the press that asked for it); false when there is
// no such button or it does not show.
bool PressWhenShown(QWidget& parent, const char* name);

// Types `text` over the whole of `edit`, which takes the focus; nothing is
// confirmed.
void TypeOver(QLineEdit& edit, const QString& text);

// Types `text` over the whole of `edit` and presses Enter.
void TypeIn(QLineEdit& edit, const QString& text);

}  // namespace lumira::test
