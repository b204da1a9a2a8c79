/*
 * Reads and writes whole cabinet files on top of the generic model-file decoder and record writer,
 * adding the tail of measurement source paths that only flagged ".tessaro" files carry. Decoding
 * fills a scratch record and moves it into the caller's only when everything, paths included, has
 * been read without damage. Paths are stored one byte per character and zero-terminated, so they
 * are converted between UTF-8 and Latin-1 on the way in and out.
 */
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
    // A failed read also yields 0, so damage ends the path at once and the caller sees it through
    // in.Ok().
    if (!in.Ok() || byte == 0) break;
    if (byte < 0x80) {
      text += static_cast<char>(byte);
    } else {  // Latin-1 code point to UTF-8
      // Example: byte 0xE9 becomes 0xC3 0xA9, the UTF-8 form of U+00E9.
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  const auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  const auto first = std::find_if_not(text.begin(), text.end(), isTrimmed);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), isTrimmed).base();
  // Text that is all trimmed leaves first at the end and last at the start, hence the empty
  // result.
  return first < last ? std::string(first, last) : std::string();
}

// Sizes the two path tables and, when the file carries them, reads them.
void ReadSourcePaths(ByteReader& in, rCabinetFile& rec, bool isToolFile) {
  const auto& s = rec.GlobalStaticData;
  const int32_t sets = s.NPolarSets.Get();
  const int32_t sources = s.NSources.Get();
  const int32_t presets = s.NIntDSP.Get();
  // Both tables are sized from the static block even when no paths are stored, negative counts
  // giving empty tables, so callers can index them by polar set, source and preset.
  rec.PolarSourcePath.assign(static_cast<size_t>(std::max(sets, 0)), {});
  rec.TransferFSourcePath.assign(
      static_cast<size_t>(std::max(sources, 0)),
      std::vector<std::string>(static_cast<size_t>(std::max(presets, 0))));
  // Only tool files whose header flag is nonzero carry paths; for any other file the tables stay
  // filled with empty strings.
  if (!isToolFile || rec.Header.IsProjectOnly_NoCopySources == 0) return;
  // Stored order: every polar set's path, then for each source its paths for each preset.
  for (auto& path : rec.PolarSourcePath) path = ReadSourcePath(in);
  for (auto& perSource : rec.TransferFSourcePath) {
    for (auto& path : perSource) path = ReadSourcePath(in);
  }
}

// Writes a path the way ReadSourcePath reads it (characters above U+00FF
// become '?').
void WriteSourcePath(ByteWriter& out, std::string_view utf8) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      // A zero byte would end the path early when read back, so it is stored as '?'.
      out.WriteByte(lead == 0 ? '?' : lead);
    } else if ((lead & 0xE0) == 0xC0 && lead <= 0xC3 && i + 1 < utf8.size()) {
      // Leads 0xC2 and 0xC3 cover U+0080 to U+00FF: the lead's low two bits and the next byte's
      // low six make the Latin-1 byte, so C3 A9 gives 0xE9.
      out.WriteByte(static_cast<uint8_t>(((lead & 0x03) << 6) |
                                         (static_cast<unsigned char>(utf8[++i]) & 0x3F)));
    } else {
      // Any other character, including a two-byte lead with nothing after it, becomes one '?', and
      // its continuation bytes are passed over.
      out.WriteByte('?');
      while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
    }
  }
  out.WriteByte(0);
}

void WriteSourcePaths(ByteWriter& out, const rCabinetFile& rec) {
  const auto& s = rec.GlobalStaticData;
  const auto sources = static_cast<size_t>(std::max(s.NSources.Get(), 0));
  const auto presets = static_cast<size_t>(std::max(s.NIntDSP.Get(), 0));
  // The polar table and source count are checked before any path is written; a per-source mismatch
  // found later leaves some paths written, but the sticky refusal marks the whole image as
  // refused.
  if (rec.PolarSourcePath.size() != static_cast<size_t>(std::max(s.NPolarSets.Get(), 0)) ||
      rec.TransferFSourcePath.size() != sources) {
    out.Refuse("the source path tables do not match the polar sets and sources");
    return;
  }
  for (const auto& path : rec.PolarSourcePath) WriteSourcePath(out, path);
  for (const auto& perSource : rec.TransferFSourcePath) {
    if (perSource.size() != presets) {
      out.Refuse("the source path tables do not match the presets");
      return;
    }
    for (const auto& path : perSource) WriteSourcePath(out, path);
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
    // Corrupt data leaves rec untouched; any other failure hands back the header that was read, so
    // the caller can still see what the file declares.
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
    // The path's extension alone decides whether source paths are looked for.
    return DecodeCabinetFile(in, rec, callerName, IsToolFile(path), ask);
  });
}

FileStatus EncodeCabinetFile(const rCabinetFile& rec, ByteWriter& out) {
  WriteRecord(out, rec.Header);
  WriteRecord(out, rec);
  // Paths are written whenever the header flags them, whatever file name the image is later saved
  // under.
  if (rec.Header.IsProjectOnly_NoCopySources != 0) WriteSourcePaths(out, rec);
  return out.Status();
}

}  // namespace lumira
