#pragma once
// The header every project, venue and overlay file opens with: the
// signature, the format version and the version of the program writing it.

#include <array>
#include <string_view>

#include "files/document_header.h"
#include "files/file_status.h"

namespace lumira {

// The running program's version: major, minor, release, build.
using TProgramVersion = std::array<int, 4>;

// Fills the header; InvalidData (and the header untouched) when a part of
// the version does not fit its byte.
FileStatus FillHeader(rPRJHeaderFile& header, std::string_view softName, const TProgramVersion& version,
                      int fileMajor, int fileMinor);

// "(major.minor)" of the program that wrote the file.
std::string FileVersionText(const rPRJHeaderFile& header);

}  // namespace lumira
