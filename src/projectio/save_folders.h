#pragma once
// The folders the save dialogs of the user's own work start in: reports,
// screenshots, projects, venues and sound systems. The window's one file
// dialog opens where it was last when a request names no folder, which
// after Open Template is the program's library; so every such save names
// its folder, and never one inside the program's data folder (library,
// templates), one that is gone, or none: those give the user's projects
// folder.

#include <filesystem>
#include <string>

namespace lumira {

class IHostServices;
struct TAppFolders;

// `folder` when a save may start there, else the projects folder.
std::string UserSaveFolder(const TAppFolders& folders, const std::filesystem::path& folder);

// The dialogs' working folder (ActualFolder), as a save's start.
std::string ActualSaveFolder(const IHostServices& host);

// The open project's folder; a new project has none.
std::string OpenProjectSaveFolder(const IHostServices& host, const std::string& activeProjectFileName);

}  // namespace lumira
