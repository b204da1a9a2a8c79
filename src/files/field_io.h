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
// In a list, io.Array(items, count, name) stores `count` entries with no
// prefix of its own: the reader checks the count against the bytes left and
// sizes the array to it (entries keep what the caller held for fields the
// file does not cover); the writer refuses a count that differs from the
// array's size (so a count that wrapped or lags its array never drops
// entries silently). The count is given as the stored field it is read
// from (or as a number where it is worked out): a reader's refusal of a
// count names the list ("zones") and the byte where that field lies.
// io.Prefix(items, count, name) is the same but stores the first `count`
// entries of a possibly longer array.
// io.Each(items, count, name, prepare) is Array with prepare(item) run
// first on every entry (to hand it counts of the enclosing record);
// io.Skip(n) passes n reserved bytes (zeros when writing).
// io.Padded(text, width) stores a text cut or space-padded to `width`
// characters and reads it back right-trimmed.
// Io::kReading lets a list state what a reader sets beyond the stored bytes.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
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

// Ceiling for any array count read from a file, whatever its element size,
// and a lower one for entries that may take no bytes at all (so the bytes
// left cannot bound their number).
inline constexpr int64_t kMaxArrayElements = int64_t{1} << 24;
inline constexpr int64_t kMaxEmptyElements = int64_t{1} << 16;

inline int64_t ArrayCountLimit(int64_t minElementBytes) {
  return minElementBytes > 0 ? kMaxArrayElements : kMaxEmptyElements;
}

// A list's count as a number, from a stored field or a number.
template <class C>
int64_t CountValue(const C& count) {
  return static_cast<int64_t>(StoredValue(count));
}

// Byte counts that saturate instead of overflowing (shapes come from files).
inline int64_t SaturatingAdd(int64_t a, int64_t b) {
  constexpr int64_t kMax = int64_t{1} << 62;
  return (a >= kMax || b >= kMax || a + b >= kMax) ? kMax : a + b;
}
inline int64_t SaturatingMul(int64_t count, int64_t bytes) {
  constexpr int64_t kMax = int64_t{1} << 62;
  if (count <= 0 || bytes <= 0) return 0;
  return count > kMax / bytes ? kMax : count * bytes;
}

template <class R>
int64_t FieldOffset(const R& record, const void* field);

// Fewest bytes a record occupies: its fixed fields, plus the entries of
// Each lists whose number its shape fixes.
class FieldMinSize {
public:
  static constexpr bool kReading = false;
  int64_t bytes = 0;

  template <WholeRecord R>
  void operator()(const R&) { Add(sizeof(R)); }
  void operator()(int16_t) { Add(2); }
  void operator()(uint16_t) { Add(2); }
  void operator()(int32_t) { Add(4); }
  void operator()(uint32_t) { Add(4); }
  void operator()(float) { Add(4); }
  void operator()(double) { Add(8); }
  template <FieldRecord R>
  void operator()(R& record) { record.Fields(*this); }
  void Padded(const std::string&, size_t width) { Add(1 + static_cast<int64_t>(width)); }
  template <class T, class C>
  void Array(const std::vector<T>&, const C&, std::string_view) {}
  template <class T, class C>
  void Prefix(const std::vector<T>&, const C&, std::string_view) {}
  template <class T, class C, class Prepare>
  void Each(const std::vector<T>&, const C& count, std::string_view, Prepare&& prepare);
  void Skip(int64_t) {}
  bool Ok() const { return true; }
  void Fail(std::string_view) {}

private:
  void Add(int64_t n) { bytes = SaturatingAdd(bytes, n); }
};

// Fewest bytes this record occupies in a file, given its shape.
template <class T>
int64_t MinSizeOf(T& probe) {
  if constexpr (FieldRecord<T>) {
    FieldMinSize size;
    probe.Fields(size);
    return size.bytes;
  } else {
    return sizeof(T);
  }
}

// Fewest bytes one fresh T occupies (its arrays empty).
template <class T>
int64_t MinEncodedSize() {
  T probe{};
  return MinSizeOf(probe);
}

// An Array's count is a stored field, unknown before reading (and a fresh
// record's value need not be a lower bound, e.g. graphic equaliser bands), so
// it adds nothing; Each counts come from the shape its parent hands over.
template <class T, class C, class Prepare>
void FieldMinSize::Each(const std::vector<T>&, const C& count, std::string_view, Prepare&& prepare) {
  if (CountValue(count) <= 0) return;
  T probe{};
  prepare(probe);
  Add(SaturatingMul(CountValue(count), MinSizeOf(probe)));
}

