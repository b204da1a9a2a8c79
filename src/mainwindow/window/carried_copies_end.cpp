/*
 * Ends a carry of copies when the mouse is pressed in the main window outside the 3D view, through
 * an application-wide event filter that never consumes the event.
 */
#include "mainwindow/window/carried_copies_end.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "viewport_tools/selection_drag.h"

namespace lumira {

TCarriedCopiesEnd::TCarriedCopiesEnd(const QWidget& window, const QWidget& view, TSelectionDrag& drag)
    : window_(window), view_(view), drag_(drag) {
  // Installed on the application so every widget's presses pass through here first.
  qApp->installEventFilter(this);
}

TCarriedCopiesEnd::~TCarriedCopiesEnd() { qApp->removeEventFilter(this); }

bool TCarriedCopiesEnd::eventFilter(QObject* watched, QEvent* event) {
  // Only presses during a carry matter.
  if (event->type() != QEvent::MouseButtonPress || !drag_.Carrying()) return false;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  // The view's own presses belong to the carry (its release places it).
  if (widget == nullptr || widget->window() != &window_ || widget == &view_ || view_.isAncestorOf(widget)) return false;
  drag_.EndMoveSelection();
  // false lets the press reach its control as usual.
  return false;
}

}  // namespace lumira
