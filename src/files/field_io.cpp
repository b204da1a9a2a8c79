/*
 * This file implements the padded-text codec, plus the reader's search for where a count field
 * lies in the file, which is used to place a refused list.
 */
#include "files/field_io.h"

#include <algorithm>
#include <functional>

#include "files/windows1252.h"

namespace lumira {

void WritePaddedText(ByteWriter& out, std::string_view utf8, size_t width) {
  std::string encoded = Utf8ToCp1252(utf8);
  // The text is cut or padded after encoding, so the length byte always equals width. A
  // 3-character name at width 6 is stored as 6, then the name and three spaces.
  encoded.resize(width, ' ');
  out.WriteByte(static_cast<uint8_t>(width));
  out.WriteBytes({reinterpret_cast<const uint8_t*>(encoded.data()), width});
}

std::string ReadTrimmedText(ByteReader& in, size_t width) {
  std::vector<uint8_t> raw(width + 1);
  if (!in.ReadBytes(raw)) return {};
  const size_t length = std::min<size_t>(raw[0], width);
  std::string_view text(reinterpret_cast<const char*>(raw.data() + 1), length);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') {
    text.remove_suffix(1);
  }
  return Cp1252ToUtf8(text);
}

int64_t FieldReader::ByteOfField(const void* field) const {
  const auto* at = static_cast<const uint8_t*>(field);
  const std::less<const uint8_t*> before;
  for (auto record = open_.rbegin(); record != open_.rend(); ++record) {
    // Open records are searched innermost first. std::less gives a total order even for pointers
    // into unrelated objects, so this range test is well defined.
    if (before(at, record->Begin) || !before(at, record->Begin + record->Size)) continue;
    const int64_t offset = record->Locate(record->Begin, field);
    if (offset >= 0) return record->Start + offset;
  }
  return -1;
}

}  // namespace lumira
