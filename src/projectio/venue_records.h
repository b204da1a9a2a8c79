#pragma once
// Venue files: the zones, ornaments and layers of a project without its
// sound system, exported to a file and imported into another project next
// to what it holds.

#include <cstdint>
#include <filesystem>

#include "files/file_status.h"
#include "files/venue_file.h"
#include "projectio/header_records.h"
#include "projectio/ornament_records.h"
#include "projectio/record_builders.h"
#include "zones/zones.h"

namespace lumira {

class TAcousticProject;
class TLayerList;
class TZeLayer;

// The venue of the project: its sizes, zones and ornaments, and the layers
// that hold them (those of the zones in zone order, then those of the
// ornaments), each once. InvalidData when more than 255 layers are used.
FileStatus BuildVenueRecord(const TAcousticProject& project, std::string_view softName,
                            const TProgramVersion& version, rVenueFile& record);

// Builds the record, copies the zone pictures beside the file and writes
// it; the project's name, modified flag and recent list stay.
FileStatus ExportVenue(const TAcousticProject& project, std::string_view softName, const TProgramVersion& version,
                       const std::filesystem::path& file);

inline constexpr std::string_view kVenueNotImportedPrefix = "The venue was not imported: ";

// Reads a venue file to import it; refused, with the message that says
// why, as a project is (ReadProjectToOpen).
FileStatus ReadVenueToImport(const std::filesystem::path& file, std::string_view softName, rVenueFile& record);

// Adds the venue's layers, zones and ornaments: each stored layer becomes
// a new layer and the objects follow their stored layer number to it (a
// number no stored layer carries gives the global layer); a file without
// layers puts every zone, unlocked, on one new layer named after the file.
// Imported zones are never selected; ornaments keep their stored selection.
// The layers, zones and ornaments come from `builders`.
void ImportVenue(const rVenueFile& record, const std::filesystem::path& file, const TLayerList& layers,
                 IRecordBuilders& builders);
// The objects ImportVenue adds: a file without layers brings its zones on
// one new layer, and no ornaments.
int64_t ObjectsImported(const rVenueFile& record);

}  // namespace lumira
