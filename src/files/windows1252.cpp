/*
 * Converts between single Windows-1252 bytes and UTF-8 through one 256-entry table built at
 * compile time. Decoding a byte is a table lookup followed by UTF-8 encoding. Encoding text splits
 * it into code points with NextCodePoint and searches the table for each one's byte. Malformed
 * input yields U+FFFD, which the table does not hold, so it ends up as '?'.
 */
#include "files/windows1252.h"

#include <array>
#include <cstdint>

namespace lumira {
namespace {

// 0x80..0x9F differ from Latin-1; unassigned slots keep their own value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr std::array<char32_t, 256> MakeTable() {
  std::array<char32_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    // Bytes outside 0x80..0x9F map to the code point of equal value, e.g. 0xE9 gives U+00E9.
    table[i] = (i >= 0x80 && i < 0xA0) ? kHighControls[i - 0x80] : i;
  }
  return table;
}

constexpr std::array<char32_t, 256> kTable = MakeTable();

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // Two-byte form for U+0080..U+07FF: U+00E9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F)
    // = 0xA9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {  // the table holds nothing above the Basic Multilingual Plane
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Returns U+FFFD (which
// the code page cannot hold) for malformed input, consuming one byte.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  size_t extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  // The last continuation byte would sit at i+extra. A lone 0xC3 at the end (i=0, extra=1, size=1)
  // fails here.
  if (i + extra >= text.size()) {  // sequence cut short
    ++i;
    return 0xFFFD;
  }
  for (size_t k = 1; k <= extra; ++k) {
    const auto cont = static_cast<unsigned char>(text[i + k]);
    // Only the lead byte is consumed on error, so the next byte is decoded afresh: C3 41 gives
    // U+FFFD, then 'A'.
    if ((cont & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cont & 0x3F);
  }
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  // kMinimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80. Surrogates and
  // values above U+10FFFF are refused too.
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += extra + 1;
  return cp;
}

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) { return kTable[byte]; }

unsigned char CodePointToCp1252(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<unsigned char>(codePoint);
  // The table is indexed only by byte, so a point above ASCII needs a linear search of the upper
  // half.
  for (unsigned b = 0x80; b < 256; ++b) {
    if (kTable[b] == codePoint) return static_cast<unsigned char>(b);
  }
  return '?';
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    AppendUtf8(out, kTable[static_cast<unsigned char>(c)]);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  // Each step consumes at least one input byte and emits exactly one, so the input length bounds
  // the output and the reserve is enough.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    out += static_cast<char>(CodePointToCp1252(NextCodePoint(utf8, i)));
  }
  return out;
}

}  // namespace lumira
