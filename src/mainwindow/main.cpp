#include <QApplication>

#include "dialogs/startup.h"
#include "mainwindow/qtplatform/qt_platform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Message boxes and the other platform services on Qt, from the splash on.
  const auto platform = lumira::InstallQtPlatform();
  return lumira::RunStartup(app, lumira::DefaultStartupOptions());
}
