#pragma once
// Whole-file input and output for the codecs. Files are read into memory in
// one go (bounded), and written by building the complete image first and
// then replacing the target through a temporary file in the same folder, so
// a failed save never leaves a half-written file over the old one.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <vector>

#include "files/file_status.h"

namespace lumira {

// Largest file the codecs accept: their running position is 32-bit signed.
inline constexpr int64_t kMaxCodecFileBytes =
    std::numeric_limits<int32_t>::max();

// Reads the whole file; IOError when it cannot be opened or read or is
// larger than maxBytes.
FileStatus ReadFileBytes(const std::filesystem::path& path,
                         std::vector<uint8_t>& bytes,
                         int64_t maxBytes = kMaxCodecFileBytes);

// Reads at most `count` bytes from the start of the file (fewer when the
// file is shorter); IOError when it cannot be opened or read.
FileStatus ReadFilePrefix(const std::filesystem::path& path, int64_t count,
                          std::vector<uint8_t>& bytes);

// Writes bytes to "<name>.<random>.tmp" beside the target, flushes it to
// disk and renames it over the target. A target that is a symbolic link is
// followed, so the link stays and the file it points to is replaced; the
// new file keeps the permissions of the one it replaces. A read-only
// target (no write permission at all, or none for this process) is not
// replaced. On any failure
// (a write beyond the file-size limit too) the temporary file is removed,
// the target is untouched and IOError is returned.
FileStatus SaveFileAtomically(const std::filesystem::path& path,
                              std::span<const uint8_t> bytes);

}  // namespace lumira
