#pragma once
// Creation of the main window at start-up, on the splash's identity.

#include <filesystem>
#include <memory>

namespace lumira {

class TAboutForm;
class TFloatingWindows;
class TMainForm;

// Loads the logo "LgMn.dat" from the program's folder first: when it does
// not load, its warning has been shown and the result is null, so the
// program ends before any main window or settings file exists. The main
// window's floating tool windows join `floating` (the platform's registry).
std::unique_ptr<TMainForm> CreateMainForm(TAboutForm& splash, const std::filesystem::path& appPath,
                                          TFloatingWindows* floating = nullptr);

}  // namespace lumira