// Numbers whose stored bytes are their bytes in memory on this machine.
template <class T>
inline constexpr bool kStoredAsInMemory =
    std::endian::native == std::endian::little &&
    (std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, int32_t> ||
     std::is_same_v<T, uint32_t> || std::is_same_v<T, int16_t> || std::is_same_v<T, uint16_t>);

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
  void operator()(R& record) {
    const TOpenRecord open(*this, record);
    record.Fields(*this);
  }

  void Padded(std::string& text, size_t width) { text = ReadTrimmedText(in_, width); }

  template <class T, class C>
  void Array(std::vector<T>& items, const C& count, std::string_view name) {
    if (!Size(items, count, name, MinEncodedSize<T>())) return;
    const TListBody body(*this, count, name, !items.empty());
    if constexpr (std::is_same_v<T, uint8_t>) {
      in_.ReadBytes(items);  // pictures and meshes in one go
    } else if constexpr (kStoredAsInMemory<T>) {
      // Polar and response tables: one copy (Size checked they fit).
      in_.ReadBytes({reinterpret_cast<uint8_t*>(items.data()), items.size() * sizeof(T)});
    } else {
      for (auto& item : items) {
        (*this)(item);
        if (!Ok()) return;
      }
    }
  }
  template <class T, class C>
  void Prefix(std::vector<T>& items, const C& count, std::string_view name) { Array(items, count, name); }

  // Like Array, with prepare(item) run before each entry is read: it hands
  // an entry the counts of its enclosing record that shape it.
  template <class T, class C, class Prepare>
  void Each(std::vector<T>& items, const C& count, std::string_view name, Prepare&& prepare) {
    T probe{};
    prepare(probe);
    if (!Size(items, count, name, MinSizeOf(probe))) return;
    const TListBody body(*this, count, name, !items.empty());
    for (auto& item : items) {
      prepare(item);
      (*this)(item);
      if (!Ok()) return;
    }
  }

  void Skip(int64_t count) { in_.Skip(count); }

private:
  // A record being read: where it starts in the file, and how to find a
  // field of it there (a list's count).
  struct TRecordRead {
    const uint8_t* Begin;
    std::size_t Size;
    int64_t Start;
    int64_t (*Locate)(const void* record, const void* field);
  };
  template <class R>
  static int64_t LocateIn(const void* record, const void* field) {
    return FieldOffset(*static_cast<const R*>(record), field);
  }
  // Kept while a record's fields are read.
  class TOpenRecord {
  public:
    template <class R>
    TOpenRecord(FieldReader& reader, const R& record) : reader_(reader) {
      reader_.open_.push_back(
          {reinterpret_cast<const uint8_t*>(&record), sizeof(R), reader_.in_.Position(), &LocateIn<R>});
    }
    ~TOpenRecord() { reader_.open_.pop_back(); }
    TOpenRecord(const TOpenRecord&) = delete;
    TOpenRecord& operator=(const TOpenRecord&) = delete;

  private:
    FieldReader& reader_;
  };
  // Kept while a list's entries are read; an outermost list that holds
  // some is the one the file's last record belongs to, so far.
  class TListBody {
  public:
    template <class C>
    TListBody(FieldReader& reader, const C& count, std::string_view name, bool holdsRecords) : reader_(reader) {
      if (reader_.listsOpen_++ == 0 && holdsRecords) reader_.in_.ListRead(reader_.ListOf(count, name));
    }
    ~TListBody() { --reader_.listsOpen_; }
    TListBody(const TListBody&) = delete;
    TListBody& operator=(const TListBody&) = delete;

  private:
    FieldReader& reader_;
  };

  // The list `name` counted by `count`, with the byte of the count when it
  // is a field of a record being read.
  template <class C>
  TListCount ListOf(const C& count, std::string_view name) const {
    return {std::string(name), ByteOfField(&count)};
  }
  int64_t ByteOfField(const void* field) const;

  // Checks a count against the bytes left and its ceiling, then sizes the
  // array; the list is named and its count placed only when refused.
  template <class T, class C>
  bool Size(std::vector<T>& items, const C& stored, std::string_view name, int64_t minElementBytes) {
    const int64_t count = CountValue(stored);
    const int64_t cap = ArrayCountLimit(minElementBytes);
    if (!Ok()) return false;
    if (!CountFits(count, minElementBytes, cap, in_.Remaining())) {
      in_.CheckCount(count, minElementBytes, cap, ListOf(stored, name));
      return false;
    }
    items.resize(static_cast<size_t>(count));
    return true;
  }

  ByteReader& in_;
  std::vector<TRecordRead> open_;
  int listsOpen_ = 0;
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

  template <class T, class C>
  void Array(const std::vector<T>& items, const C& stored, std::string_view) {
    const int64_t count = CountValue(stored);
    if (count != static_cast<int64_t>(items.size())) {
      RefuseCount(count, items.size());
      return;
    }
    if (!WithinLimit(count, MinEncodedSize<T>())) return;
    WriteFirst(items, count);
  }
  template <class T, class C>
  void Prefix(const std::vector<T>& items, const C& stored, std::string_view) {
    const int64_t count = CountValue(stored);
    if (count < 0 || count > static_cast<int64_t>(items.size())) {
      RefuseCount(count, items.size());
      return;
    }
    if (!WithinLimit(count, MinEncodedSize<T>())) return;
    WriteFirst(items, count);
  }
  template <class T, class C, class Prepare>
  void Each(const std::vector<T>& items, const C& stored, std::string_view, Prepare&& prepare) {
    const int64_t count = CountValue(stored);
    if (count != static_cast<int64_t>(items.size())) {
      RefuseCount(count, items.size());
      return;
    }
    T probe{};
    prepare(probe);
    if (!WithinLimit(count, MinSizeOf(probe))) return;
    for (const T& item : items) {
      T shaped = item;  // the caller's record stays untouched
      prepare(shaped);
      (*this)(shaped);
      if (!Ok()) return;
    }
  }
  // Reserved bytes, written as zero.
  void Skip(int64_t count) { out_.WriteZeros(count); }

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
  // The ceilings a reader applies, so whatever is written can be read.
  bool WithinLimit(int64_t count, int64_t minElementBytes) {
    if (count <= ArrayCountLimit(minElementBytes)) return true;
    Fail("a count of " + std::to_string(count) + " exceeds the limit");
    return false;
  }
  void RefuseCount(int64_t count, size_t entries) {
    Fail("a count of " + std::to_string(count) + " does not match its " +
         std::to_string(entries) + " entries");
  }

  ByteWriter& out_;
};

