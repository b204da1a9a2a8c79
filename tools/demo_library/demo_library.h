#pragma once
// Writes the demo library: a small, deterministic set of library files made
// with the program's own writers, laid out in the per-user library
// sub-folders (Cabinets, Riggings, Textures, SoundSystems, Ornaments,
// Templates) under one root folder.

#include <filesystem>
#include <string>
#include <vector>

#include "files/file_status.h"

namespace lumira::demo {

inline constexpr const char* kLibraryFolders[] = {"Cabinets",  "Riggings",  "Textures",
                                                   "SoundSystems", "Ornaments", "Templates"};

struct DemoFile {
  std::string Folder;  // one of kLibraryFolders
  std::string Name;
  std::vector<uint8_t> Bytes;
};

// Every file of the library with its bytes, in a fixed order. InvalidData
// when a record the library builds does not fit its file layout.
FileStatus BuildDemoLibrary(std::vector<DemoFile>& files);

// Builds the library and writes it under `root` (folders created as
// needed; existing files of the same names are replaced).
FileStatus WriteDemoLibrary(const std::filesystem::path& root,
                            std::vector<std::filesystem::path>* written = nullptr);

}  // namespace lumira::demo
