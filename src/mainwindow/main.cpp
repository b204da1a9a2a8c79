// The program: the Qt application with the platform services on Qt, the
// splash that reads the install files, then the main window.

#include <QApplication>

#include "dialogs/startup.h"
#include "qtplatform/qt_platform.h"
#include "viewport/offscreen_renderer.h"
#include "viewport/viewport3d.h"
#include "mainwindow/window/main_form.h"
#include "mainwindow/window/main_form_factory.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Dialogs, cursors, the interface queue and the logger on Qt; they stay
  // installed until every window is gone.
  const std::unique_ptr<lumira::TQtPlatform> platform = lumira::InstallQtPlatform();
  lumira::TStartupOptions options = lumira::DefaultStartupOptions();
  const std::filesystem::path appPath = options.appPath;
  options.createMainWindow = [&appPath, &platform](lumira::TAboutForm& splash) -> std::unique_ptr<lumira::IMainWindowStartup> {
    std::unique_ptr<lumira::TMainForm> form = lumira::CreateMainForm(splash, appPath, &platform->FloatingWindows());
    if (form) platform->CursorSurface().SetWidget(&form->Viewport3D1());
    return form;
  };
  const int result = lumira::RunStartup(app, options);
  // The windows are gone; a frame the 3D view left being drawn is not
  // waited for.
  lumira::EndProgramIfContextsLeft(result);
  return result;
}
