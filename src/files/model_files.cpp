/*
 * Reads rigging-frame and ornament model files and writes them back. Each reader hands the loaded
 * bytes to DecodeModelFile with the matching model kind, and passes on the caller name and
 * optional question so the version gate decides whether the body is read. Each writer emits the
 * header followed by the record's body fields.
 */
#include "files/model_files.h"

#include "files/document_header.h"

namespace lumira {
namespace {

template <class Rec>
FileStatus EncodeWithHeader(const Rec& rec, ByteWriter& out) {
  // The header goes first because the record's field list covers only the body after it.
  WriteRecord(out, rec.Header);
  WriteRecord(out, rec);
  return out.Status();
}

}  // namespace

FileStatus ReadRiggingFile(const std::filesystem::path& path, rFrameFile& rec,
                           std::string_view callerName, const ModelGateQuestion& ask) {
  return LoadDecoded(path, [&](ByteReader& in) {
    return DecodeModelFile(in, rec, TModelKind::Rigging, callerName, ask);
  });
}

FileStatus ReadOrnamentFile(const std::filesystem::path& path, rOrnamentFile& rec,
                            std::string_view callerName, const ModelGateQuestion& ask) {
  return LoadDecoded(path, [&](ByteReader& in) {
    return DecodeModelFile(in, rec, TModelKind::Ornament, callerName, ask);
  });
}

FileStatus EncodeModelFile(const rFrameFile& rec, ByteWriter& out) {
  return EncodeWithHeader(rec, out);
}

FileStatus EncodeModelFile(const rOrnamentFile& rec, ByteWriter& out) {
  return EncodeWithHeader(rec, out);
}

}  // namespace lumira
