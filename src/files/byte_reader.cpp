/*
 * Implements the out-of-line parts of ByteReader: bounds-checked seeks, copies and skips, count
 * checks and the end-of-file check. Every failure goes through Fail or FailAtCount, which keep
 * only the first corrupt status, so once one step fails every later step returns false or zeros
 * without moving the position.
 */
#include "files/byte_reader.h"

#include <algorithm>
#include <string>

namespace lumira {

bool ByteReader::Seek(int64_t position) {
  if (!Ok()) return false;
  // Size() itself is accepted: the position may sit just past the last byte, as it does after
  // everything has been read.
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
    // Zero-filling makes a failed read look like a read of zeros, so callers can read on and test
    // Ok() once at the end.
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
  // A negative count is refused, so Skip can never move the position backwards.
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

namespace {

// " of zones", or nothing for a list without a name.
std::string OfList(const TListCount& list) { return list.Name.empty() ? std::string() : " of " + list.Name; }

}  // namespace

bool ByteReader::ExpectEnd(int64_t trailingBytes) {
  if (!Ok()) return false;
  const int64_t left = Remaining();
  if (left == trailingBytes) return true;
  // Example: 3 bytes left, 0 expected, last list named "zones" gives "3 bytes follow the last of
  // the zones where 0 should close the file", placed at the zones' count byte.
  const TListCount last = lastList_.value_or(TListCount{});
  const std::string lastRecord = last.Name.empty() ? "the last record" : "the last of the " + last.Name;
  FailAtCount(last, std::to_string(left) + (left == 1 ? " byte follows " : " bytes follow ") + lastRecord + " where " +
                        std::to_string(trailingBytes) + " should close the file");
  return false;
}

// Example: count 10 of 8 bytes each with 79 bytes left gives 79 / 8 = 9, which is less than 10, so
// it is refused; a minElementBytes of 0 or less skips the fit test and checks only the sign and
// the cap.
bool CountFits(int64_t count, int64_t minElementBytes, int64_t cap, int64_t remaining) {
  // Divided rather than multiplied: element sizes from nested shapes can be
  // huge.
  return count >= 0 && count <= cap && (minElementBytes <= 0 || count <= remaining / minElementBytes);
}

bool ByteReader::CheckCount(int64_t count, int64_t minElementBytes, int64_t cap, const TListCount& list) {
  if (!Ok()) return false;
  if (CountFits(count, minElementBytes, cap, Remaining())) return true;
  const std::string of = OfList(list);
  if (count < 0) {
    FailAtCount(list, "negative count " + std::to_string(count) + of);
    return false;
  }
  if (count > cap) {
    FailAtCount(list, "count " + std::to_string(count) + of + " exceeds the limit " + std::to_string(cap));
    return false;
  }
  FailAtCount(list, "count " + std::to_string(count) + of + " does not fit the bytes left");
  return false;
}

void ByteReader::Fail(std::string_view reason) {
  if (Ok()) status_ = FileStatus::Corrupt(position_, reason);
}

void ByteReader::FailAtCount(const TListCount& list, std::string_view reason) {
  if (Ok()) status_ = FileStatus::Corrupt(list.CountByte >= 0 ? list.CountByte : position_, reason);
}

}  // namespace lumira
