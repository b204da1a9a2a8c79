/*
 * Adds a child widget to the window: a row of three auto-raised tool buttons, with no margins,
 * that minimize the window, toggle its maximized state, or close it.
 */
#include "mainwindow/window/window_chrome.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace lumira {

namespace {

QToolButton* WindowButton(QWidget& parent, const char* name, const QString& text) {
  auto* button = new QToolButton(&parent);
  button->setObjectName(name);
  button->setText(text);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

TWindowChrome::TWindowChrome(QWidget& window) : QWidget(&window) {
  setObjectName("WindowChrome");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QToolButton* minimize = WindowButton(*this, "MinimizeButton", QStringLiteral("_"));
  QToolButton* maximize = WindowButton(*this, "MaximizeButton", QStringLiteral("="));
  QToolButton* close = WindowButton(*this, "CloseButton", QStringLiteral("X"));
  layout->addWidget(minimize);
  layout->addWidget(maximize);
  layout->addWidget(close);
  QWidget* target = &window;
  // The window is each connection's context object, so the connections end when the window is
  // destroyed.
  connect(minimize, &QToolButton::clicked, target, [target] { target->showMinimized(); });
  connect(maximize, &QToolButton::clicked, target, [target] { ToggleMaximized(*target); });
  connect(close, &QToolButton::clicked, target, [target] { target->close(); });
}

// The state is read each time, so one button both maximizes the window and restores it.
void TWindowChrome::ToggleMaximized(QWidget& window) {
  if (window.isMaximized()) {
    window.showNormal();
  } else {
    window.showMaximized();
  }
}

}  // namespace lumira
