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

}  // namespace

QPoint FitOnScreen(QPoint wanted, QSize size, const QRect& available) {
  return {FitOnAxis(wanted.x(), size.width(), available.left(), available.width()),
          FitOnAxis(wanted.y(), size.height(), available.top(), available.height())};
}

void MoveWholeOnScreen(QWidget& window, QPoint at) {
  const QScreen* screen = QGuiApplication::screenAt(at);
  if (screen == nullptr) screen = window.screen();
  // The frame's size: the window's own plus the decoration the window
  // manager gave it when it was last shown (none before the first showing).
  const QSize frame = window.size() + (window.frameGeometry().size() - window.geometry().size());
  window.move(FitOnScreen(at, frame, screen->availableGeometry()));
}

}  // namespace lumira
