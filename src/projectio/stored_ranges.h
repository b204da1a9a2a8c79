#pragma once
// What a file may hold before anything is built from it: every size,
// position and angle of its records is a finite number, sizes within what
// the program's own tools make (so that every file it saved opens again),
// and no more colours, cluster cabinets, objects or outline points of a
// zone than the program can hold. A file that asks for more was damaged or
// made to harm: it is refused whole, with the damaged-file message at the
// byte of the first value out of range, before the open project is
// touched.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>

#include "document/object_bound.h"
#include "files/file_status.h"
#include "files/project_file.h"
#include "files/system_files.h"
#include "files/venue_file.h"
#include "projectio/document_kinds.h"

namespace lumira {

// The objects a file builds, by the rule the live project is counted by
// (document/object_bound.h): single cabinets, line arrays with each of
// their cabinets and rigging frames, clusters and columns with each of
// their cabinets, zones, ornaments, microphones, layers, DSP processes and
// overlays.
int64_t ObjectsIn(const rProjectFile& record);
int64_t ObjectsIn(const rSystemFile& record);
int64_t ObjectsIn(const rVenueFile& record);
// The objects of a file's beam-steering columns: each and its cabinets.
int64_t ColumnObjectsIn(const rProjectFile& record);
int64_t ColumnObjectsIn(const rSystemFile& record);
// The outline points of a file's zones together.
int64_t OutlinePointsIn(const rSystemFile& record);
int64_t OutlinePointsIn(const rVenueFile& record);

FileStatus CheckProjectRecord(const rProjectFile& record);
// With a bound of its own on the objects.
FileStatus CheckProjectRecordWithin(const rProjectFile& record, int64_t mostObjects);
FileStatus CheckVenueRecord(const rVenueFile& record);
FileStatus CheckSystemRecord(const rSystemFile& record);

// A record about to be written, checked as its file will be read: a record
// that the readers would refuse is refused as data that cannot be saved,
// so no save leaves a file the program will not open again.
template <class Record, class Check>
FileStatus CheckBeforeSaving(const Record& record, Check&& check) {
  const FileStatus checked = check(record);
  return checked ? checked : FileStatus::InvalidData(checked.Reason().empty() ? checked.Message() : checked.Reason());
}

// A file the user chose where a document of `kind` is asked for, read by
// `load` into a fresh record and checked by `check`: a foreign signature
// is said as damage is, a file of another kind is named for what it is,
// and `record` takes what was read only when it passed.
template <class Record, class Load, class Check>
FileStatus ReadChosenFile(const std::filesystem::path& file, TDocumentKind kind, std::string_view softName,
                          Record& record, Load&& load, Check&& check) {
  Record read;
  const FileStatus loaded = load(read);
  if (loaded.Code() == FileStatusCode::WrongSignature) return FileStatus::Foreign(softName);
  if (!loaded) return NamedForWhatItIs(loaded, file, softName, kind);
  if (FileStatus checked = check(read); !checked) return checked;
  record = std::move(read);
  return FileStatus::Ok();
}

}  // namespace lumira
