/*
 * Synthesises user input for tests. Mouse events are built here and delivered straight to the
 * widget with sendEvent, so they bypass the window system. Typing and the button press go through
 * QTest.
 */
#include "support_qt/widget_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "support_qt/qt_test_environment.h"

namespace lumira::test {

void SendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers keys) {
  // The global position is mapped from the widget, so handlers reading either coordinate see the
  // same point.
  QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, keys);
  QApplication::sendEvent(&widget, &event);
}

void LeftClick(QWidget& widget, QPointF at, Qt::KeyboardModifiers keys) {
  SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, keys);
  // The release names the left button as the one changing, with no buttons held afterwards.
  SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, keys);
}

void LeftDrag(QWidget& widget, QPoint from, QPoint by, Qt::KeyboardModifiers keys) {
  SendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, keys);
  for (int step = 1; step <= 4; ++step)
    SendMouse(widget, QEvent::MouseMove, from + by * step / 4, Qt::NoButton, Qt::LeftButton, keys);
  SendMouse(widget, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton, keys);
}

bool PressWhenShown(QWidget& parent, const char* name) {
  auto* button = parent.findChild<QAbstractButton*>(name);
  // Waits up to PumpUntil's default of five seconds for the button to become visible.
  if (button == nullptr || !PumpUntil([button] { return button->isVisible(); })) return false;
  QTest::mouseClick(button, Qt::LeftButton);
  return true;
}

void TypeOver(QLineEdit& edit, const QString& text) {
  edit.setFocus();
  // Selecting all first makes the typed text replace the field's contents.
  edit.selectAll();
  QTest::keyClicks(&edit, text);
}

void TypeIn(QLineEdit& edit, const QString& text) {
  TypeOver(edit, text);
  QTest::keyClick(&edit, Qt::Key_Return);
}

}  // namespace lumira::test
