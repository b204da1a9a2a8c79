#pragma once
// Assembles byte-level fixtures from the documented offsets, independently
// of the codecs under test: little-endian numbers, short strings, padding.

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace lumira::test {

class ByteBuilder {
public:
  ByteBuilder& U8(uint8_t v) { bytes_.push_back(v); return *this; }
  ByteBuilder& I16(int16_t v) { return Le(static_cast<uint16_t>(v), 2); }
  ByteBuilder& I32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
  ByteBuilder& U32(uint32_t v) { return Le(v, 4); }
  ByteBuilder& F32(float v) { return Le(std::bit_cast<uint32_t>(v), 4); }
  ByteBuilder& F64(double v) { return Le(std::bit_cast<uint64_t>(v), 8); }
  ByteBuilder& Zeros(size_t n) { bytes_.resize(bytes_.size() + n, 0); return *this; }
  ByteBuilder& Fill(size_t n, uint8_t v) { bytes_.resize(bytes_.size() + n, v); return *this; }
  ByteBuilder& Raw(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  // string[capacity]: length byte, then the text padded with zeros.
  ByteBuilder& Str(std::string_view text, size_t capacity) {
    if (text.size() > capacity) throw std::logic_error("fixture text too long");
    U8(static_cast<uint8_t>(text.size()));
    Raw(text);
    return Zeros(capacity - text.size());
  }
  // Pads with zeros up to an absolute offset (which must not be behind).
  ByteBuilder& At(size_t offset) {
    if (offset < bytes_.size()) throw std::logic_error("fixture offset behind");
    return Zeros(offset - bytes_.size());
  }
  ByteBuilder& Append(const std::vector<uint8_t>& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
  template <class U>
  ByteBuilder& Le(U v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  std::vector<uint8_t> bytes_;
};

}  // namespace lumira::test
