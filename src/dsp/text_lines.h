#pragma once
// Loading a text file as a list of lines, the way measurement exports and
// coefficient files are read: CR, LF or CR LF end a line, a final line end
// adds no empty line, a UTF-8 byte-order mark is dropped and other bytes
// are taken as one-byte characters when they are not valid UTF-8.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumira {

// False when the file cannot be opened or read.
bool LoadTextLines(const std::string& path, std::vector<std::string>& lines);

// Splits text already in memory the same way.
std::vector<std::string> SplitTextLines(std::string_view text);
std::vector<std::string> SplitTextLines(std::span<const std::uint8_t> bytes);

// The text without the blanks and control characters at both ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace lumira