// Where one field of a record lies in its file image: walks the field list
// as the writer does, counting bytes instead of writing them, and notes the
// count when it reaches the field (a field inside a whole record is found at
// its place within it), going no further. Fields inside Each entries are
// not located.
class FieldLocator {
public:
  static constexpr bool kReading = false;
  explicit FieldLocator(const void* field) : field_(static_cast<const uint8_t*>(field)) {}

  int64_t Found() const { return found_; }
  bool Ok() const { return true; }
  void Fail(std::string_view) {}

  template <class T>
    requires(!FieldRecord<T> && (WholeRecord<T> || std::is_arithmetic_v<T>))
  void operator()(const T& value) { Leaf(&value, sizeof(T)); }
  template <FieldRecord R>
  void operator()(const R& record) { const_cast<R&>(record).Fields(*this); }
  void Padded(const std::string& text, size_t width) { Leaf(&text, 1 + static_cast<int64_t>(width)); }
  template <class T, class C>
  void Array(const std::vector<T>& items, const C& stored, std::string_view) {
    const int64_t count = CountValue(stored);
    for (size_t i = 0; i < items.size() && static_cast<int64_t>(i) < count && found_ < 0; ++i) (*this)(items[i]);
  }
  template <class T, class C>
  void Prefix(const std::vector<T>& items, const C& count, std::string_view name) { Array(items, count, name); }
  template <class T, class C, class Prepare>
  void Each(const std::vector<T>& items, const C& stored, std::string_view, Prepare&& prepare) {
    const int64_t count = CountValue(stored);
    for (size_t i = 0; i < items.size() && static_cast<int64_t>(i) < count && found_ < 0; ++i) {
      T shaped = items[i];
      prepare(shaped);
      FieldLocator size(nullptr);
      size(shaped);
      bytes_ = SaturatingAdd(bytes_, size.bytes_);
    }
  }
  void Skip(int64_t count) { bytes_ = SaturatingAdd(bytes_, count); }

private:
  void Leaf(const void* at, int64_t size) {
    if (found_ >= 0) return;
    const auto* begin = static_cast<const uint8_t*>(at);
    const std::less<const uint8_t*> before;
    if (field_ != nullptr && !before(field_, begin) && before(field_, begin + size)) {
      found_ = bytes_ + (field_ - begin);
    }
    bytes_ = SaturatingAdd(bytes_, size);
  }

  const uint8_t* field_;
  int64_t bytes_ = 0;
  int64_t found_ = -1;
};

// The offset of `field` from the first byte of `record`'s image; -1 when
// the field is not one of its stored fields.
template <class R>
int64_t FieldOffset(const R& record, const void* field) {
  FieldLocator io(field);
  io(record);
  return io.Found();
}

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
