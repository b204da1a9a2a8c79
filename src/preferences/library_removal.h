#pragma once
// Removing a file from the library through its row of the library report:
// the question, and the folder its Type cell names.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace lumira {

struct TAppFolders;

// "Do you want to remove "<name>" from Library?"
std::string RemoveFromLibraryQuestion(std::string_view fileName);

// The library folder of a Type cell: ".cabinet" Cabinets, ".rigging"
// Riggings, ".system" SoundSystems, ".ornament" Ornaments, anything else
// Textures.
const std::filesystem::path& LibraryFolderOfType(const TAppFolders& folders, std::string_view type);

// Deletes `fileName` from the folder of `type`; a name that is no bare file
// name is refused (invalid_argument).
std::error_code RemoveLibraryFile(const TAppFolders& folders, std::string_view fileName, std::string_view type);

}  // namespace lumira
