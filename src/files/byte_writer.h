#pragma once
// Little-endian writer that builds a file image in memory; the running
// position is the number of bytes so far. A file is only written to disk
// once its whole image has been built without error (see file_io.h).
// Refusals (a count that does not fit its field, an array shorter than its
// count, a file past the 32-bit position limit) are sticky.

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "files/file_status.h"
#include "files/le_types.h"

namespace lumira {

class ByteWriter {
public:
  int64_t Position() const { return static_cast<int64_t>(bytes_.size()); }
  bool Ok() const { return status_.IsOk(); }
  const FileStatus& Status() const { return status_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

  void WriteBytes(std::span<const uint8_t> data);
  void WriteZeros(int64_t count);
  // Writes one byte and returns it, so a caller can test a flag it wrote.
  uint8_t WriteByte(uint8_t value);
  template <class T>
  void WriteNumber(T value) {
    LeNumber<T> le;
    le.Set(value);
    WriteBytes(le.bytes);
  }
  void WriteInt32(int32_t value) { WriteNumber(value); }
  void WriteDouble(double value) { WriteNumber(value); }

  template <WholeRecord R>
  void WriteWhole(const R& record) {
    uint8_t image[sizeof(R)];
    std::memcpy(image, &record, sizeof(R));
    WriteBytes(image);
  }

  // Refuses the file being built (first refusal wins).
  void Refuse(std::string_view reason);

private:
  std::vector<uint8_t> bytes_;
  FileStatus status_;
};

}  // namespace lumira
