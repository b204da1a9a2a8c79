/*
 * Builds the main window's options from the splash's identity and version, the user folders found
 * in the process environment, and the logo file, then creates the window.
 */
#include "mainwindow/window/main_form_factory.h"

#include "identity/splash_startup.h"
#include "mainwindow/window/main_form.h"

namespace lumira {

std::unique_ptr<TMainForm> CreateMainForm(TAboutForm& splash, const std::filesystem::path& appPath,
                                          TFloatingWindows* floating) {
  TMainFormOptions options;
  // When the logo does not load, the result is null and no window is created.
  if (!LoadMainWindowLogo(appPath, options.Logo)) return nullptr;
  options.Identity = splash.Identity();
  options.Version = splash.Version();
  options.BaseFolders = FindUserBaseFolders(ProcessEnvironment());
  options.Splash = &splash;
  options.FloatingWindows = floating;
  return std::make_unique<TMainForm>(std::move(options));
}

}  // namespace lumira
