#pragma once
// Records stored field by field (packed, in the writer's order) describe
// their layout once, in a member template
//
//   static constexpr bool kFieldRecord = true;
//   template <class Io> void Fields(Io& io) { io(A); io(Count); io.Array(Items, Count); }
//
// and the same list drives the reader, the writer and the minimum encoded
// size used to check counts, so the three cannot drift apart. Whole records
// (WholeRecord, le_types.h) and numbers are leaves of such a list.
//
// In a list, io.Array(items, count) stores `count` entries with no prefix of
// its own: the reader checks the count against the bytes left and sizes the
// array to it (entries keep what the caller held for fields the file does
// not cover); the writer refuses a count that differs from the array's size
// (so a count that wrapped or lags its array never drops entries silently).
// io.Prefix(items, count) is the same but stores the first `count` entries
// of a possibly longer array.
// io.Padded(text, width) stores a text cut or space-padded to `width`
// characters and reads it back right-trimmed.
// Io::kReading lets a list state what a reader sets beyond the stored bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "files/byte_reader.h"
#include "files/byte_writer.h"

namespace lumira {

template <class R>
concept FieldRecord = R::kFieldRecord;

// A text as a short string of exactly `width` characters: cut, or padded
// with spaces (width + 1 bytes, length byte = width).
void WritePaddedText(ByteWriter& out, std::string_view utf8, size_t width);

// Reads such a text (width + 1 bytes) and drops trailing spaces and control
// characters.
std::string ReadTrimmedText(ByteReader& in, size_t width);

// Ceiling for any array count read from a file, whatever its element size.
inline constexpr int64_t kMaxArrayElements = int64_t{1} << 24;

class FieldMinSize {
public:
  static constexpr bool kReading = false;
  int64_t bytes = 0;

  template <WholeRecord R>
  void operator()(const R&) { bytes += sizeof(R); }
  void operator()(int16_t) { bytes += 2; }
  void operator()(uint16_t) { bytes += 2; }
  void operator()(int32_t) { bytes += 4; }
  void operator()(uint32_t) { bytes += 4; }
  void operator()(float) { bytes += 4; }
  void operator()(double) { bytes += 8; }
  template <FieldRecord R>
  void operator()(R& record) { record.Fields(*this); }
  void Padded(const std::string&, size_t width) { bytes += 1 + static_cast<int64_t>(width); }
  template <class T>
  void Array(const std::vector<T>&, int64_t) {}
  template <class T>
  void Prefix(const std::vector<T>&, int64_t) {}
  bool Ok() const { return true; }
  void Fail(std::string_view) {}
};

// Fewest bytes one T can occupy in a file (its arrays empty).
template <class T>
int64_t MinEncodedSize() {
  if constexpr (FieldRecord<T>) {
    T probe{};
    FieldMinSize size;
    probe.Fields(size);
    return size.bytes;
  } else {
    return sizeof(T);
  }
}

class FieldReader {
public:
  static constexpr bool kReading = true;
  explicit FieldReader(ByteReader& in) : in_(in) {}

  bool Ok() const { return in_.Ok(); }
  void Fail(std::string_view reason) { in_.Fail(reason); }

  template <WholeRecord R>
  void operator()(R& record) { in_.ReadWhole(record); }
  void operator()(int16_t& v) { v = in_.ReadNumber<int16_t>(); }
  void operator()(uint16_t& v) { v = in_.ReadNumber<uint16_t>(); }
  void operator()(int32_t& v) { v = in_.ReadNumber<int32_t>(); }
  void operator()(uint32_t& v) { v = in_.ReadNumber<uint32_t>(); }
  void operator()(float& v) { v = in_.ReadNumber<float>(); }
  void operator()(double& v) { v = in_.ReadNumber<double>(); }
  template <FieldRecord R>
  void operator()(R& record) { record.Fields(*this); }

  void Padded(std::string& text, size_t width) { text = ReadTrimmedText(in_, width); }

  template <class T>
  void Array(std::vector<T>& items, int64_t count) {
    if (!in_.CheckCount(count, MinEncodedSize<T>(), kMaxArrayElements)) return;
    items.resize(static_cast<size_t>(count));
    if constexpr (std::is_same_v<T, uint8_t>) {
      in_.ReadBytes(items);  // pictures and meshes in one go
    } else {
      for (auto& item : items) {
        (*this)(item);
        if (!Ok()) return;
      }
    }
  }
  template <class T>
  void Prefix(std::vector<T>& items, int64_t count) { Array(items, count); }

private:
  ByteReader& in_;
};

class FieldWriter {
public:
  static constexpr bool kReading = false;
  explicit FieldWriter(ByteWriter& out) : out_(out) {}

  bool Ok() const { return out_.Ok(); }
  void Fail(std::string_view reason) { out_.Refuse(reason); }

  template <WholeRecord R>
  void operator()(const R& record) { out_.WriteWhole(record); }
  void operator()(int16_t v) { out_.WriteNumber(v); }
  void operator()(uint16_t v) { out_.WriteNumber(v); }
  void operator()(int32_t v) { out_.WriteNumber(v); }
  void operator()(uint32_t v) { out_.WriteNumber(v); }
  void operator()(float v) { out_.WriteNumber(v); }
  void operator()(double v) { out_.WriteNumber(v); }
  template <FieldRecord R>
  void operator()(const R& record) {
    // The field list is shared with the reader and so takes a mutable
    // record; with a writer it only reads from it.
    const_cast<R&>(record).Fields(*this);
  }

  void Padded(const std::string& text, size_t width) { WritePaddedText(out_, text, width); }

  template <class T>
  void Array(const std::vector<T>& items, int64_t count) {
    if (count != static_cast<int64_t>(items.size())) {
      RefuseCount(count, items.size());
      return;
    }
    WriteFirst(items, count);
  }
  template <class T>
  void Prefix(const std::vector<T>& items, int64_t count) {
    if (count < 0 || count > static_cast<int64_t>(items.size())) {
      RefuseCount(count, items.size());
      return;
    }
    WriteFirst(items, count);
  }

private:
  template <class T>
  void WriteFirst(const std::vector<T>& items, int64_t count) {
    if constexpr (std::is_same_v<T, uint8_t>) {
      out_.WriteBytes({items.data(), static_cast<size_t>(count)});
      return;
    }
    for (int64_t i = 0; i < count && Ok(); ++i) {
      (*this)(items[static_cast<size_t>(i)]);
    }
  }
  void RefuseCount(int64_t count, size_t entries) {
    Fail("a count of " + std::to_string(count) + " does not match its " +
         std::to_string(entries) + " entries");
  }

  ByteWriter& out_;
};

// Reads one record (whole or field by field) at the running position;
// returns the bytes handled. Failures are left in the reader's status.
template <class R>
int64_t ReadRecord(ByteReader& in, R& record) {
  const int64_t start = in.Position();
  FieldReader io(in);
  io(record);
  return in.Position() - start;
}

// Writes one record; returns the bytes handled.
template <class R>
int64_t WriteRecord(ByteWriter& out, const R& record) {
  const int64_t start = out.Position();
  FieldWriter io(out);
  io(record);
  return out.Position() - start;
}


}  // namespace lumira
