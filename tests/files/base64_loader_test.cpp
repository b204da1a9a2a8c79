// Base64 install data files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/base64_loader.h"
#include "temp_dir.h"

namespace lumira {
namespace {

std::string AsText(const std::vector<uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// Plain encoder for fixtures, independent of the decoder.
std::string Encode(const std::vector<uint8_t>& bytes) {
  // Standard alphabet: index 0 to 63 picks one character, so each 6-bit slice of a group selects
  // one.
  static const char* kChars =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Packs up to three bytes into a 24-bit number, high byte first, with bytes past the end taken
    // as zero. For a single 'A' (0x41), n is 0x410000, and both of its first two slices are 16,
    // which gives "QQ".
    const uint32_t n = (bytes[i] << 16) |
                       (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                       (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out += kChars[(n >> 18) & 63];
    out += kChars[(n >> 12) & 63];
    // The last two characters become '=' when the group lacks its second or third byte. One
    // leftover byte therefore ends in "==" and two leftover bytes end in "=".
    out += i + 1 < bytes.size() ? kChars[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kChars[n & 63] : '=';
  }
  return out;
}

TEST(Base64Loader, DecodesGroupsOfFourWithTheirPadding) {
  struct Case { std::string text, bytes; };
  const std::vector<Case> cases = {
      {"SGVsbG8=", "Hello"},     // 8 characters, 5 bytes
      {"SGVsbG", "Hel"},         // a last group of fewer than four is ignored
      {"SGV", ""},               // shorter than one group
      {"", ""},
      {"QQ==QUJD", "AABC"},      // decoding goes on after a padded group
      {"SGVs\r\nbG8=\n", "Hello"},  // white space is skipped
      {"QQ=x", "A"},             // third '=' gives one byte
  };
  for (const auto& c : cases) {
    // The vector starts with one byte of 9, so the expected results also show that decoding
    // replaces the vector's content rather than appending to it.
    std::vector<uint8_t> bytes{9};
    EXPECT_TRUE(DecodeBase64Text(c.text, bytes)) << c.text;
    EXPECT_EQ(AsText(bytes), c.bytes) << c.text;
  }
}

// The expected offsets are the '*' at 3 and the control byte at 8. Both misplaced '=' cases expect
// offset 3, the last character of their group of four.
TEST(Base64Loader, RefusesCharactersOutsideTheAlphabet) {
  struct Case { std::string text; int64_t offset; };
  for (const Case& c : {Case{"SGV*bG8=", 3}, Case{"=AAA", 3}, Case{"A=AA", 3},
                        Case{"SGVsbG8=\x01", 8}}) {
    std::vector<uint8_t> bytes;
    const FileStatus status = DecodeBase64Text(c.text, bytes);
    EXPECT_EQ(status.Code(), FileStatusCode::CorruptAtOffset) << c.text;
    EXPECT_EQ(status.Offset(), c.offset) << c.text;
    EXPECT_FALSE(status.Message().empty());
    EXPECT_TRUE(bytes.empty());
  }
}

TEST(Base64Loader, EveryByteValueSurvives) {
  std::vector<uint8_t> all;
  // The values run from 255 down to 0. Lengths 256, 255 and 254 leave 1, 0 and 2 bytes in the last
  // group, which covers both padding forms and no padding.
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(255 - i));
  for (const size_t length : {size_t{256}, size_t{255}, size_t{254}}) {
    const std::vector<uint8_t> part(all.begin(), all.begin() + length);
    std::vector<uint8_t> back;
    ASSERT_TRUE(DecodeBase64Text(Encode(part), back));
    EXPECT_EQ(back, part);
  }
}

TEST(Base64Loader, LoadsAFileAndReportsAMissingOne) {
  test::TempDir dir;
  const std::string text = "YXBwOkx1bWlyYQ==";
  const auto file = dir.Write("app.dat", {text.begin(), text.end()});
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(LoadBase64DataFile(file, bytes));
  EXPECT_EQ(AsText(bytes), "app:Lumira");
  // The failed load must also empty the vector that the successful load filled.
  EXPECT_EQ(LoadBase64DataFile(dir / "Splsh.dat", bytes).Code(),
            FileStatusCode::IOError);
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace lumira
