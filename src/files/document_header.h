#pragma once
// The 168-byte header that opens project, venue and overlay files, and the
// plumbing every document file shares: serialise in memory, then replace
// the file; read the whole file, then parse it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/byte_reader.h"
#include "files/byte_writer.h"
#include "files/field_io.h"
#include "files/file_io.h"
#include "files/file_status.h"
#include "files/le_types.h"
#include "files/short_string.h"

namespace lumira {

struct rPRJHeaderFile {
  ShortString<25> SoftType;  // signature: the application's software name
  Gap<2> gap26;
  LeInt32 FileMajorVer;
  LeInt32 FileMinorVer;
  uint8_t MajorVersion;  // version of the application that wrote the file
  uint8_t MinorVersion;
  uint8_t ReleaseVersion;
  uint8_t BuildVersion;
  Gap<128> NewData;
};
static_assert(sizeof(rPRJHeaderFile) == 168);
LUMIRA_FIELD_AT(rPRJHeaderFile, SoftType, 0);
LUMIRA_FIELD_AT(rPRJHeaderFile, FileMajorVer, 28);
LUMIRA_FIELD_AT(rPRJHeaderFile, FileMinorVer, 32);
LUMIRA_FIELD_AT(rPRJHeaderFile, MajorVersion, 36);
LUMIRA_FIELD_AT(rPRJHeaderFile, MinorVersion, 37);
LUMIRA_FIELD_AT(rPRJHeaderFile, ReleaseVersion, 38);
LUMIRA_FIELD_AT(rPRJHeaderFile, BuildVersion, 39);
LUMIRA_FIELD_AT(rPRJHeaderFile, NewData, 40);

// Bytes of the header before its reserved block: the whole header of files
// from application versions up to 1.3.5.
inline constexpr int64_t kOldHeaderBytes = 40;

// 100 x major + 10 x minor + release of the writing application; files up
// to 135 (1.3.5) use the old layouts.
template <class Header>
int WriterVersionNumber(const Header& h) {
  return 100 * h.MajorVersion + 10 * h.MinorVersion + h.ReleaseVersion;
}
inline constexpr int kLastOldLayoutVersion = 135;

// The current layouts close with one integer after the last record
// (NewDataSize: written, never read); an old venue ends with its last zone.
inline constexpr int64_t kClosingBytes = 4;

// Writers always produce the current layout; a header that names an old
// writer version would make the file read back in the old layout, so it is
// refused.
template <class Header>
void RefuseOldLayoutVersion(const Header& h, ByteWriter& out) {
  if (WriterVersionNumber(h) <= kLastOldLayoutVersion) {
    out.Refuse("the header names application version " +
               std::to_string(h.MajorVersion) + "." + std::to_string(h.MinorVersion) +
               "." + std::to_string(h.ReleaseVersion) +
               ", whose files use an older layout");
  }
}

// Builds the file image with `encode(ByteWriter&)` and replaces the file
// only when the image is complete.
template <class Encode>
FileStatus SaveEncoded(const std::filesystem::path& path, Encode encode) {
  ByteWriter out;
  encode(out);
  if (!out.Ok()) return out.Status();
  return SaveFileAtomically(path, out.Bytes());
}

// Reads the file and parses it with `decode(ByteReader&) -> FileStatus`.
template <class Decode>
FileStatus LoadDecoded(const std::filesystem::path& path, Decode decode) {
  std::vector<uint8_t> bytes;
  if (FileStatus status = ReadFileBytes(path, bytes); !status) return status;
  ByteReader in(bytes);
  return decode(in);
}

}  // namespace lumira
