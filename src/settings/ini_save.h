#pragma once
// One save of settings text to its file, shared by the caller's own saves
// and the background writer: the ".bak" copy of a damaged file comes
// first, then an atomic replace (temporary file, fsync, rename), so a
// failed save leaves the old file whole.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

#include "files/file_status.h"

namespace lumira {

// A loaded file that lost lines is copied to "<name>.bak" before the first
// write over it; `keep` is cleared once the copy is made (or nothing is
// left to keep).
struct TIniOriginal {
  size_t skippedLines = 0;
  bool keep = false;
};

// Saves `text` to `file`; a failure is logged. When the copy of the
// original cannot be made the file is not written.
FileStatus SaveIniText(const std::filesystem::path& file, std::string_view text,
                       TIniOriginal& original);

// What makes a save: SaveIniText, or a stand-in that holds it.
using TIniSaver = std::function<FileStatus(const std::filesystem::path&, std::string_view, TIniOriginal&)>;

}  // namespace lumira
