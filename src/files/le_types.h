#pragma once
// Building blocks of records that reach a file as their exact byte image.
// Every member is a byte or an array of bytes, so a record has alignment 1,
// no hidden padding and the same layout on every compiler and host; numbers
// are assembled little-endian by hand. Gaps that the stored layout has are
// spelled out as Gap members.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace lumira {

template <class T>
struct LeNumber {
  static_assert(std::is_arithmetic_v<T>);
  using Bits = std::conditional_t<
      sizeof(T) == 1, uint8_t,
      std::conditional_t<sizeof(T) == 2, uint16_t,
                         std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

  uint8_t bytes[sizeof(T)]{};

  T Get() const {
    Bits bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
      bits = static_cast<Bits>(bits | (static_cast<Bits>(bytes[i]) << (8 * i)));
    }
    return std::bit_cast<T>(bits);
  }
  void Set(T value) {
    const auto bits = std::bit_cast<Bits>(value);
    for (size_t i = 0; i < sizeof(T); ++i) {
      bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
  }
};

using LeInt16 = LeNumber<int16_t>;
using LeUInt16 = LeNumber<uint16_t>;
using LeInt32 = LeNumber<int32_t>;
using LeUInt32 = LeNumber<uint32_t>;
using LeSingle = LeNumber<float>;
using LeDouble = LeNumber<double>;

// A stored number as its value: a little-endian field's, or a plain
// number as it is.
template <class T>
auto StoredValue(const T& field) {
  if constexpr (std::is_arithmetic_v<T>) {
    return field;
  } else {
    return field.Get();
  }
}

// Booleans and enumerations are kept as the raw byte read: a file may hold
// any value, and code that indexes a table with one validates it first.
using FileBool = uint8_t;
using FileEnum = uint8_t;

// Stores an enumeration value as its ordinal byte.
template <class E>
  requires std::is_enum_v<E> && (sizeof(E) == 1)
constexpr FileEnum ToFileEnum(E value) {
  return static_cast<FileEnum>(value);
}

// Alignment bytes of the stored layout; written as zero, ignored on reading.
template <size_t N>
struct Gap {
  uint8_t bytes[N]{};
};

// TPoint3DArray: X, Y, Z as three Singles.
struct Point3DArray {
  LeSingle X, Y, Z;
};
static_assert(sizeof(Point3DArray) == 12);

// A record whose memory image is its file image.
template <class R>
concept WholeRecord = std::is_trivially_copyable_v<R> &&
                      std::is_standard_layout_v<R> && alignof(R) == 1;

}  // namespace lumira

// Pins a stored field to its byte offset.
#define LUMIRA_FIELD_AT(record, field, offset) \
  static_assert(offsetof(record, field) == (offset), #record "." #field)
