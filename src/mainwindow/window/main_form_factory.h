#pragma once
// Creation of the main window at start-up, on the splash's identity.

#include <filesystem>
#include <memory>

namespace lumira {

class TAboutForm;
class TMainForm;

// Loads the logo "LgMn.dat" from the program's folder first: when it does
// not load, its warning has been shown and the result is null, so the
// program ends before any main window or settings file exists.
std::unique_ptr<TMainForm> CreateMainForm(TAboutForm& splash, const std::filesystem::path& appPath);

}  // namespace lumira
