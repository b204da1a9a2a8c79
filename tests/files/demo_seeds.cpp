/*
 * Turns the demo library into fuzz seeds. Each demo file is classified by its name's extension and
 * passed whole to the target of its own format. Model files (cabinet, rigging, ornament) also feed
 * two derived targets: their first 436 bytes feed ModelHeader, and the Model3D block decoded out
 * of them feeds Mesh. System files also feed Base64 as MIME-style text. Files with no matching
 * extension add nothing, and seeds keep the library's file order.
 */
#include "demo_seeds.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "demo_library.h"
#include "files/byte_reader.h"
#include "files/cabinet_file.h"
#include "files/model_files.h"

namespace lumira::test {
namespace {

bool EndsWith(const std::string& name, std::string_view ext) {
  // The size check is needed: for a name shorter than ext, the start position would wrap around
  // and compare would throw std::out_of_range.
  return name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

// The reader of a demo file's format; false for pictures.
bool TargetOf(const std::string& name, FuzzTarget& target) {
  // Suffixes are matched case-sensitively, in table order, and the first match wins; target is
  // left untouched when nothing matches.
  static constexpr std::pair<std::string_view, FuzzTarget> kByExtension[] = {
      {".cabinet", FuzzTarget::Cabinet}, {".rigging", FuzzTarget::Rigging},
      {".ornament", FuzzTarget::Ornament}, {".system", FuzzTarget::System},
      {".venue", FuzzTarget::Venue},       {".L3DPrj", FuzzTarget::Project}};
  for (const auto& [ext, t] : kByExtension) {
    if (EndsWith(name, ext)) {
      target = t;
      return true;
    }
  }
  return false;
}

// Decodes a whole model file into its record and keeps only Model3D. Cabinet files take
// DecodeCabinetFile, whose parameters differ from DecodeModelFile's, so if constexpr picks the
// call and the other branch is never instantiated for that record type.
template <class Rec>
std::vector<uint8_t> MeshOf(const std::vector<uint8_t>& file, TModelKind kind) {
  Rec rec{};
  ByteReader in(file);
  if constexpr (std::is_same_v<Rec, rCabinetFile>) {
    DecodeCabinetFile(in, rec, "Lumira3D", false);
  } else {
    DecodeModelFile(in, rec, kind, "Lumira3D", {});
  }
  return rec.Model3D;
}

// Standard Base64 with '=' padding, three bytes to four characters; for example the single byte
// 0x4D gives v = 0x4D0000, indices 19 and 16, and so "TQ==". Empty input gives empty text.
std::vector<uint8_t> Base64Text(const std::vector<uint8_t>& bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= bytes[i + 2];
    text += kAlphabet[(v >> 18) & 63];
    text += kAlphabet[(v >> 12) & 63];
    text += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    text += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
    // Each group adds four characters, so sizes 76, 154 and so on hit 76 mod 78; lines are
    // therefore 76 characters, each followed by CRLF, and the text ends with CRLF when the last
    // group fills a line.
    if (text.size() % 78 == 76) text += "\r\n";
  }
  return {text.begin(), text.end()};
}

}  // namespace

// Builds a fresh library on every call; building once and using the other overload avoids
// rebuilding it for each target.
std::vector<std::vector<uint8_t>> DemoSeeds(FuzzTarget target) {
  std::vector<demo::DemoFile> files;
  demo::BuildDemoLibrary(files);
  return DemoSeeds(target, files);
}

std::vector<std::vector<uint8_t>> DemoSeeds(FuzzTarget target,
                                            const std::vector<demo::DemoFile>& files) {
  std::vector<std::vector<uint8_t>> seeds;
  for (const auto& f : files) {
    FuzzTarget own{};
    if (!TargetOf(f.Name, own)) continue;
    if (own == target) seeds.push_back(f.Bytes);
    const bool model = own == FuzzTarget::Cabinet || own == FuzzTarget::Rigging ||
                       own == FuzzTarget::Ornament;
    if (model && target == FuzzTarget::ModelHeader) {
      // Takes the first 436 bytes, or the whole file when it is shorter.
      seeds.emplace_back(f.Bytes.begin(), f.Bytes.begin() + std::min<size_t>(f.Bytes.size(), 436));
    }
    if (model && target == FuzzTarget::Mesh) {
      if (own == FuzzTarget::Cabinet) seeds.push_back(MeshOf<rCabinetFile>(f.Bytes, TModelKind::Cabinet));
      if (own == FuzzTarget::Rigging) seeds.push_back(MeshOf<rFrameFile>(f.Bytes, TModelKind::Rigging));
      if (own == FuzzTarget::Ornament) seeds.push_back(MeshOf<rOrnamentFile>(f.Bytes, TModelKind::Ornament));
    }
    if (own == FuzzTarget::System && target == FuzzTarget::Base64) seeds.push_back(Base64Text(f.Bytes));
  }
  return seeds;
}

}  // namespace lumira::test
