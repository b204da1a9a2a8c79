#pragma once
// The one QApplication of a GUI test process.

#include <QApplication>

namespace lumira::test {

inline QApplication& GuiApp() {
  static int argc = 1;
  static char name[] = "lumira_gui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

}  // namespace lumira::test
