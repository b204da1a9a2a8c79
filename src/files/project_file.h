#pragma once
// Project files: header, static block, the element arrays, the external DSP
// processes and the overlays.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "files/document_header.h"
#include "files/dsp_block.h"
#include "files/scene_records.h"
#include "files/source_records.h"

namespace lumira {

struct rPRJCamera {
  ShortString<23> Name;
  Point3DArray DummyPos;  // rotation of the camera's pivot
  Point3DArray Position;
  Point3DArray Rotation;
  Gap<4> gap60;
  LeDouble AngleOfView;
  Gap<64> NewData;
};
static_assert(sizeof(rPRJCamera) == 136);
LUMIRA_FIELD_AT(rPRJCamera, DummyPos, 24);
LUMIRA_FIELD_AT(rPRJCamera, Position, 36);
LUMIRA_FIELD_AT(rPRJCamera, Rotation, 48);
LUMIRA_FIELD_AT(rPRJCamera, AngleOfView, 64);
LUMIRA_FIELD_AT(rPRJCamera, NewData, 72);

struct rPRJStaticDataFile {
  ShortString<25> InstallationName;
  ShortString<25> GPSCoordinates;
  ShortString<25> PRJCreatedBy;
  ShortString<200> PRJDescription;
  Gap<1> gap279;
  LeInt32 VenueLength;
  LeInt32 VenueHeightVer;
  LeInt32 VenueWidthHor;
  LeInt32 MappingColorsRes;
  FileEnum MappingBandsType;  // TMappingBands
  Gap<3> gap297;
  LeInt32 FreqToEvaluate;
  LeInt32 SelectedFreqPoint;
  FileEnum ViewType;  // TViewType
  FileBool OnlyPhase;
  FileBool ZeroPhaseStart;
  FileBool IdealSpeaker;
  FileBool ContinuousRender;
  Gap<3> gap313;
  LeInt32 RefreshTimeMsec;
  FileEnum RenderQuality;  // TRenderQuality
  FileBool SPLNormalized;
  Gap<6> gap322;
  LeDouble MaxdBSPL;
  LeDouble RangedBSPL;
  LeDouble MaxPhase;
  LeDouble MinPhase;
  FileEnum PressureSumType;  // TPressureSumType
  Gap<3> gap361;
  LeInt32 MaxFreqForComplexSum;
  LeInt32 ColorMapStepsdB;
  ShortString<15> MappingColors;  // colour-map name
  FileBool MaxAuto;
  FileEnum GenNoiseType;  // TGenNoiseType
  Gap<2> gap390;
  LeSingle GenGain;
  LeInt32 NCabsInProject;
  LeInt32 NCabinets;
  LeInt32 NCabArrays;
  LeInt32 NMappingZones;
  LeInt32 NMics;
  LeInt32 NCamerasUser;  // travels, but no user camera is stored
  LeInt32 NLights;
  LeInt32 NDSPProcess;
  LeInt32 NSubArrangements;
  LeInt32 NLayers;
  LeInt32 NOrnaments;
  LeInt32 NClusters;
  Gap<4> gap444;
  rPRJCamera CameraSide;
  rPRJCamera CameraTop;
  rPRJCamera Camera3D;
  rPRJCamera CameraFront;
  rPRJCamera CameraBack;
  FileBool AvoidPhaseAliasing;
  Gap<3> gap1129;
  LeInt32 ActiveLayer;
  uint8_t NOverlays;
  uint8_t Weighting;
  uint8_t DistributionStepsdB;
  FileBool ZonasCrecenParriba;
  uint8_t NBeams;
  Gap<507> NewData;
};
static_assert(sizeof(rPRJStaticDataFile) == 1648);
LUMIRA_FIELD_AT(rPRJStaticDataFile, GPSCoordinates, 26);
LUMIRA_FIELD_AT(rPRJStaticDataFile, PRJCreatedBy, 52);
LUMIRA_FIELD_AT(rPRJStaticDataFile, PRJDescription, 78);
LUMIRA_FIELD_AT(rPRJStaticDataFile, VenueLength, 280);
LUMIRA_FIELD_AT(rPRJStaticDataFile, VenueHeightVer, 284);
LUMIRA_FIELD_AT(rPRJStaticDataFile, VenueWidthHor, 288);
LUMIRA_FIELD_AT(rPRJStaticDataFile, MappingColorsRes, 292);
LUMIRA_FIELD_AT(rPRJStaticDataFile, MappingBandsType, 296);
LUMIRA_FIELD_AT(rPRJStaticDataFile, FreqToEvaluate, 300);
LUMIRA_FIELD_AT(rPRJStaticDataFile, SelectedFreqPoint, 304);
LUMIRA_FIELD_AT(rPRJStaticDataFile, ViewType, 308);
LUMIRA_FIELD_AT(rPRJStaticDataFile, OnlyPhase, 309);
LUMIRA_FIELD_AT(rPRJStaticDataFile, ZeroPhaseStart, 310);
LUMIRA_FIELD_AT(rPRJStaticDataFile, IdealSpeaker, 311);
LUMIRA_FIELD_AT(rPRJStaticDataFile, ContinuousRender, 312);
LUMIRA_FIELD_AT(rPRJStaticDataFile, RefreshTimeMsec, 316);
LUMIRA_FIELD_AT(rPRJStaticDataFile, RenderQuality, 320);
LUMIRA_FIELD_AT(rPRJStaticDataFile, SPLNormalized, 321);
LUMIRA_FIELD_AT(rPRJStaticDataFile, MaxdBSPL, 328);
LUMIRA_FIELD_AT(rPRJStaticDataFile, RangedBSPL, 336);
LUMIRA_FIELD_AT(rPRJStaticDataFile, MaxPhase, 344);
LUMIRA_FIELD_AT(rPRJStaticDataFile, MinPhase, 352);
LUMIRA_FIELD_AT(rPRJStaticDataFile, PressureSumType, 360);
LUMIRA_FIELD_AT(rPRJStaticDataFile, MaxFreqForComplexSum, 364);
LUMIRA_FIELD_AT(rPRJStaticDataFile, ColorMapStepsdB, 368);
LUMIRA_FIELD_AT(rPRJStaticDataFile, MappingColors, 372);
LUMIRA_FIELD_AT(rPRJStaticDataFile, MaxAuto, 388);
LUMIRA_FIELD_AT(rPRJStaticDataFile, GenNoiseType, 389);
LUMIRA_FIELD_AT(rPRJStaticDataFile, GenGain, 392);
LUMIRA_FIELD_AT(rPRJStaticDataFile, NCabsInProject, 396);
LUMIRA_FIELD_AT(rPRJStaticDataFile, NCabinets, 400);
LUMIRA_FIELD_AT(rPRJStaticDataFile, NCabArrays, 404);
LUMIRA_FIELD_AT(rPRJStaticDataFile, NMappingZones, 408);
LUMIRA_FIELD_AT(rPRJStaticDataFile, NMics, 412);
LUMIRA_FIELD_AT(rPRJStaticDataFile, NCamerasUser, 416);
LUMIRA_FIELD_AT(rPRJStaticDataFile, NLights, 420);
LUMIRA_FIELD_AT(rPRJStaticDataFile, NDSPProcess, 424);
LUMIRA_FIELD_AT(rPRJStaticDataFile, NSubArrangements, 428);
LUMIRA_FIELD_AT(rPRJStaticDataFile, NLayers, 432);
LUMIRA_FIELD_AT(rPRJStaticDataFile, NOrnaments, 436);
LUMIRA_FIELD_AT(rPRJStaticDataFile, NClusters, 440);
LUMIRA_FIELD_AT(rPRJStaticDataFile, CameraSide, 448);
LUMIRA_FIELD_AT(rPRJStaticDataFile, CameraTop, 584);
LUMIRA_FIELD_AT(rPRJStaticDataFile, Camera3D, 720);
LUMIRA_FIELD_AT(rPRJStaticDataFile, CameraFront, 856);
LUMIRA_FIELD_AT(rPRJStaticDataFile, CameraBack, 992);
LUMIRA_FIELD_AT(rPRJStaticDataFile, AvoidPhaseAliasing, 1128);
LUMIRA_FIELD_AT(rPRJStaticDataFile, ActiveLayer, 1132);
LUMIRA_FIELD_AT(rPRJStaticDataFile, NOverlays, 1136);
LUMIRA_FIELD_AT(rPRJStaticDataFile, Weighting, 1137);
LUMIRA_FIELD_AT(rPRJStaticDataFile, DistributionStepsdB, 1138);
LUMIRA_FIELD_AT(rPRJStaticDataFile, ZonasCrecenParriba, 1139);
LUMIRA_FIELD_AT(rPRJStaticDataFile, NBeams, 1140);
LUMIRA_FIELD_AT(rPRJStaticDataFile, NewData, 1141);

// One external DSP process of a project or sound-system file: its active
// flag byte, then its block. The record owns the block.
struct rDSPProcessEntry {
  static constexpr bool kFieldRecord = true;
  FileBool ProcessActive{};
  TDspCabinet DSPProcess;
  // Not stored: set by the reader when the block names a DSP hardware type
  // (foreign file); the block then holds only its header.
  bool HardTypeRefused = false;

