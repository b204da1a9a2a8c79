#pragma once
// Install data files ("app.dat", pictures) hold standard Base64 text; the
// loader decodes one into memory. The caller checks that the file exists
// and interprets the bytes.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "files/file_status.h"

namespace lumira {

// Decodes four characters at a time: a group gives three bytes, two when
// its fourth character is '=', one when its third is '='; decoding goes on
// after a padded group; a last group of fewer than four characters is
// ignored. White space between characters is skipped; any other character
// outside the alphabet (or '=' in the first two places of a group) refuses
// the text as corrupt at its offset, leaving `bytes` empty.
FileStatus DecodeBase64Text(std::string_view text, std::vector<uint8_t>& bytes);

// Reads and decodes the file. IOError when it cannot be read.
FileStatus LoadBase64DataFile(const std::filesystem::path& path,
                              std::vector<uint8_t>& bytes);

}  // namespace lumira
