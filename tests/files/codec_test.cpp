// Shared codec machinery: text encoding, short strings, the byte reader and
// writer, field lists and whole-file input and output.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "byte_builder.h"
#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/field_io.h"
#include "files/file_io.h"
#include "files/short_string.h"
#include "files/windows1252.h"
#include "temp_dir.h"

namespace lumira {
namespace {

using test::ByteBuilder;
using test::TempDir;

// All 256 byte values, including ones the code page leaves unassigned, must come back unchanged
// after conversion to UTF-8 and back.
TEST(Windows1252, EveryByteSurvivesARoundTripThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Windows1252, MapsTheCodePageAndReplacesWhatItCannotHold) {
  struct Case { std::string utf8; std::string bytes; };
  // Characters with no byte in the code page, and malformed UTF-8, each become '?'. The overlong
  // two-byte form gives two of them.
  const std::vector<Case> cases = {
      {"Caf\xC3\xA9", "Caf\xE9"},          // é, Latin-1 range
      {"\xE2\x82\xAC" "5", "\x80" "5"},    // euro sign
      {"\xC5\xA0", "\x8A"},                // Š
      {"\xC2\x81", "\x81"},                // unassigned byte kept as C1 control
      {"\xE6\x97\xA5", "?"},               // CJK: not in the code page
      {"\xF0\x9F\x8E\xB5", "?"},           // outside the BMP
      {"a\xC3", "a?"},                     // sequence cut short
      {"\xFF" "b", "?b"},                  // not UTF-8
      {"\xC0\xAF", "??"},                  // overlong form
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
  }
  // Assigned bytes above 0x7F that map outside Latin-1 widen to three UTF-8 bytes each, so two
  // bytes give six.
  EXPECT_EQ(Cp1252ToUtf8("\x80\x99"), "\xE2\x82\xAC\xE2\x84\xA2");
}

TEST(ShortString, CutsToCapacityAndClampsALengthByteBeyondIt) {
  ShortString<5> s;
  // The text is cut to the capacity of 5, and Matches applies the same cut to its argument before
  // comparing.
  s.SetText("Lumira3D");
  EXPECT_EQ(s.Length, 5);
  EXPECT_EQ(s.Text(), "Lumir");
  EXPECT_TRUE(s.Matches("Lumira3D"));  // same cut as when it was written
  EXPECT_FALSE(s.Matches("Lumix"));

  s.SetText("");
  EXPECT_EQ(s.Text(), "");
  EXPECT_EQ(s.Chars[0], 0);

  // A length byte beyond the capacity, as a damaged file may hold, is clamped by Bytes() to 5
  // characters.
  s.Length = 200;  // damaged file
  EXPECT_EQ(s.Bytes().size(), 5u);
}

TEST(ByteReader, DecodesLittleEndianAndFailsAtTheOffsetOfAShortRead) {
  // 13 bytes in total: a 4-byte int, an 8-byte double and one byte.
  const auto bytes = ByteBuilder().I32(-2).F64(0.25).U8(7).Bytes();
  ByteReader in(bytes);
  EXPECT_EQ(in.ReadInt32(), -2);
  EXPECT_EQ(in.ReadDouble(), 0.25);
  EXPECT_TRUE(in.Ok());
  // After 12 bytes only one remains, so the 4-byte read fails, returns 0 and reports offset 12,
  // where it started.
  EXPECT_EQ(in.ReadInt32(), 0);  // only one byte left
  EXPECT_FALSE(in.Ok());
  EXPECT_EQ(in.Status().Code(), FileStatusCode::CorruptAtOffset);
  EXPECT_EQ(in.Status().Offset(), 12);
  // Once failed, later reads return 0 and leave the position unchanged.
  EXPECT_EQ(in.ReadByte(), 0);  // stays failed
  EXPECT_EQ(in.Position(), 12);
}

TEST(ByteReader, ChecksCountsBeforeAnythingIsAllocated) {
  const std::vector<uint8_t> bytes(100);
  struct Case { int64_t count, element, cap; bool ok; };
  // The data is 100 bytes. 10 x 10 fits exactly, while 11 x 10 needs 110. -1 is negative and 50
  // exceeds the cap of 40. The cap times 1 MiB exceeds the data, and 2 x 2^62 overflows 64 bits,
  // so it must not wrap into a small product. Zero-size elements need no bytes at all.
  for (const Case c : {Case{10, 10, 1000, true}, Case{11, 10, 1000, false},
                       Case{-1, 1, 1000, false}, Case{50, 1, 40, false},
                       Case{kMaxArrayElements, 1 << 20, kMaxArrayElements, false},
                       Case{2, int64_t{1} << 62, kMaxArrayElements, false},
                       Case{1000, 0, kMaxArrayElements, true}}) {
    ByteReader in(bytes);
    EXPECT_EQ(in.CheckCount(c.count, c.element, c.cap), c.ok) << c.count;
    // A refused count also marks the reader failed.
    EXPECT_EQ(in.Ok(), c.ok);
  }
}

TEST(ByteReader, SeekOutsideTheDataIsCorrupt) {
  const std::vector<uint8_t> bytes(8);
  ByteReader in(bytes);
  // Seeking to the end (offset 8 of 8) is allowed; one byte past it is not.
  EXPECT_TRUE(in.Seek(8));
  EXPECT_FALSE(in.Seek(9));
  EXPECT_EQ(in.Status().Code(), FileStatusCode::CorruptAtOffset);
}

TEST(ByteWriter, WritesLittleEndianAndKeepsTheFirstRefusal) {
  ByteWriter out;
  out.WriteInt32(-2);
  out.WriteNumber<float>(1.5f);
  EXPECT_EQ(out.WriteByte(9), 9);
  EXPECT_EQ(out.Bytes(), ByteBuilder().I32(-2).F32(1.5f).U8(9).Bytes());
  // Only the first refusal's message is kept, and later writes are dropped, so the position stays
  // at 4 + 4 + 1 = 9.
  out.Refuse("first");
  out.Refuse("second");
  out.WriteByte(1);
  EXPECT_EQ(out.Position(), 9);
  EXPECT_EQ(out.Status().Code(), FileStatusCode::InvalidData);
  EXPECT_EQ(out.Status().Message(), "The data cannot be saved: first");
}

// Each io call names one field in file order. The same list drives reading, writing and
// minimum-size counting.
struct Sample {
  static constexpr bool kFieldRecord = true;
  uint8_t Flag{};
  int32_t Count{};
  std::vector<double> Values;
  ShortString<3> Tag;
  template <class Io>
  void Fields(Io& io) {
    io(Flag);
    io(Count);
    // Prefix stores only the first Count entries of Values, and reading yields a vector of exactly
    // Count entries.
    io.Prefix(Values, Count, "values");
    io(Tag);
  }
};

TEST(FieldList, DrivesReaderWriterAndMinimumSizeAlike) {
  // Flag adds 1, Count adds 4, and Tag adds 4 (its length byte plus 3 characters). The counted
  // doubles add nothing to the minimum.
  EXPECT_EQ(MinEncodedSize<Sample>(), 1 + 4 + 4);
  Sample s;
  s.Flag = 0xA5;  // any byte is kept as read
  s.Count = 2;
  s.Values = {1.0, -2.0, 99.0};  // only the counted entries are stored
  s.Tag.SetText("ab");
  ByteWriter out;
  // 1 + 4 + two 8-byte doubles + 4 = 25 bytes; the third value, 99, is not written.
  EXPECT_EQ(WriteRecord(out, s), 1 + 4 + 16 + 4);
  const auto expected =
      ByteBuilder().U8(0xA5).I32(2).F64(1.0).F64(-2.0).Str("ab", 3).Bytes();
  EXPECT_EQ(out.Bytes(), expected);

  Sample back;
  ByteReader in(out.Bytes());
  EXPECT_EQ(ReadRecord(in, back), 25);
  ASSERT_TRUE(in.Ok());
  EXPECT_EQ(back.Flag, 0xA5);
  EXPECT_EQ(back.Values, (std::vector<double>{1.0, -2.0}));
  EXPECT_EQ(back.Tag.Text(), "ab");
}

struct Exact {
  static constexpr bool kFieldRecord = true;
  int32_t Count{};
  std::vector<int32_t> Items;
  template <class Io>
  void Fields(Io& io) {
    io(Count);
    // Unlike Prefix, Array requires Count to equal the vector's size.
    io.Array(Items, Count, "items");
  }
};

TEST(FieldList, WriterRefusesACountThatDiffersFromItsArray) {
  // Counts 1, 3, -1 and 256 all differ from the two items held, so each write is refused.
  for (const int32_t count : {1, 3, -1, 256}) {
    Exact e{count, {7, 8}};
    ByteWriter out;
    WriteRecord(out, e);
    EXPECT_EQ(out.Status().Code(), FileStatusCode::InvalidData) << count;
  }
  Exact fits{2, {7, 8}};
  ByteWriter out;
  // 4 bytes of count plus two 4-byte items.
  EXPECT_EQ(WriteRecord(out, fits), 12);
}

TEST(FieldList, WriterRefusesAPrefixBeyondItsArray) {
  Sample s;
  // A prefix of 3 taken from a one-element vector is refused, and so is a negative prefix.
  s.Count = 3;
  s.Values = {1.0};
  ByteWriter out;
  WriteRecord(out, s);
  EXPECT_EQ(out.Status().Code(), FileStatusCode::InvalidData);
  s.Count = -1;
  ByteWriter negative;
  WriteRecord(negative, s);
  EXPECT_FALSE(negative.Ok());
}

// Refused at the byte of the count, naming its list.
TEST(FieldList, HugeOrNegativeCountsAreCorruptNotAllocated) {
  struct Case {
    int32_t count;
    const char* reason;
  };
  for (const Case c : {Case{-1, "negative count -1 of values"},
                       Case{2'000'000'000, "count 2000000000 of values exceeds the limit 16777216"},
                       Case{3, "count 3 of values does not fit the bytes left"}}) {
    // The flag byte comes first, then the count at offset 1, then only 16 bytes, while three
    // doubles would need 24.
    const auto bytes = ByteBuilder().U8(0).I32(c.count).F64(1.0).F64(2.0).Bytes();
    ByteReader in(bytes);
    Sample s;
    ReadRecord(in, s);
    EXPECT_EQ(in.Status().Code(), FileStatusCode::CorruptAtOffset) << c.count;
    EXPECT_EQ(in.Status().Message(), std::string("The file is damaged or incomplete (at byte 1): ") + c.reason + ".");
    // Nothing is kept in Values when the count is refused.
    EXPECT_TRUE(s.Values.empty()) << c.count;
  }
}

TEST(FileIo, SavingReplacesTheTargetAndLeavesNoTemporaryFile) {
  TempDir dir;
  const auto target = dir / "a.bin";
  // The second save replaces the first, and afterwards the folder must hold only the target.
  ASSERT_TRUE(SaveFileAtomically(target, std::vector<uint8_t>{1, 2, 3}));
  ASSERT_TRUE(SaveFileAtomically(target, std::vector<uint8_t>{4, 5}));
  EXPECT_EQ(test::ReadAll(target), (std::vector<uint8_t>{4, 5}));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.bin"});

  std::vector<uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(target, bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{4, 5}));
  // With 1 as the third argument, the 2-byte file is refused and the output vector is emptied.
  EXPECT_EQ(ReadFileBytes(target, bytes, 1).Code(), FileStatusCode::IOError);
  EXPECT_TRUE(bytes.empty());
}

TEST(FileIo, AFailedSaveKeepsTheOldFileAndCleansUp) {
  TempDir dir;
  // A folder in the target's place cannot be replaced by a file.
  std::filesystem::create_directory(dir / "busy");
  // The failed save must leave the folder in place and add no temporary file beside it.
  const auto status = SaveFileAtomically(dir / "busy", std::vector<uint8_t>{1});
  EXPECT_EQ(status.Code(), FileStatusCode::IOError);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "busy"));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"busy"});

  // A missing folder: nothing can be created.
  EXPECT_EQ(SaveFileAtomically(dir / "none" / "x.bin", std::vector<uint8_t>{1}).Code(),
            FileStatusCode::IOError);
}

