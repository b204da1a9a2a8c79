#pragma once
// Venue files: the venue size, zones, layers and ornaments of a project.
// Files of application versions up to 1.3.5 have an older, shorter layout
// that is still read.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "files/document_header.h"
#include "files/scene_records.h"

namespace lumira {

// Packed without alignment: NOrnaments sits at byte 17.
struct rVenueStaticDataFile {
  LeInt32 VenueLength;
  LeInt32 VenueHeightVer;
  LeInt32 VenueWidthHor;
  LeInt32 NMappingZones;
  uint8_t NLayers;
  LeInt32 NOrnaments;
  Gap<27> NewData;
};
static_assert(sizeof(rVenueStaticDataFile) == 48);
LUMIRA_FIELD_AT(rVenueStaticDataFile, NMappingZones, 12);
LUMIRA_FIELD_AT(rVenueStaticDataFile, NLayers, 16);
LUMIRA_FIELD_AT(rVenueStaticDataFile, NOrnaments, 17);
LUMIRA_FIELD_AT(rVenueStaticDataFile, NewData, 21);

// Static block of the old layout.
struct rVenueStaticDataFileV1 {
  LeInt32 VenueLength;
  LeInt32 VenueHeightVer;
  LeInt32 VenueWidthHor;
  LeInt32 NMappingZones;
};
static_assert(sizeof(rVenueStaticDataFileV1) == 16);

struct rVenueFile {
  rPRJHeaderFile Header{};
  rVenueStaticDataFile GlobalStaticData{};
  std::vector<rPRJMappingZone> MappingZones;
  std::vector<rPRJLayer> Layers;
  std::vector<rPRJOrnament> Ornaments;
  int32_t NewDataSize{};  // written, never read

  static constexpr bool kFieldRecord = true;
  // Current layout after the header, without NewDataSize.
  template <class Io>
  void Fields(Io& io) {
    io(GlobalStaticData);
    io.Array(MappingZones, GlobalStaticData.NMappingZones, "zones");
    io.Array(Layers, GlobalStaticData.NLayers, "layers");
    io.Array(Ornaments, GlobalStaticData.NOrnaments, "ornaments");
  }
};

// Always the current layout; refused (InvalidData) when the header names an
// application version up to 1.3.5, which would read back in the old layout.
FileStatus EncodeVenueFile(const rVenueFile& rec, ByteWriter& out);

// WrongSignature (no message) for another SoftType; no version is refused.
// A writer version up to 1.3.5 selects the old layout: its static block and
// zones are converted, layers and ornaments stay as the caller passed them.
// On any failure `rec` is left as it was.
FileStatus DecodeVenueFile(ByteReader& in, rVenueFile& rec,
                           std::string_view softName);

FileStatus SaveVenueFile(const std::filesystem::path& path, const rVenueFile& rec);
FileStatus LoadVenueFile(const std::filesystem::path& path, rVenueFile& rec,
                         std::string_view softName);

}  // namespace lumira