  template <class Io>
  void Fields(Io& io) {
    io(ProcessActive);
    io(DSPProcess);
    if constexpr (Io::kReading) KeepOnlyOurOwnBlock();
  }

private:
  void KeepOnlyOurOwnBlock();
};

struct rProjectFile {
  rPRJHeaderFile Header{};
  rPRJStaticDataFile GlobalStaticData{};
  std::vector<rPRJCabinet> Cabinets;
  std::vector<rPRJCabArray> CabArrays;
  std::vector<rPRJMappingZone> MappingZones;
  std::vector<rPRJLight> Lights;
  std::vector<rPRJMeasure> Measures;
  std::vector<rPRJSubArrangement> SubArrangements;
  std::vector<rDSPProcessEntry> DSPProcess;
  std::vector<rPRJLayer> Layers;
  std::vector<rPRJOrnament> Ornaments;
  std::vector<rPRJCluster> Clusters;
  std::vector<rPRJBeamSteering> Beams;
  int32_t OverlaysSize{};  // overlays x 16136 by convention; locates nothing
  std::vector<rPRJOverlay> Overlays;
  int32_t NewDataSize{};  // written, never read

  static constexpr bool kFieldRecord = true;
  // Everything after the header, up to and without NewDataSize.
  template <class Io>
  void Fields(Io& io) {
    const rPRJStaticDataFile& s = GlobalStaticData;
    io(GlobalStaticData);
    io.Array(Cabinets, s.NCabinets, "cabinets");
    io.Array(CabArrays, s.NCabArrays, "line arrays");
    io.Array(Clusters, s.NClusters, "clusters");
    io.Array(Beams, s.NBeams, "beam-steering columns");
    io.Array(MappingZones, s.NMappingZones, "zones");
    io.Array(Lights, s.NLights, "lights");
    io.Array(Measures, s.NMics, "microphones");
    io.Array(DSPProcess, s.NDSPProcess, "DSP processes");
    io.Array(SubArrangements, s.NSubArrangements, "sub-arrangements");
    io.Array(Layers, s.NLayers, "layers");
    io.Array(Ornaments, s.NOrnaments, "ornaments");
    io(OverlaysSize);
    io.Array(Overlays, s.NOverlays, "overlays");
  }
};

// The file image. Refused (InvalidData) when a count does not match its
// array, e.g. more than 255 overlays or beams behind a one-byte count.
FileStatus EncodeProjectFile(const rProjectFile& rec, ByteWriter& out);

// Parses a file image. WrongSignature (no message) when SoftType is not
// softName after the encoding and cut the writer applies; NewerVersion with
// its message for a format major version above 4; CorruptAtOffset for
// damage. On any failure `rec` is left as it was.
FileStatus DecodeProjectFile(ByteReader& in, rProjectFile& rec,
                             std::string_view softName);

FileStatus SaveProjectFile(const std::filesystem::path& path,
                           const rProjectFile& rec);
FileStatus LoadProjectFile(const std::filesystem::path& path,
                           rProjectFile& rec, std::string_view softName);

inline constexpr int32_t kProjectFileMajorVersion = 4;

}  // namespace lumira
