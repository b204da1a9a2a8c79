/*
 * Decodes Base64 text into bytes, either from a string or from a whole file read with
 * ReadFileBytes. A 256-entry table, built at compile time, maps each character to its 6-bit value
 * or to a padding, whitespace or invalid marker. Whitespace is skipped, and every four values are
 * decoded as one group. On any error the output is emptied and a Corrupt status gives the offset
 * of the character where decoding stopped.
 */
#include "files/base64_loader.h"

#include <array>
#include <string>

#include "files/file_io.h"

namespace lumira {
namespace {

// Markers above 63, so they never collide with a 6-bit value.
constexpr int kPad = 64;
constexpr int kSpace = 65;
constexpr int kInvalid = 66;

constexpr std::array<uint8_t, 256> MakeAlphabet() {
  std::array<uint8_t, 256> table{};
  table.fill(kInvalid);
  constexpr std::string_view kChars =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (size_t i = 0; i < kChars.size(); ++i) {
    table[static_cast<unsigned char>(kChars[i])] = static_cast<uint8_t>(i);
  }
  table['='] = kPad;
  for (const char c : std::string_view(" \t\r\n\v\f")) {
    table[static_cast<unsigned char>(c)] = kSpace;
  }
  return table;
}

constexpr std::array<uint8_t, 256> kAlphabet = MakeAlphabet();

// Appends the bytes of one complete group; false when it is malformed.
bool DecodeGroup(const std::array<uint8_t, 4>& v, std::vector<uint8_t>& out) {
  // Padding is accepted only in the third or fourth place. For example, values 0 and 16 give the
  // byte (0<<2)|(16>>4) = 1.
  if (v[0] == kPad || v[1] == kPad) return false;
  out.push_back(static_cast<uint8_t>((v[0] << 2) | (v[1] >> 4)));
  if (v[2] == kPad) return true;
  out.push_back(static_cast<uint8_t>(((v[1] & 0x0F) << 4) | (v[2] >> 2)));
  if (v[3] == kPad) return true;
  out.push_back(static_cast<uint8_t>(((v[2] & 0x03) << 6) | v[3]));
  return true;
}

}  // namespace

FileStatus DecodeBase64Text(std::string_view text, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // Three bytes per four characters; whitespace in the text makes this an over-estimate.
  bytes.reserve(text.size() / 4 * 3);
  std::array<uint8_t, 4> group{};
  size_t filled = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t value = kAlphabet[static_cast<unsigned char>(text[i])];
    if (value == kSpace) continue;
    if (value == kInvalid) {
      bytes.clear();
      return FileStatus::Corrupt(static_cast<int64_t>(i),
                                 "character outside the Base64 alphabet");
    }
    group[filled++] = value;
    if (filled < 4) continue;
    filled = 0;
    if (!DecodeGroup(group, bytes)) {
      bytes.clear();
      // The offset is that of the group's fourth character.
      return FileStatus::Corrupt(static_cast<int64_t>(i),
                                 "misplaced Base64 padding");
    }
  }
  return FileStatus::Ok();
}

FileStatus LoadBase64DataFile(const std::filesystem::path& path,
                              std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::vector<uint8_t> text;
  if (FileStatus status = ReadFileBytes(path, text); !status) return status;
  return DecodeBase64Text(
      {reinterpret_cast<const char*>(text.data()), text.size()}, bytes);
}

}  // namespace lumira