// A save keeps the permissions of the file it replaces, and writes through
// a symbolic link to the link's target (it once replaced the link by a
// plain file and turned a 600 file into 644).
TEST(FileIo, SavingKeepsPermissionsAndWritesThroughLinks) {
  namespace fs = std::filesystem;
  TempDir dir;
  const auto entries = [](const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto priv = dir.Write("private.bin", {1});
  // Owner read and write only (600); the saved file must keep exactly these permissions.
  fs::permissions(priv, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(SaveFileAtomically(priv, std::vector<uint8_t>{2}));
  EXPECT_EQ(fs::status(priv).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(test::ReadAll(priv), std::vector<uint8_t>{2});

  fs::create_directory(dir / "sub");
  const auto real = dir.Write("sub/real.bin", {1});
  // The target is relative, so it resolves from the link's folder. chain.bin reaches real.bin
  // through two links, and both links must survive the save.
  fs::create_symlink("sub/real.bin", dir / "link.bin");
  fs::create_symlink(dir / "link.bin", dir / "chain.bin");  // a link to a link
  ASSERT_TRUE(SaveFileAtomically(dir / "chain.bin", std::vector<uint8_t>{3}));
  EXPECT_TRUE(fs::is_symlink(dir / "chain.bin"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.bin"));
  EXPECT_EQ(test::ReadAll(real), std::vector<uint8_t>{3});
  // A link to nothing yet: the file is made where it points.
  fs::create_symlink("sub/new.bin", dir / "dangling.bin");
  ASSERT_TRUE(SaveFileAtomically(dir / "dangling.bin", std::vector<uint8_t>{4}));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.bin"));
  EXPECT_EQ(test::ReadAll(dir / "sub" / "new.bin"), std::vector<uint8_t>{4});
  // A loop of links is an error, not an endless walk.
  fs::create_symlink("loop2", dir / "loop1");
  fs::create_symlink("loop1", dir / "loop2");
  // After the loop fails, the listings show every link intact and no stray temporary file in
  // either folder.
  EXPECT_EQ(SaveFileAtomically(dir / "loop1", std::vector<uint8_t>{5}).Code(), FileStatusCode::IOError);
  EXPECT_EQ(entries(dir.Path()), (std::vector<std::string>{"chain.bin", "dangling.bin", "link.bin",
                                                           "loop1", "loop2", "private.bin", "sub"}));
  EXPECT_EQ(entries(dir / "sub"), (std::vector<std::string>{"new.bin", "real.bin"}));
}

// A save beyond the file-size limit fails as an error and removes its
// temporary file (the limit's signal once ended the process and left it).
TEST(FileIo, ASaveBeyondTheFileSizeLimitFailsAndCleansUp) {
  TempDir dir;
  const auto target = dir.Write("big.bin", {1, 2});
  // The size limit is set in a child process, so it does not constrain the test runner itself.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Reads the current limits first, so that only the soft limit is lowered and the hard limit is
    // kept.
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // 64 KiB against a 1024-byte limit. The child exits 0 only if the save reports IOError, and
    // _exit skips the exit handlers inherited from the runner.
    const FileStatus status = SaveFileAtomically(target, std::vector<uint8_t>(64 * 1024, 7));
    ::_exit(status.Code() == FileStatusCode::IOError ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A signal ending the child means the over-limit write was not turned into an error status.
  ASSERT_TRUE(WIFEXITED(status)) << "the save ended the process with signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not report its failure";
  // The old two bytes must survive, and no temporary file may remain.
  EXPECT_EQ(test::ReadAll(target), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"big.bin"});
}

TEST(FileIo, MissingFilesAreIoErrors) {
  TempDir dir;
  std::vector<uint8_t> bytes;
  EXPECT_EQ(ReadFileBytes(dir / "missing", bytes).Code(), FileStatusCode::IOError);
  EXPECT_EQ(ReadFilePrefix(dir / "missing", 4, bytes).Code(), FileStatusCode::IOError);
  // A folder path also reads as IOError rather than as an empty file.
  EXPECT_EQ(ReadFileBytes(dir.Path(), bytes).Code(), FileStatusCode::IOError);
  const auto file = dir.Write("short", {1, 2});
  // A prefix longer than the file succeeds and returns only the bytes that are present.
  ASSERT_TRUE(ReadFilePrefix(file, 4, bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2}));
}

}  // namespace
}  // namespace lumira
