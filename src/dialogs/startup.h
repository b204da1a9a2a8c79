#pragma once
// The program's start: the splash reads the install files; when one is
// missing its warning has been shown and the program ends at once, before
// the main window exists and before any event loop runs (so no settings
// file is written). Otherwise the main window is created, the splash is
// shown and the event loop runs until the application quits.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/about_form.h"

class QApplication;

namespace lumira {

struct TStartupOptions {
  // Folder of the install data files: the program's own folder.
  std::filesystem::path appPath;
  // "major.minor.release.build" of the program, or "?".
  std::string versionText;
  // Creates the main window on the splash's identity. Returning nullptr
  // ends the program before the event loop (the main window has shown its
  // own message, for instance a missing logo). Unset: the splash stays
  // on screen until clicked.
  std::function<std::unique_ptr<IMainWindowStartup>(TAboutForm& splash)> createMainWindow;
  IUpdateCheck* updateCheck = nullptr;
};

// Exit codes of the start.
inline constexpr int kExitOk = 0;
inline constexpr int kExitMissingInstallFile = 1;

// Options of the real program: its folder and version.
TStartupOptions DefaultStartupOptions();

int RunStartup(QApplication& app, const TStartupOptions& options);

}  // namespace lumira
