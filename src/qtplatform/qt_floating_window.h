#pragma once
// A top-level Qt window as one of the floating tool windows: registered
// for as long as this object lives, switched between stay-on-top and
// normal without changing whether it is shown.

#include <QPointer>
#include <QWidget>

#include "platform/floating_windows.h"

namespace lumira {

class TQtFloatingWindow final : public IFloatingWindow {
public:
  TQtFloatingWindow(QWidget& window, TFloatingWindows& registry);
  ~TQtFloatingWindow() override;
  TQtFloatingWindow(const TQtFloatingWindow&) = delete;
  TQtFloatingWindow& operator=(const TQtFloatingWindow&) = delete;

  void SetStayOnTop(bool onTop) override;

private:
  QPointer<QWidget> window_;
  TFloatingWindows& registry_;
};

}  // namespace lumira
