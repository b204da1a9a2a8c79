/*
 * Saves and loads project files. Encoding writes the header, the body fields and a trailing
 * NewDataSize. Decoding parses into a copy, checks signature and format major version between
 * header and body, and requires the input to end where expected before the caller's record is
 * replaced. DSP process entries drop the contents of foreign blocks as they are read.
 */
#include "files/project_file.h"

#include <utility>

namespace lumira {

void rDSPProcessEntry::KeepOnlyOurOwnBlock() {
  // On a mismatch the block becomes a fresh one holding only the old header, so all its other
  // fields take default values.
  HardTypeRefused = !HardTypeMatches(DSPProcess.Header, "");
  if (HardTypeRefused) {
    TDspCabinet headerOnly;
    headerOnly.Header = DSPProcess.Header;
    DSPProcess = std::move(headerOnly);
  }
}

FileStatus EncodeProjectFile(const rProjectFile& rec, ByteWriter& out) {
  WriteRecord(out, rec.Header);
  WriteRecord(out, rec);
  // The decoder reads no field for this value.
  out.WriteInt32(rec.NewDataSize);
  return out.Status();
}

FileStatus DecodeProjectFile(ByteReader& in, rProjectFile& rec,
                             std::string_view softName) {
  // Parsed into a copy: fields the file does not store keep the caller's
  // values, and a failure leaves the caller's record untouched.
  rProjectFile read = rec;
  ReadRecord(in, read.Header);
  if (!in.Ok()) return in.Status();
  if (!read.Header.SoftType.Matches(softName)) return FileStatus::WrongSignature();
  // Major 5 is refused here; 4 and below go on to the body.
  if (read.Header.FileMajorVer.Get() > kProjectFileMajorVersion) {
    return FileStatus::NewerVersion(ProjectNewerVersionMessage(softName));
  }
  ReadRecord(in, read);
  if (!in.ExpectEnd(kClosingBytes)) return in.Status();
  rec = std::move(read);
  return FileStatus::Ok();
}

FileStatus SaveProjectFile(const std::filesystem::path& path,
                           const rProjectFile& rec) {
  return SaveEncoded(path, [&](ByteWriter& out) { EncodeProjectFile(rec, out); });
}

FileStatus LoadProjectFile(const std::filesystem::path& path,
                           rProjectFile& rec, std::string_view softName) {
  return LoadDecoded(path, [&](ByteReader& in) {
    return DecodeProjectFile(in, rec, softName);
  });
}

}  // namespace lumira
