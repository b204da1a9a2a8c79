#include "qtplatform/qt_screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace lumira {
namespace {

int FitOnAxis(int wanted, int length, int first, int areaLength) {
  return std::max(first, std::min(wanted, first + areaLength - length));
}

// What the window manager adds around a window (its caption and borders).
QSize Decoration(const QWidget& window) { return window.frameGeometry().size() - window.geometry().size(); }

}  // namespace

QPoint FitOnScreen(QPoint wanted, QSize size, const QRect& available) {
  return {FitOnAxis(wanted.x(), size.width(), available.left(), available.width()),
          FitOnAxis(wanted.y(), size.height(), available.top(), available.height())};
}

void MoveWholeOnScreen(QWidget& window, QPoint at) {
  const QScreen* screen = QGuiApplication::screenAt(at);
  if (screen == nullptr) screen = window.screen();
  // The frame's size: the window's own plus the decoration it had when it
  // was last shown; before its first showing, its parent window's stands in.
  QSize decoration = Decoration(window);
  if (decoration.isNull() && window.parentWidget() != nullptr)
    decoration = Decoration(*window.parentWidget()->window());
  const QSize frame = window.size() + decoration;
  window.move(FitOnScreen(at, frame, screen->availableGeometry()));
}

}  // namespace lumira
