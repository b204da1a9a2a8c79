#include "qtplatform/qt_floating_window.h"

namespace lumira {

TQtFloatingWindow::TQtFloatingWindow(QWidget& window, TFloatingWindows& registry)
    : window_(&window), registry_(registry) {
  registry_.Register(*this);
}

TQtFloatingWindow::~TQtFloatingWindow() { registry_.Unregister(*this); }

void TQtFloatingWindow::SetStayOnTop(bool onTop) {
  if (window_ == nullptr || window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  // Changing the flags hides a shown window; show it again where it was.
  const bool shown = window_->isVisible();
  window_->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  if (shown) window_->show();
}

}  // namespace lumira
