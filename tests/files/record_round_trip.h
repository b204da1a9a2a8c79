#pragma once
// Encodes and decodes one record through its field-by-field codec, failing
// the test on a codec error or on bytes left over.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/field_io.h"

namespace lumira::test {

template <class R>
std::vector<uint8_t> Encode(const R& record) {
  ByteWriter out;
  WriteRecord(out, record);
  EXPECT_TRUE(out.Ok()) << out.Status().Message();
  return out.Bytes();
}

// Reads over `record`, so a caller can show which fields reading leaves alone.
template <class R>
R Decode(const std::vector<uint8_t>& bytes, R record = {}) {
  ByteReader in(bytes);
  EXPECT_EQ(ReadRecord(in, record), static_cast<int64_t>(bytes.size()));
  EXPECT_TRUE(in.Ok()) << in.Status().Message();
  return record;
}

}  // namespace lumira::test
