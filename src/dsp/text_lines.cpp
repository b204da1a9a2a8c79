/*
 * Turns raw file bytes into lines. A leading three-byte mark is removed, text that fails the UTF-8
 * check goes through Latin1ToUtf8, and the result is cut into owned strings at CR, LF or CR LF.
 */
#include "dsp/text_lines.h"

#include <cstdint>

#include "dsp/byte_reader.h"

namespace lumira {

namespace {
bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<std::uint8_t>(s[i]);
    // The lead byte's top bits give the number of continuation bytes. A stray continuation byte,
    // or a byte of the form 11111xxx, gives -1 and fails.
    int follow = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A sequence that would run past the end of the text also fails.
    if (follow < 0 || i + static_cast<std::size_t>(follow) >= s.size()) return false;
    for (int k = 1; k <= follow; ++k)
      if ((static_cast<std::uint8_t>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return false;
    i += static_cast<std::size_t>(follow) + 1;
  }
  return true;
}
}  // namespace

std::vector<std::string> SplitTextLines(std::string_view text) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::string owned = IsValidUtf8(text) ? std::string(text) : Latin1ToUtf8(text);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < owned.size(); ++i) {
    if (owned[i] != '\r' && owned[i] != '\n') continue;
    lines.emplace_back(owned, start, i - start);
    // A CR directly followed by LF ends only one line: "a\r\n\nb" gives "a", "" and "b".
    if (owned[i] == '\r' && i + 1 < owned.size() && owned[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Empty text gives no lines.
  if (start < owned.size()) lines.emplace_back(owned, start);
  return lines;
}

std::vector<std::string> SplitTextLines(std::span<const std::uint8_t> bytes) {
  return SplitTextLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Every byte up to the space character counts as a blank, so tabs and other control bytes are
// removed too. Bytes above 127 are kept.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

bool LoadTextLines(const std::string& path, std::vector<std::string>& lines) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  lines = SplitTextLines(std::span<const std::uint8_t>(bytes));
  return true;
}

}  // namespace lumira
