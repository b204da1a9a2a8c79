#include "platform/printable_text.h"

#include <cstdint>

namespace lumira {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The code point of the UTF-8 sequence at `text[at]` and its length; none
// (length 0) for a malformed one.
struct TDecoded {
  char32_t Point = 0;
  std::size_t Length = 0;
};

TDecoded DecodeAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t point = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07u;
  } else {
    return {};
  }
  if (at + length > text.size()) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return {};
    point = (point << 6) | (byte(i) & 0x3Fu);
  }
  // Overlong forms, surrogates and points past Unicode are malformed.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < least[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return {};
  return {point, length};
}

// Characters that show nothing of their own or change how the text
// around them shows.
bool Unprintable(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) ||  // control characters
         (c >= 0x200B && c <= 0x200F) ||           // zero widths, direction marks
         (c >= 0x2028 && c <= 0x202E) ||           // line and paragraph separators, embeddings
         (c >= 0x2060 && c <= 0x206F) ||           // invisible operators, isolates
         c == 0xFEFF;
}

}  // namespace

std::string PrintableName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  bool gap = false;  // unprintable characters since the last shown one
  for (std::size_t at = 0; at < name.size();) {
    const TDecoded decoded = DecodeAt(name, at);
    if (decoded.Length != 0 && Unprintable(decoded.Point)) {
      gap = true;
      at += decoded.Length;
      continue;
    }
    if (gap && !shown.empty()) shown += ' ';
    gap = false;
    if (decoded.Length == 0) {
      shown += kReplacement;
      ++at;
    } else {
      shown.append(name.substr(at, decoded.Length));
      at += decoded.Length;
    }
  }
  return shown;
}

std::string QuotedName(std::string_view name) {
  std::string quoted = "\"";
  quoted += PrintableName(name);
  quoted += '"';
  return quoted;
}

}  // namespace lumira
