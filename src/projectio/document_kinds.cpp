#include "projectio/document_kinds.h"

#include <string>
#include <vector>

#include "files/file_io.h"
#include "files/project_file.h"
#include "files/system_files.h"
#include "files/venue_file.h"

namespace lumira {
namespace {

// Whether `bytes` read whole as a document of `kind`.
bool ReadsAs(std::span<const uint8_t> bytes, std::string_view softName, TDocumentKind kind) {
  ByteReader in(bytes);
  switch (kind) {
    case TDocumentKind::Project: {
      rProjectFile record;
      return static_cast<bool>(DecodeProjectFile(in, record, softName));
    }
    case TDocumentKind::Venue: {
      rVenueFile record;
      return static_cast<bool>(DecodeVenueFile(in, record, softName));
    }
    case TDocumentKind::SoundSystem: {
      // Not an old one: it carries only its header, which any old file
      // of the program would pass for.
      rSystemFile record;
      return DecodeSystemFile(in, record) && record.Header.SoftType.Matches(softName);
    }
  }
  return false;
}

std::string_view NameOf(TDocumentKind kind) {
  switch (kind) {
    case TDocumentKind::Project:
      return "a project file";
    case TDocumentKind::Venue:
      return "a venue file";
    case TDocumentKind::SoundSystem:
      return "a sound-system file";
  }
  return {};
}

}  // namespace

std::optional<TDocumentKind> OtherDocumentKind(std::span<const uint8_t> bytes, std::string_view softName,
                                               TDocumentKind asked) {
  for (const TDocumentKind kind : {TDocumentKind::Project, TDocumentKind::Venue, TDocumentKind::SoundSystem}) {
    if (kind != asked && ReadsAs(bytes, softName, kind)) return kind;
  }
  return std::nullopt;
}

FileStatus NamedForWhatItIs(const FileStatus& failed, const std::filesystem::path& file, std::string_view softName,
                            TDocumentKind asked) {
  // An old file of another kind may also pass for an old one of `asked`.
  if (failed.Code() != FileStatusCode::CorruptAtOffset && failed.Code() != FileStatusCode::OldFormat) return failed;
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(file, bytes)) return failed;
  const std::optional<TDocumentKind> is = OtherDocumentKind(bytes, softName, asked);
  if (!is) return failed;
  return FileStatus::OtherDocument("The file is " + std::string(NameOf(*is)) + ", not " + std::string(NameOf(asked)) +
                                   ".");
}

}  // namespace lumira
