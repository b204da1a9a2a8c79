/*
 * Feeds one fuzz input to the chosen reader and returns a description of the first broken
 * property, or an empty string when all hold. RunFuzzInput clears the caller's flag, points the
 * thread-local gAccepted at it, dispatches through RunTarget and then resets the pointer. Any
 * target that judges the input valid calls AcceptFuzzInput, which sets that flag. For formats that
 * are also written, CheckRoundTrip runs decode, encode, decode and encode again and requires both
 * encodings to be equal. Refused input only has to give a status whose corrupt offset lies inside
 * the input. The measurement and settings targets are handed on to RunMeasureTarget and
 * RunSettingsTarget.
 */
#include "fuzz_targets.h"

#include <algorithm>
#include <string_view>

#include "files/base64_loader.h"
#include "files/cabinet_file.h"
#include "files/dsp_block.h"
#include "files/mesh_block.h"
#include "files/model_files.h"
#include "files/project_file.h"
#include "files/system_files.h"
#include "files/venue_file.h"

namespace lumira::test {
namespace {

// Caller name passed to the readers. The model-header tests show that with this caller the version
// gate reads files of both higher and lower major versions, so the fuzz readers never reach a gate
// question.
constexpr std::string_view kSoft = "Lumira3D";

// Where the current input's acceptance is reported (one input at a time).
thread_local bool* gAccepted = nullptr;

// A refusal by itself is not a violation. Only a CorruptAtOffset status whose offset is negative
// or past the end is reported. For a 10-byte input, offset 10 (the end) passes and offset 11 is
// reported.
std::string CheckFailure(const FileStatus& status, size_t size) {
  if (status.IsOk()) return {};
  if (status.Code() == FileStatusCode::CorruptAtOffset &&
      (status.Offset() < 0 || status.Offset() > static_cast<int64_t>(size))) {
    return "corrupt offset " + std::to_string(status.Offset()) + " outside the input";
  }
  return {};
}

// decode -> encode -> decode -> encode must give the same bytes twice.
template <class Rec, class Decode, class Encode>
std::string CheckRoundTrip(std::span<const uint8_t> bytes, Decode decode,
                           Encode encode) {
  // Each decode starts from a value-initialised record, so nothing left over from an earlier input
  // can affect the result.
  Rec rec{};
  ByteReader in(bytes);
  const FileStatus status = decode(in, rec);
  // Refused input ends here without being marked accepted.
  if (!status) return CheckFailure(status, bytes.size());
  // The input counts as accepted once the first decode succeeds, even if a later step reports a
  // violation.
  AcceptFuzzInput();
  ByteWriter first;
  if (const FileStatus written = encode(rec, first); !written) {
    return "what was read cannot be written: " + written.Message();
  }
  // The written bytes must decode on their own; otherwise a reader would accept only a form its
  // own writer cannot produce.
  Rec again{};
  ByteReader in2(first.Bytes());
  if (const FileStatus reread = decode(in2, again); !reread) {
    return "what was written cannot be read: " + reread.Message();
  }
  ByteWriter second;
  encode(again, second);
  // The two encodings are compared with each other, not with the input. Writers may normalise
  // fields (see Relabel), so the input bytes need not come back, but a second pass must change
  // nothing.
  if (second.Bytes() != first.Bytes()) return "writing what was read is not stable";
  return {};
}

// Writers label files with the current layout; old-layout input is
// relabelled before it is written again.
template <class Header>
void Relabel(Header& h) {
  // Used in the venue decode lambda, so the first and second decodes relabel in the same way and
  // the two encodings can match.
  if (WriterVersionNumber(h) <= kLastOldLayoutVersion) {
    h.MajorVersion = 1;
    h.MinorVersion = 4;
    h.ReleaseVersion = 0;
  }
}

// Forwards to the EncodeModelFile overload selected by the record type Rec.
template <class Rec>
FileStatus EncodeModel(const Rec& rec, ByteWriter& out) { return EncodeModelFile(rec, out); }

template <class Rec>
std::string RunModel(std::span<const uint8_t> bytes, TModelKind kind) {
  // Decodes as the given kind with the fuzz caller name and an empty gate question.
  return CheckRoundTrip<Rec>(
      bytes,
      [kind](ByteReader& in, Rec& r) { return DecodeModelFile(in, r, kind, kSoft, {}); },
      [](const Rec& r, ByteWriter& out) { return EncodeModel(r, out); });
}

// Treats the bytes as text. Two rules apply: refused text leaves the output empty, and the output
// is never longer than the input. In base64, four characters decode to at most three bytes.
std::string RunBase64(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> decoded;
  const FileStatus status = DecodeBase64Text(
      {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, decoded);
  if (!status && !decoded.empty()) return "refused text left decoded bytes";
  if (decoded.size() > bytes.size()) return "decoded more bytes than characters";
  if (status) AcceptFuzzInput();
  return CheckFailure(status, bytes.size());
}

std::string RunModelHeader(std::span<const uint8_t> bytes) {
  ByteReader in(bytes);
  rTESHeaderFile header{};
  // The return value is ignored. A short read is seen only through the reader's state checked
  // below.
  ReadModelHeader(in, header);
  if (!in.Ok()) return CheckFailure(in.Status(), bytes.size());
  // For each of the three kinds, the gate asked for the model-tool caller must carry a message
  // exactly when it does not read.
  for (const TModelKind kind : {TModelKind::Cabinet, TModelKind::Rigging, TModelKind::Ornament}) {
    const ModelVersionGate gate = CheckModelVersion(kind, header, "Tessaro");
    if ((gate.action == ModelVersionGate::Action::Read) != gate.message.empty()) {
      return "gate message does not match its action";
    }
  }
  // A header that reads fully but lacks the signature is not a violation, yet it is not counted as
  // accepted either.
  if (HasModelSignature(header)) AcceptFuzzInput();
  return {};
}

std::string RunMesh(std::span<const uint8_t> bytes) {
  MeshBlock mesh;
  const FileStatus status = DecodeMeshBlock(bytes, mesh);
  if (!status) return CheckFailure(status, bytes.size());
  AcceptFuzzInput();
  std::vector<uint8_t> again;
  if (!EncodeMeshBlock(mesh, again)) return "a mesh read cannot be written";
  // Compared with the input itself: a valid mesh block has exactly one encoding. The four-iterator
  // std::equal also catches a length difference, for example a trailing byte.
  if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) {
    return "mesh block does not round-trip";
  }
  return {};
}

}  // namespace

// Does nothing outside RunFuzzInput, or when the caller passed no flag.
void AcceptFuzzInput() {
  if (gAccepted != nullptr) *gAccepted = true;
}

// Declared ahead so that RunFuzzInput, defined above it, can call it.
std::string RunTarget(FuzzTarget target, std::span<const uint8_t> bytes);

const char* FuzzTargetName(FuzzTarget target) {
  switch (target) {
    case FuzzTarget::DspBlock: return "dsp_block";
    case FuzzTarget::Base64: return "base64";
    case FuzzTarget::ModelHeader: return "model_header";
    case FuzzTarget::Cabinet: return "cabinet";
    case FuzzTarget::Rigging: return "rigging";
    case FuzzTarget::Ornament: return "ornament";
    case FuzzTarget::Mesh: return "mesh";
    case FuzzTarget::Project: return "project";
    case FuzzTarget::Venue: return "venue";
    case FuzzTarget::Overlay: return "overlay";
    case FuzzTarget::System: return "system";
    case FuzzTarget::MeasureFiles: return "measure_files";
    case FuzzTarget::MeasureText: return "measure_text";
    case FuzzTarget::Settings: return "settings";
    case FuzzTarget::AppIdentity: return "app_identity";
    case FuzzTarget::Number: return "number";
    case FuzzTarget::UpdateList: return "update_list";
  }
  // Reached only for a value outside the enumerators, for example a byte cast to FuzzTarget.
  return "unknown";
}

std::string RunFuzzInput(FuzzTarget target, std::span<const uint8_t> bytes,
                         bool* accepted) {
  // Cleared first, so an input that no target accepts reports false.
  if (accepted != nullptr) *accepted = false;
  gAccepted = accepted;
  std::string violation = RunTarget(target, bytes);
  // Reset so that the pointer does not outlive the caller's bool, and so that AcceptFuzzInput
  // calls between runs do nothing.
  gAccepted = nullptr;
  return violation;
}

std::string RunTarget(FuzzTarget target, std::span<const uint8_t> bytes) {
  switch (target) {
    case FuzzTarget::DspBlock:
      return CheckRoundTrip<TDspCabinet>(
          bytes,
          [](ByteReader& in, TDspCabinet& b) {
            // The DSP reader and writer return nothing, so each lambda returns the status kept by
            // its ByteReader or ByteWriter.
            ReadDspCabinet(in, b, "");
            return in.Status();
          },
          [](const TDspCabinet& b, ByteWriter& out) {
            WriteDspCabinet(out, b);
            return out.Status();
          });
    case FuzzTarget::Base64: return RunBase64(bytes);
    case FuzzTarget::ModelHeader: return RunModelHeader(bytes);
    case FuzzTarget::Cabinet:
      return CheckRoundTrip<rCabinetFile>(
          bytes,
          [](ByteReader& in, rCabinetFile& r) {
            return DecodeCabinetFile(in, r, kSoft, true, {});
          },
          [](const rCabinetFile& r, ByteWriter& out) { return EncodeCabinetFile(r, out); });
    case FuzzTarget::Rigging: return RunModel<rFrameFile>(bytes, TModelKind::Rigging);
    case FuzzTarget::Ornament: return RunModel<rOrnamentFile>(bytes, TModelKind::Ornament);
    case FuzzTarget::Mesh: return RunMesh(bytes);
    case FuzzTarget::Project:
      return CheckRoundTrip<rProjectFile>(
          bytes,
          [](ByteReader& in, rProjectFile& r) { return DecodeProjectFile(in, r, kSoft); },
          [](const rProjectFile& r, ByteWriter& out) { return EncodeProjectFile(r, out); });
    case FuzzTarget::Venue:
      return CheckRoundTrip<rVenueFile>(
          bytes,
          [](ByteReader& in, rVenueFile& r) {
            // Relabels whatever the status. On failure, CheckRoundTrip returns before anything is
            // encoded.
            const FileStatus s = DecodeVenueFile(in, r, kSoft);
            Relabel(r.Header);
            return s;
          },
          [](const rVenueFile& r, ByteWriter& out) { return EncodeVenueFile(r, out); });
    case FuzzTarget::Overlay:
      return CheckRoundTrip<rOverlayFile>(
          bytes,
          [](ByteReader& in, rOverlayFile& r) { return DecodeOverlayFile(in, r, kSoft); },
          [](const rOverlayFile& r, ByteWriter& out) { return EncodeOverlayFile(r, out); });
    case FuzzTarget::System:
      return CheckRoundTrip<rSystemFile>(
          bytes,
          [](ByteReader& in, rSystemFile& r) { return DecodeSystemFile(in, r); },
          [](const rSystemFile& r, ByteWriter& out) { return EncodeSystemFile(r, out); });
    case FuzzTarget::MeasureFiles:
    // Both measurement targets go to one runner, which switches on the target.
    case FuzzTarget::MeasureText: return RunMeasureTarget(target, bytes);
    case FuzzTarget::Settings:
    case FuzzTarget::AppIdentity:
    case FuzzTarget::Number:
    case FuzzTarget::UpdateList: return RunSettingsTarget(target, bytes);
  }
  // Reached only for a value outside the enumerators.
  return "unknown target";
}

}  // namespace lumira::test
