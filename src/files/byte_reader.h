#pragma once
// Little-endian reader over bytes in memory with the running position.
// A read never passes the end: the first failing read records "corrupt at
// offset" and every later read yields zeros, so a codec can read a whole
// record and test Ok() once. Counts from the file are checked against the
// bytes left before anything is allocated.

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_status.h"
#include "files/le_types.h"

namespace lumira {

// A counted list of a file as a damaged-file message names it: what it
// holds ("zones") and the byte where its count is stored (-1: the count is
// not a stored field, or its place is not known).
struct TListCount {
  std::string Name;
  int64_t CountByte = -1;
};

// Whether `count` elements of at least `minElementBytes` each, and no
// more than `cap`, fit in `remaining` bytes.
bool CountFits(int64_t count, int64_t minElementBytes, int64_t cap, int64_t remaining);

class ByteReader {
public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // The reader only views its bytes: a temporary buffer would dangle.
  explicit ByteReader(std::vector<uint8_t>&&) = delete;

  int64_t Position() const { return position_; }
  int64_t Size() const { return static_cast<int64_t>(bytes_.size()); }
  int64_t Remaining() const { return Size() - position_; }
  bool Ok() const { return status_.IsOk(); }
  const FileStatus& Status() const { return status_; }

  // Moves the running position; a position outside the data is corrupt.
  bool Seek(int64_t position);

  // All or nothing: on failure the target is zero-filled.
  bool ReadBytes(std::span<uint8_t> out);
  bool Skip(int64_t count);

  uint8_t ReadByte();
  // Numbers are most of what a file holds: the common case of one that
  // fits is read inline.
  template <class T>
  T ReadNumber() {
    LeNumber<T> value;
    if (Ok() && static_cast<int64_t>(sizeof(T)) <= Remaining()) {
      std::memcpy(value.bytes, bytes_.data() + position_, sizeof(T));
      position_ += static_cast<int64_t>(sizeof(T));
    } else {
      ReadBytes(value.bytes);
    }
    return value.Get();
  }
  int32_t ReadInt32() { return ReadNumber<int32_t>(); }
  double ReadDouble() { return ReadNumber<double>(); }

  template <WholeRecord R>
  bool ReadWhole(R& record) {
    uint8_t image[sizeof(R)];
    if (!ReadBytes(image)) return false;
    std::memcpy(&record, image, sizeof(R));
    return true;
  }

  // A count read from the file: accepted when 0 <= count <= cap and count
  // elements of at least minElementBytes each fit in the bytes left. A
  // refusal names the list and is placed at its count's byte, when known
  // (else at the current position).
  bool CheckCount(int64_t count, int64_t minElementBytes, int64_t cap, const TListCount& list = {});

  // The outermost list whose records were read last (the file's lists,
  // not those inside their records), for ExpectEnd to name.
  void ListRead(TListCount list) { lastList_ = std::move(list); }

  // After a file's last record only its closing `trailingBytes` may
  // remain: a count that lies low leaves records unread, one that lies
  // high runs into the closing bytes. Either is damage, named after the
  // list the last record belongs to, at its count's byte (else where the
  // records end).
  bool ExpectEnd(int64_t trailingBytes);

  // Marks the data corrupt at the current position (first failure wins).
  void Fail(std::string_view reason);

private:
  // Corrupt at the list's count, when its place is known.
  void FailAtCount(const TListCount& list, std::string_view reason);

  std::span<const uint8_t> bytes_;
  int64_t position_ = 0;
  FileStatus status_;
  std::optional<TListCount> lastList_;
};

}  // namespace lumira
