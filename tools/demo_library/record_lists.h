#pragma once
// Builders of file records: a list stored together with the count that
// announces it, and an optional picture with its flag and byte size. The
// demo library and the file-test fixtures both fill records this way.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "files/le_types.h"

namespace lumira::records {

// A stored count, either a little-endian field or a plain byte or integer.
template <class T>
void SetCount(LeNumber<T>& count, std::size_t n) {
  count.Set(static_cast<T>(n));
}
template <class Count>
void SetCount(Count& count, std::size_t n) {
  count = static_cast<Count>(n);
}

template <class T, class Count>
void SetList(std::vector<T>& list, Count& count, std::vector<T> values) {
  SetCount(count, values.size());
  list = std::move(values);
}

// `n` default items, for fixtures that fill some of them afterwards.
template <class T, class Count>
void ResizeList(std::vector<T>& list, Count& count, std::size_t n) {
  SetCount(count, n);
  list.resize(n);
}

inline void SetPicture(FileBool& has, std::vector<uint8_t>& bytes, LeInt32& size,
                       std::vector<uint8_t> picture) {
  has = 1;
  SetList(bytes, size, std::move(picture));
}

}  // namespace lumira::records
