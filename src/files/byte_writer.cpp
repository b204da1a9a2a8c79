/*
 * Implements ByteWriter's appends, each refused when the image would pass kMaxFileBytes; after the
 * first refusal every write is ignored and Status() keeps that refusal.
 */
#include "files/byte_writer.h"

#include <limits>

namespace lumira {
namespace {
// The running position of our formats is a signed 32-bit integer.
constexpr int64_t kMaxFileBytes = std::numeric_limits<int32_t>::max();
}  // namespace

void ByteWriter::WriteBytes(std::span<const uint8_t> data) {
  if (!Ok()) return;
  // Subtracting from the limit instead of adding to Position() keeps the sum from overflowing.
  if (static_cast<int64_t>(data.size()) > kMaxFileBytes - Position()) {
    Refuse("the file would exceed 2 GiB");
    return;
  }
  bytes_.insert(bytes_.end(), data.begin(), data.end());
}

void ByteWriter::WriteZeros(int64_t count) {
  if (!Ok()) return;
  if (count < 0 || count > kMaxFileBytes - Position()) {
    Refuse("the file would exceed 2 GiB");
    return;
  }
  bytes_.resize(bytes_.size() + static_cast<size_t>(count), 0);
}

uint8_t ByteWriter::WriteByte(uint8_t value) {
  WriteBytes({&value, 1});
  return value;
}

void ByteWriter::Refuse(std::string_view reason) {
  if (Ok()) status_ = FileStatus::InvalidData(reason);
}

}  // namespace lumira
