#pragma once
// The 436-byte header that opens every library model file (cabinets,
// rigging frames, ornaments), the signature check the library scan runs on
// it, and the version gate of the model readers.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "files/byte_reader.h"
#include "files/file_status.h"
#include "files/le_types.h"
#include "files/short_string.h"

namespace lumira {

inline constexpr std::string_view kModelSignature = "Tessaro";

struct rTESHeaderFile {
  ShortString<27> SoftType;  // signature "Tessaro"
  LeInt32 FileMajorVer;      // file format version
  LeInt32 FileMinorVer;
  ShortString<25> BrandName;
  ShortString<25> SerieName;
  ShortString<25> ModelName;  // key of model look-ups
  ShortString<25> PresetName;
  ShortString<25> CreatedBy;
  ShortString<200> Comments;
  uint8_t MajorVersion;  // version of the software that wrote the file
  uint8_t MinorVersion;
  uint8_t ReleaseVersion;
  uint8_t BuildVersion;
  ShortString<20> VariantName;
  uint8_t ModelUpdateVersion;  // revision, compared with the update list
  FileBool IsProjectOnly_NoCopySources;
  Gap<42> NewData;
};
static_assert(sizeof(rTESHeaderFile) == 436);
LUMIRA_FIELD_AT(rTESHeaderFile, SoftType, 0);
LUMIRA_FIELD_AT(rTESHeaderFile, FileMajorVer, 28);
LUMIRA_FIELD_AT(rTESHeaderFile, FileMinorVer, 32);
LUMIRA_FIELD_AT(rTESHeaderFile, BrandName, 36);
LUMIRA_FIELD_AT(rTESHeaderFile, SerieName, 62);
LUMIRA_FIELD_AT(rTESHeaderFile, ModelName, 88);
LUMIRA_FIELD_AT(rTESHeaderFile, PresetName, 114);
LUMIRA_FIELD_AT(rTESHeaderFile, CreatedBy, 140);
LUMIRA_FIELD_AT(rTESHeaderFile, Comments, 166);
LUMIRA_FIELD_AT(rTESHeaderFile, MajorVersion, 367);
LUMIRA_FIELD_AT(rTESHeaderFile, MinorVersion, 368);
LUMIRA_FIELD_AT(rTESHeaderFile, ReleaseVersion, 369);
LUMIRA_FIELD_AT(rTESHeaderFile, BuildVersion, 370);
LUMIRA_FIELD_AT(rTESHeaderFile, VariantName, 371);
LUMIRA_FIELD_AT(rTESHeaderFile, ModelUpdateVersion, 392);
LUMIRA_FIELD_AT(rTESHeaderFile, IsProjectOnly_NoCopySources, 393);
LUMIRA_FIELD_AT(rTESHeaderFile, NewData, 394);

// Reads the header at the running position; returns the bytes handled.
int64_t ReadModelHeader(ByteReader& in, rTESHeaderFile& header);

// True for the exact signature "Tessaro" (same length, case-sensitive).
bool HasModelSignature(const rTESHeaderFile& header);

// Reads only the header of a model file. Ok when the signature matches,
// WrongSignature (no message) when not; CorruptAtOffset when the file is
// shorter than a header, IOError when it cannot be read. The header is
// filled whenever it could be read, so callers can show its versions.
// One check under the three names the library scan uses.
FileStatus IsCabinetModelFile(const std::filesystem::path& path,
                              rTESHeaderFile& header);
FileStatus IsRiggingModelFile(const std::filesystem::path& path,
                              rTESHeaderFile& header);
FileStatus IsOrnamentModelFile(const std::filesystem::path& path,
                               rTESHeaderFile& header);

enum class TModelKind : uint8_t { Cabinet, Rigging, Ornament };

// What a model reader does about the file-format version before reading on.
// Only the model tool (caller name exactly "Tessaro") is gated; this
// program passes its own name and reads any version.
struct ModelVersionGate {
  enum class Action : uint8_t {
    Read,      // go on
    AskYesNo,  // ask Message(); "No" refuses the file
    Refuse,    // show Message() with an OK button; the file is refused
  };
  Action action = Action::Read;
  std::string message;
  FileStatusCode refusal = FileStatusCode::Ok;  // status when refused
};

ModelVersionGate CheckModelVersion(TModelKind kind,
                                   const rTESHeaderFile& header,
                                   std::string_view callerName);

// Status of the gate once the caller has asked (answeredYes is ignored
// unless the gate asks).
FileStatus ResolveModelVersionGate(const ModelVersionGate& gate,
                                   bool answeredYes);

}  // namespace lumira
