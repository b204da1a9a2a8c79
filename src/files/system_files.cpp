/*
 * Converts overlay and sound-system records to bytes and back, and wraps each codec in a file save
 * or load. Encoding writes the header, then the record's Fields, then NewDataSize. Decoding reads
 * the header first and decides from it whether to go on. It then reads the body into a copy, so
 * the caller's record is replaced only after the whole stream has passed its checks. IsSystemFile
 * reads just the header bytes to vet a file before a full load.
 */
#include "files/system_files.h"

#include <utility>

namespace lumira {

FileStatus EncodeOverlayFile(const rOverlayFile& rec, ByteWriter& out) {
  WriteRecord(out, rec.Header);
  WriteRecord(out, rec);
  out.WriteInt32(rec.NewDataSize);
  return out.Status();
}

FileStatus DecodeOverlayFile(ByteReader& in, rOverlayFile& rec,
                             std::string_view softName) {
  // Starting the copy from rec keeps any member the stream does not carry, such as NewDataSize, at
  // the caller's value.
  rOverlayFile read = rec;
  ReadRecord(in, read.Header);
  if (!in.Ok()) return in.Status();
  if (!read.Header.SoftType.Matches(softName)) return FileStatus::WrongSignature();
  ReadRecord(in, read);
  if (!in.ExpectEnd(kClosingBytes)) return in.Status();
  rec = std::move(read);
  return FileStatus::Ok();
}

FileStatus SaveOverlayFile(const std::filesystem::path& path, const rOverlayFile& rec) {
  return SaveEncoded(path, [&](ByteWriter& out) { EncodeOverlayFile(rec, out); });
}

FileStatus LoadOverlayFile(const std::filesystem::path& path, rOverlayFile& rec,
                           std::string_view softName) {
  return LoadDecoded(path, [&](ByteReader& in) {
    return DecodeOverlayFile(in, rec, softName);
  });
}

FileStatus EncodeSystemFile(const rSystemFile& rec, ByteWriter& out) {
  RefuseOldLayoutVersion(rec.Header, out);
  WriteRecord(out, rec.Header);
  WriteRecord(out, rec);
  out.WriteInt32(rec.NewDataSize);
  return out.Status();
}

FileStatus DecodeSystemFile(ByteReader& in, rSystemFile& rec) {
  rSysHeaderFile header{};
  ReadRecord(in, header);
  if (!in.Ok()) return in.Status();
  // The writer version picks the outcome before any body byte is read. For an old file, rec
  // receives the header but keeps every other member as it was.
  if (WriterVersionNumber(header) <= kLastOldLayoutVersion) {
    rec.Header = header;
    return FileStatus::OldFormat(std::string(kOldSystemFileMessage));
  }
  rSystemFile read = rec;
  read.Header = header;
  ReadRecord(in, read);
  if (!in.ExpectEnd(kClosingBytes)) return in.Status();
  rec = std::move(read);
  return FileStatus::Ok();
}

FileStatus SaveSystemFile(const std::filesystem::path& path, const rSystemFile& rec) {
  return SaveEncoded(path, [&](ByteWriter& out) { EncodeSystemFile(rec, out); });
}

FileStatus LoadSystemFile(const std::filesystem::path& path, rSystemFile& rec) {
  return LoadDecoded(path, [&](ByteReader& in) { return DecodeSystemFile(in, rec); });
}

FileStatus IsSystemFile(const std::filesystem::path& path, rSysHeaderFile& header,
                        std::string_view softName) {
  std::vector<uint8_t> bytes;
  // Only sizeof(header) bytes are fetched, so a large file is not read whole just to test its
  // signature.
  if (FileStatus status = ReadFilePrefix(path, sizeof(header), bytes); !status) {
    return status;
  }
  ByteReader in(bytes);
  ReadRecord(in, header);
  if (!in.Ok()) return in.Status();
  // header stays filled even on WrongSignature, so a caller can still show what the file says
  // about itself.
  return header.SoftType.Matches(softName) ? FileStatus::Ok()
                                           : FileStatus::WrongSignature();
}

}  // namespace lumira
