#pragma once
// Little-endian field reader over an in-memory measurement file image.
// Every read is checked against the bytes left, so a short or corrupt file
// fails cleanly instead of reading past its end. (Named apart from the file
// library's ByteReader: two classes of one name in one program would share
// their inline members.)

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace lumira {

class MeasureFileReader {
public:
  explicit MeasureFileReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Remaining() const { return bytes_.size() - pos_; }
  bool Failed() const { return failed_; }

  // Reads one arithmetic field (integers, float, double) stored little-endian.
  template <typename T>
  T Read() {
    static_assert(std::is_arithmetic_v<T>);
    T value{};
    std::uint8_t raw[sizeof(T)] = {};
    if (Take(raw, sizeof(T))) std::memcpy(&value, raw, sizeof(T));
    return value;
  }

  // Skips bytes that are kept but not interpreted.
  void Skip(std::size_t count) {
    if (!Check(count)) return;
    pos_ += count;
  }

  // A fixed field of `size` one-byte characters, blanks and control
  // characters trimmed at both ends.
  std::string FixedText(std::size_t size);

  // A length-prefixed text in a field of `size` bytes (one length byte and
  // up to size - 1 characters).
  std::string ShortText(std::size_t size);

  // `count` single-precision values; fails without allocating when the file
  // does not hold them.
  std::vector<float> Floats(std::uint64_t count);
  // `count` double-precision values, likewise.
  std::vector<double> Doubles(std::uint64_t count);

private:
  bool Check(std::uint64_t count) {
    if (failed_ || count > Remaining()) {
      failed_ = true;
      return false;
    }
    return true;
  }
  bool Take(std::uint8_t* out, std::size_t count) {
    if (!Check(count)) return false;
    std::memcpy(out, bytes_.data() + pos_, count);
    pos_ += count;
    return true;
  }
  template <typename T>
  std::vector<T> Array(std::uint64_t count);

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

// Converts one-byte (Latin-1) characters to UTF-8.
std::string Latin1ToUtf8(std::string_view text);

// Reads a whole file into memory; false when it cannot be opened or read,
// or when it is larger than `maxBytes`.
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out,
                   std::uint64_t maxBytes = std::uint64_t{1} << 30);

}  // namespace lumira
