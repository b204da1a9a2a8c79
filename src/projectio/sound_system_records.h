#pragma once
// Sound-system files: a group of sources saved apart from any project and
// added to another one, centred on the origin in plan: single cabinets,
// line arrays, clusters, columns and ornaments, with the external processes
// of their cabinets.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_status.h"
#include "files/system_files.h"
#include "projectio/header_records.h"
#include "projectio/ornament_records.h"
#include "projectio/process_records.h"
#include "projectio/record_builders.h"
#include "projectio/source_groups.h"
#include "sources/single_cabinets.h"

namespace lumira {

class TAcousticProject;
class TZeControl3D;
class TZeLayer;

struct TSystemInfo {
  std::string Name = "NewSystem";
  std::string Description;
  int UpdateVersion = 1;
  std::vector<uint8_t> Picture;  // encoded; empty: none
};

// The group of `objects` (a selection: zones and microphones are not part
// of a sound system); the group's number is the place in the selection of
// the last object grouped. A single cabinet refers to its process by its place
// among the group's processes (0 the bypass); the project's own process
// numbers stay. InvalidData when a number does not fit its byte.
FileStatus BuildSystemRecord(std::span<TZeControl3D* const> objects, const TSystemInfo& info,
                             const TBlockIdentity& identity, const TProgramVersion& version, rSystemFile& record);

FileStatus ExportSoundSystem(std::span<TZeControl3D* const> objects, const TSystemInfo& info,
                             const TBlockIdentity& identity, const TProgramVersion& version,
                             const std::filesystem::path& file);

inline constexpr std::string_view kSystemNotLoadedPrefix = "The sound system was not loaded: ";

// A sound-system file the user chose (from a folder or the library), read
// whole and checked before anything is built: a file cut short, one that
// cannot be read and one of another program each say what is wrong, as
// the other files the user opens do (the library's scan passes other
// programs' files by in silence).
FileStatus ReadSystemToImport(const std::filesystem::path& file, std::string_view softName, rSystemFile& record);

// Adds the system's processes after the project's own, and its sources on
// `layer`, shifted so that the system's centre lies on the origin in plan,
// selected (ornaments keep their stored selection); a process number the
// file lacks gives the bypass process. Returns the groups, cabinets and
// ornaments built by `builders` (missing models are left out).
std::vector<TZeControl3D*> ImportSoundSystem(const rSystemFile& record, TAcousticProject& project, TZeLayer& layer,
                                             IRecordBuilders& builders);

}  // namespace lumira
