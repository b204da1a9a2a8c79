#include <QApplication>

#include "dialogs/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return lumira::RunStartup(app, lumira::DefaultStartupOptions());
}
