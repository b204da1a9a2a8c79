/*
 * Decodes fields of a measurement file image held in memory, with helpers that load the file and
 * convert its one-byte text. Every read goes through Take, which checks the bytes left. After one
 * failed read every later read fails too and yields zeros or empty values.
 */
#include "dsp/byte_reader.h"

#include <fstream>

#include "dsp/text_lines.h"

namespace lumira {

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<std::uint8_t>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      // For bytes 0x80 to 0xFF, c >> 6 is 2 or 3, so each becomes two bytes: 0xE9 becomes 0xC3
      // 0xA9.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::string MeasureFileReader::FixedText(std::size_t size) {
  std::vector<std::uint8_t> raw(size);
  if (!Take(raw.data(), size)) return {};
  return Latin1ToUtf8(TrimBlanks(std::string_view(reinterpret_cast<const char*>(raw.data()), size)));
}

std::string MeasureFileReader::ShortText(std::size_t size) {
  std::vector<std::uint8_t> raw(size);
  // A zero-size field reads nothing and does not mark failure. The length byte is clamped to the
  // field: in a 32-byte field a length of 200 yields 31 characters. The whole field is consumed
  // either way.
  if (size == 0 || !Take(raw.data(), size)) return {};
  const std::size_t length = std::min<std::size_t>(raw[0], size - 1);
  return Latin1ToUtf8(std::string_view(reinterpret_cast<const char*>(raw.data()) + 1, length));
}

// The test divides rather than multiplies, so a huge count cannot overflow. With 10 bytes left, 10
// / 4 = 2 floats fit, and a count of 3 fails.
template <typename T>
std::vector<T> MeasureFileReader::Array(std::uint64_t count) {
  // Checked before allocating: the count comes from the file itself.
  if (count > Remaining() / sizeof(T)) {
    failed_ = true;
    return {};
  }
  std::vector<T> values(static_cast<std::size_t>(count));
  for (auto& v : values) v = Read<T>();
  return values;
}

std::vector<float> MeasureFileReader::Floats(std::uint64_t count) { return Array<float>(count); }
std::vector<double> MeasureFileReader::Doubles(std::uint64_t count) { return Array<double>(count); }

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out, std::uint64_t maxBytes) {
  // Opening at the end lets tellg give the size before seekg returns to the start; an empty file
  // succeeds with out left empty.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<std::uint64_t>(size) > maxBytes) return false;
  out.assign(static_cast<std::size_t>(size), 0);
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) return false;
  return true;
}

}  // namespace lumira
