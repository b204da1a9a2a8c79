#pragma once
// string[N]: one length byte, then N single-byte Windows-1252 characters of
// which the first Length are the text. The raw bytes are kept as read, so a
// record read and written again is byte-identical.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/windows1252.h"

namespace lumira {

template <size_t N>
struct ShortString {
  static_assert(N >= 1 && N <= 255);
  static constexpr size_t kCapacity = N;

  uint8_t Length{};
  uint8_t Chars[N]{};

  // Stored bytes of the text; a length byte above the capacity is clamped.
  std::string_view Bytes() const {
    return {reinterpret_cast<const char*>(Chars),
            std::min<size_t>(Length, N)};
  }

  std::string Text() const { return Cp1252ToUtf8(Bytes()); }

  // Stores the text encoded, cut to the capacity; the unused bytes are zero.
  void SetText(std::string_view utf8) { SetBytes(Utf8ToCp1252(utf8)); }

  void SetBytes(std::string_view encoded) {
    const size_t n = std::min(encoded.size(), N);
    Length = static_cast<uint8_t>(n);
    std::fill(std::begin(Chars), std::end(Chars), uint8_t{0});
    std::copy_n(encoded.begin(), n, Chars);
  }

  // True when the stored text equals the given text after the same encoding
  // and cut that SetText applies, so a value we wrote always matches itself.
  bool Matches(std::string_view utf8) const {
    const std::string encoded = Utf8ToCp1252(utf8);
    return Bytes() == std::string_view(encoded).substr(0, N);
  }
};

}  // namespace lumira
