#include "files/cabinet_file.h"

#include <algorithm>
#include <cctype>

#include "files/document_header.h"

namespace lumira {
namespace {

// A measurement source path: a zero-terminated run of bytes, one character
// each (its code is the byte value), trimmed of spaces and controls.
std::string ReadSourcePath(ByteReader& in) {
  std::string text;
  for (;;) {
    const uint8_t byte = in.ReadByte();
    if (!in.Ok() || byte == 0) break;
    if (byte < 0x80) {
      text += static_cast<char>(byte);
    } else {  // Latin-1 code point to UTF-8
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  const auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  const auto first = std::find_if_not(text.begin(), text.end(), isTrimmed);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), isTrimmed).base();
  return first < last ? std::string(first, last) : std::string();
}

// Sizes the two path tables and, when the file carries them, reads them.
void ReadSourcePaths(ByteReader& in, rCabinetFile& rec, bool isToolFile) {
  const auto& s = rec.GlobalStaticData;
  const int32_t sets = s.NPolarSets.Get();
  const int32_t sources = s.NSources.Get();
  const int32_t presets = s.NIntDSP.Get();
  rec.PolarSourcePath.assign(static_cast<size_t>(std::max(sets, 0)), {});
  rec.TransferFSourcePath.assign(
      static_cast<size_t>(std::max(sources, 0)),
      std::vector<std::string>(static_cast<size_t>(std::max(presets, 0))));
  if (!isToolFile || rec.Header.IsProjectOnly_NoCopySources == 0) return;
  for (auto& path : rec.PolarSourcePath) path = ReadSourcePath(in);
  for (auto& perSource : rec.TransferFSourcePath) {
    for (auto& path : perSource) path = ReadSourcePath(in);
  }
}

bool IsToolFile(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".tessaro";
}

}  // namespace

FileStatus DecodeCabinetFile(ByteReader& in, rCabinetFile& rec,
                             std::string_view callerName, bool isToolFile,
                             const ModelGateQuestion& ask) {
  rCabinetFile read;
  if (FileStatus status =
          DecodeModelFile(in, read, TModelKind::Cabinet, callerName, ask);
      !status) {
    if (status.Code() != FileStatusCode::CorruptAtOffset) rec.Header = read.Header;
    return status;
  }
  ReadSourcePaths(in, read, isToolFile);
  if (!in.Ok()) return in.Status();
  rec = std::move(read);
  return FileStatus::Ok();
}

FileStatus ReadCabinetFile(const std::filesystem::path& path, rCabinetFile& rec,
                           std::string_view callerName, const ModelGateQuestion& ask) {
  return LoadDecoded(path, [&](ByteReader& in) {
    return DecodeCabinetFile(in, rec, callerName, IsToolFile(path), ask);
  });
}

FileStatus EncodeCabinetFile(const rCabinetFile& rec, ByteWriter& out) {
  WriteRecord(out, rec.Header);
  WriteRecord(out, rec);
  return out.Status();
}

}  // namespace lumira
