#include "dialogs/startup.h"

#include <QApplication>

#include "identity/install_data.h"
#include "scene/environment.h"

namespace lumira {

TStartupOptions DefaultStartupOptions() {
  TStartupOptions options;
  options.appPath = ExecutableFolder();
  options.versionText = GetFileVersionString();
  return options;
}

int RunStartup(QApplication& app, const TStartupOptions& options) {
  auto splash = std::make_unique<TAboutForm>(
      LoadSplashData(options.appPath, options.versionText));
  if (splash->Data().MustEnd()) return kExitMissingInstallFile;

  std::unique_ptr<IMainWindowStartup> mainWindow;
  if (options.createMainWindow) {
    mainWindow = options.createMainWindow(*splash);
    if (!mainWindow) return kExitMissingInstallFile;
    splash->SetMainWindowStartup(mainWindow.get());
  }
  // The main window may have set its own check.
  if (options.updateCheck != nullptr) splash->SetUpdateCheck(options.updateCheck);
  splash->show();
  const int result = app.exec();
  // The main window goes before the splash whose identity it reads.
  mainWindow.reset();
  return result;
}

}  // namespace lumira
