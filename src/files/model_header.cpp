/*
 * Checks library model files by their first 436 bytes and works out the version gate that the
 * model readers run before reading the body. The three Is…ModelFile names share one check: read a
 * header-sized prefix, parse it, then compare the signature. CheckModelVersion gates only the
 * model tool and picks cabinet or frame rules by kind. Callers then ask their Yes/No question and
 * pass the answer to ResolveModelVersionGate, which turns gate and answer into a status.
 */
#include "files/model_header.h"

#include <vector>

#include "files/field_io.h"
#include "files/file_io.h"

namespace lumira {
namespace {

// Cabinets are current only at format 4.0.
constexpr int32_t kCabinetMajor = 4;
constexpr int32_t kCabinetMinor = 0;
constexpr int32_t kFrameMajor = 3;  // rigging frames and ornaments

FileStatus CheckModelFile(const std::filesystem::path& path,
                          rTESHeaderFile& header) {
  std::vector<uint8_t> bytes;
  // Only a header's worth of bytes is read. When the signature differs, the parsed header is still
  // returned so callers can show its versions.
  if (FileStatus status = ReadFilePrefix(path, sizeof(header), bytes); !status) {
    return status;
  }
  ByteReader in(bytes);
  ReadModelHeader(in, header);
  if (!in.Ok()) return in.Status();
  return HasModelSignature(header) ? FileStatus::Ok()
                                   : FileStatus::WrongSignature();
}

// "v<Major>.<Minor>": the header's software-version bytes are what the
// messages have always shown, not the format version.
std::string WriterVersion(const rTESHeaderFile& header) {
  // Each byte is promoted to int by to_string, so MajorVersion 2 and MinorVersion 7 give "2.7" as
  // digits, not characters.
  return std::to_string(header.MajorVersion) + "." +
         std::to_string(header.MinorVersion);
}

ModelVersionGate Ask(std::string message, bool newer) {
  // The newer flag only picks which refusal status a "No" produces.
  return {ModelVersionGate::Action::AskYesNo, std::move(message),
          newer ? FileStatusCode::NewerVersion : FileStatusCode::OldFormat};
}

ModelVersionGate CabinetGate(const rTESHeaderFile& header) {
  const int32_t major = header.FileMajorVer.Get();
  const int32_t minor = header.FileMinorVer.Get();
  const bool current = major == kCabinetMajor && minor == kCabinetMinor;
  // Cabinet examples: major 2 asks, and "No" gives OldFormat. Major 3 with any minor, or exactly
  // 4.0, reads without asking. Major 4 minor 1, or major 5, is refused outright as NewerVersion.
  if (!current && major < 3) {
    return Ask("You are trying to open an older File v" +
                   WriterVersion(header) + "\r\nThis software works with v" +
                   std::to_string(kCabinetMajor) + "." +
                   std::to_string(kCabinetMinor) +
                   "\r\nDo you want to try it anayway?",
               false);
  }
  if (major > kCabinetMajor || (major == kCabinetMajor && minor > kCabinetMinor)) {
    return {ModelVersionGate::Action::Refuse,
            "You are trying to open a file created with a higher software "
            "version. File v" +
                WriterVersion(header) + "\r\nThis software is v" +
                std::to_string(kCabinetMajor) + "." +
                std::to_string(kCabinetMinor) +
                "\r\nThe file cannot be opened.",
            FileStatusCode::NewerVersion};
  }
  // A default gate means Read.
  return {};
}

ModelVersionGate FrameGate(const rTESHeaderFile& header, std::string_view kind) {
  const int32_t major = header.FileMajorVer.Get();
  // Frames and ornaments read silently only at major 3. Otherwise they always ask, never refuse
  // outright: major 2 answered "No" gives OldFormat, major 4 gives NewerVersion.
  if (major == kFrameMajor) return {};
  return Ask("You are trying to open a File v" + WriterVersion(header) +
                 "\r\nThis software works with " + std::string(kind) + " v" +
                 std::to_string(kFrameMajor) +
                 ".0\r\nDo you want to try it anayway?",
             major > kFrameMajor);
}

}  // namespace

int64_t ReadModelHeader(ByteReader& in, rTESHeaderFile& header) {
  return ReadRecord(in, header);
}

bool HasModelSignature(const rTESHeaderFile& header) {
  return header.SoftType.Bytes() == kModelSignature;
}

FileStatus IsCabinetModelFile(const std::filesystem::path& path,
                              rTESHeaderFile& header) {
  return CheckModelFile(path, header);
}

FileStatus IsRiggingModelFile(const std::filesystem::path& path,
                              rTESHeaderFile& header) {
  return CheckModelFile(path, header);
}

FileStatus IsOrnamentModelFile(const std::filesystem::path& path,
                               rTESHeaderFile& header) {
  return CheckModelFile(path, header);
}

ModelVersionGate CheckModelVersion(TModelKind kind,
                                   const rTESHeaderFile& header,
                                   std::string_view callerName) {
  // Any other caller name reads every version.
  if (callerName != kModelSignature) return {};
  switch (kind) {
    case TModelKind::Cabinet: return CabinetGate(header);
    case TModelKind::Rigging: return FrameGate(header, "Riggings");
    case TModelKind::Ornament: return FrameGate(header, "Ornaments");
  }
  // Reached only for a kind value outside the three enumerators.
  return {};
}

FileStatus ResolveModelVersionGate(const ModelVersionGate& gate,
                                   bool answeredYes) {
  using Action = ModelVersionGate::Action;
  if (gate.action == Action::Read) return FileStatus::Ok();
  if (gate.action == Action::AskYesNo && answeredYes) return FileStatus::Ok();
  // Refuse ignores the answer. Both a refusal and a "No" carry the gate's message in the status.
  return gate.refusal == FileStatusCode::NewerVersion
             ? FileStatus::NewerVersion(gate.message)
             : FileStatus::OldFormat(gate.message);
}

}  // namespace lumira
