#include "files/byte_reader.h"

#include <algorithm>
#include <string>

namespace lumira {

bool ByteReader::Seek(int64_t position) {
  if (!Ok()) return false;
  if (position < 0 || position > Size()) {
    Fail("position " + std::to_string(position) + " is outside the file");
    return false;
  }
  position_ = position;
  return true;
}

bool ByteReader::ReadBytes(std::span<uint8_t> out) {
  const auto n = static_cast<int64_t>(out.size());
  if (!Ok() || n > Remaining()) {
    std::fill(out.begin(), out.end(), uint8_t{0});
    if (Ok()) Fail("unexpected end of file");
    return false;
  }
  std::copy_n(bytes_.begin() + position_, out.size(), out.begin());
  position_ += n;
  return true;
}

bool ByteReader::Skip(int64_t count) {
  if (!Ok()) return false;
  if (count < 0 || count > Remaining()) {
    Fail("unexpected end of file");
    return false;
  }
  position_ += count;
  return true;
}

uint8_t ByteReader::ReadByte() {
  uint8_t value = 0;
  ReadBytes({&value, 1});
  return value;
}

bool ByteReader::ExpectEnd(int64_t trailingBytes) {
  if (!Ok()) return false;
  const int64_t left = Remaining();
  if (left == trailingBytes) return true;
  Fail(std::to_string(left) + (left == 1 ? " byte follows" : " bytes follow") + " the last record where " +
       std::to_string(trailingBytes) + " should close the file");
  return false;
}

bool ByteReader::CheckCount(int64_t count, int64_t minElementBytes,
                            int64_t cap) {
  if (!Ok()) return false;
  if (count < 0) {
    Fail("negative count " + std::to_string(count));
    return false;
  }
  if (count > cap) {
    Fail("count " + std::to_string(count) + " exceeds the limit " +
         std::to_string(cap));
    return false;
  }
  // Divided rather than multiplied: element sizes from nested shapes can be
  // huge.
  if (minElementBytes > 0 && count > Remaining() / minElementBytes) {
    Fail("count " + std::to_string(count) + " does not fit the bytes left");
    return false;
  }
  return true;
}

void ByteReader::Fail(std::string_view reason) {
  if (Ok()) status_ = FileStatus::Corrupt(position_, reason);
}

}  // namespace lumira
