#pragma once
// Overlay files (stored frequency responses) and sound-system files (a group
// of sources with their zones, ornaments, DSP processes and a picture).

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "files/document_header.h"
#include "files/project_file.h"
#include "files/scene_records.h"
#include "files/source_records.h"

namespace lumira {

struct rOverlayFile {
  rPRJHeaderFile Header{};
  uint8_t NOverlays{};
  std::vector<rPRJOverlay> Overlays;
  int32_t NewDataSize{};  // written, never read

  static constexpr bool kFieldRecord = true;
  template <class Io>
  void Fields(Io& io) {
    io(NOverlays);
    io.Array(Overlays, NOverlays, "overlays");
  }
};

FileStatus EncodeOverlayFile(const rOverlayFile& rec, ByteWriter& out);
// WrongSignature (no message) for another SoftType; no version test.
FileStatus DecodeOverlayFile(ByteReader& in, rOverlayFile& rec,
                             std::string_view softName);
FileStatus SaveOverlayFile(const std::filesystem::path& path, const rOverlayFile& rec);
FileStatus LoadOverlayFile(const std::filesystem::path& path, rOverlayFile& rec,
                           std::string_view softName);

struct rSysHeaderFile {
  ShortString<25> SoftType;  // signature: the application's software name
  Gap<2> gap26;
  LeInt32 FileMajorVer;
  LeInt32 FileMinorVer;
  uint8_t MajorVersion;  // application version that wrote the file
  uint8_t MinorVersion;
  uint8_t ReleaseVersion;
  uint8_t BuildVersion;
  ShortString<22> Name;  // name of the sound system
  ShortString<100> Description;
  uint8_t UpdateVersion;  // revision of a library sound system
  Gap<127> NewData;
};
static_assert(sizeof(rSysHeaderFile) == 292);
LUMIRA_FIELD_AT(rSysHeaderFile, FileMajorVer, 28);
LUMIRA_FIELD_AT(rSysHeaderFile, FileMinorVer, 32);
LUMIRA_FIELD_AT(rSysHeaderFile, MajorVersion, 36);
LUMIRA_FIELD_AT(rSysHeaderFile, BuildVersion, 39);
LUMIRA_FIELD_AT(rSysHeaderFile, Name, 40);
LUMIRA_FIELD_AT(rSysHeaderFile, Description, 63);
LUMIRA_FIELD_AT(rSysHeaderFile, UpdateVersion, 164);
LUMIRA_FIELD_AT(rSysHeaderFile, NewData, 165);

struct rSystemStaticDataFile {
  LeInt32 NumID;
  LeSingle Depth;
  LeSingle Height;
  LeSingle Width;
  Point3DArray CenterPoint;
  Point3DArray Position;
  Point3DArray Rotation;
  LeInt32 NCabinets;
  LeInt32 NCabArrays;
  LeInt32 NClusters;
  LeInt32 NMappingZones;
  LeInt32 NOrnaments;
  FileBool HasSystemImage;
  Gap<3> gap73;
  LeInt32 SizeSystemImage;  // bytes of the picture
  uint8_t NDSPs;            // DSP processes
  uint8_t NBeams;           // beam-steering columns
  Gap<126> NewData;
};
static_assert(sizeof(rSystemStaticDataFile) == 208);
LUMIRA_FIELD_AT(rSystemStaticDataFile, Depth, 4);
LUMIRA_FIELD_AT(rSystemStaticDataFile, Height, 8);
LUMIRA_FIELD_AT(rSystemStaticDataFile, Width, 12);
LUMIRA_FIELD_AT(rSystemStaticDataFile, CenterPoint, 16);
LUMIRA_FIELD_AT(rSystemStaticDataFile, Position, 28);
LUMIRA_FIELD_AT(rSystemStaticDataFile, Rotation, 40);
LUMIRA_FIELD_AT(rSystemStaticDataFile, NCabinets, 52);
LUMIRA_FIELD_AT(rSystemStaticDataFile, NCabArrays, 56);
LUMIRA_FIELD_AT(rSystemStaticDataFile, NClusters, 60);
LUMIRA_FIELD_AT(rSystemStaticDataFile, NMappingZones, 64);
LUMIRA_FIELD_AT(rSystemStaticDataFile, NOrnaments, 68);
LUMIRA_FIELD_AT(rSystemStaticDataFile, HasSystemImage, 72);
LUMIRA_FIELD_AT(rSystemStaticDataFile, SizeSystemImage, 76);
LUMIRA_FIELD_AT(rSystemStaticDataFile, NDSPs, 80);
LUMIRA_FIELD_AT(rSystemStaticDataFile, NBeams, 81);
LUMIRA_FIELD_AT(rSystemStaticDataFile, NewData, 82);

struct rSystemFile {
  rSysHeaderFile Header{};
  rSystemStaticDataFile GlobalStaticData{};
  std::vector<rPRJCabinet> Cabinets;
  std::vector<rPRJCabArray> CabArrays;
  std::vector<rPRJCluster> Clusters;
  std::vector<rPRJMappingZone> MappingZones;
  std::vector<rPRJOrnament> Ornaments;
  std::vector<uint8_t> SystemImage;  // an encoded picture
  std::vector<rDSPProcessEntry> DSPProcess;
  std::vector<rPRJBeamSteering> Beams;
  int32_t NewDataSize{};  // written, never read

  static constexpr bool kFieldRecord = true;
  // Everything after the header, without NewDataSize.
  template <class Io>
  void Fields(Io& io) {
    rSystemStaticDataFile& s = GlobalStaticData;
    io(s);
    io.Array(Cabinets, s.NCabinets, "cabinets");
    io.Array(CabArrays, s.NCabArrays, "line arrays");
    io.Array(Clusters, s.NClusters, "clusters");
    io.Array(MappingZones, s.NMappingZones, "zones");
    io.Array(Ornaments, s.NOrnaments, "ornaments");
    io(s.HasSystemImage);  // stored again; the reader takes this copy
    if (s.HasSystemImage != 0) io.Array(SystemImage, s.SizeSystemImage, "picture bytes");
    io.Array(DSPProcess, s.NDSPs, "DSP processes");
    io.Array(Beams, s.NBeams, "beam-steering columns");
  }
};

inline constexpr std::string_view kOldSystemFileMessage =
    "This sound system was saved by an old version of the application and "
    "cannot be loaded.";

// Refused (InvalidData) when the header names an application version up to
// 1.3.5: such a file would read back as an old one, without its content.
FileStatus EncodeSystemFile(const rSystemFile& rec, ByteWriter& out);

// Tests no signature (callers run IsSystemFile first). Files of application
// versions up to 1.3.5 give OldFormat with only the header filled in.
FileStatus DecodeSystemFile(ByteReader& in, rSystemFile& rec);

FileStatus SaveSystemFile(const std::filesystem::path& path, const rSystemFile& rec);
FileStatus LoadSystemFile(const std::filesystem::path& path, rSystemFile& rec);

// Reads only the 292-byte header. Ok when SoftType is softName (after the
// writer's encoding and cut), WrongSignature (no message) otherwise.
FileStatus IsSystemFile(const std::filesystem::path& path, rSysHeaderFile& header,
                        std::string_view softName);

}  // namespace lumira
