/*
 * Describes the cabinet model file as C++ records, each with one field list driven through an Io
 * object that either reads or writes (Io::kReading), so a single Fields template defines both
 * directions and keeps them in step. After the header comes a fixed 1328-byte static block whose
 * counts and sizes shape every list that follows it. Those counts reach nested records through
 * shape fields that are not stored, set by the parent's Each callbacks. The body ends with a chain
 * of extension blocks, after which the codec functions declared here may find measurement source
 * paths.
 */
#pragma once
// Cabinet model files (".cabinet" in the library, ".tessaro" from the model
// tool): identity, geometry, rigging points, source points, polar balloons,
// the mesh, pictures, splay-angle and assembly rules, internal presets.
// The application reads them; the writer exists for the model tool and the
// demo library.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/field_io.h"
#include "files/model_files.h"
#include "files/model_header.h"

namespace lumira {

// Byte image of the static block, handled whole: one-byte enums and flags are followed by explicit
// Gap fields so each number sits where the file keeps it, e.g. CabType at 0 plus Gap<7> puts
// CabWeight at 8. A ShortString<N> spans N + 1 bytes, as DefaultCoverageText at 508 and
// SecondCoverageText at 534 show.
struct rTESStaticDataFile {
  FileEnum CabType;  // TCabinetType
  Gap<7> gap1;
  LeDouble CabWeight;
  FileEnum DefaultPlacement;  // TCabPlacement
  Gap<3> gap17;
  LeSingle MaxGlobalSPL;
  LeDouble CabCenterX, CabCenterY, CabCenterZ;
  LeDouble CabGravityX, CabGravityY, CabGravityZ;
  LeDouble CabAcousticPosX, CabAcousticPosY, CabAcousticPosZ;
  LeDouble CabAcousticRotRadX, CabAcousticRotRadY, CabAcousticRotRadZ;
  LeDouble CabWidth, CabHeight, CabDepth;
  // Many of the counts from here on size the lists that follow this block in rCabinetFile::Fields.
  LeInt32 NSources;
  LeInt32 NPolarSets;
  LeInt32 PolarResolutionDegrees;
  LeInt32 NPolarSlices;
  LeInt32 NPolarMeasures;
  LeInt32 NPolarSourceMeas;
  LeInt32 NPolarSourceSlices;
  LeInt32 NIntDSP;
  LeInt32 DefaultPreset;
  FileEnum PolarSourceType;     // TMeasureSystemBrand
  FileEnum PolarSourceSymetry;  // TZePolarSymetry
  FileBool IsWrappedPhase;
  FileEnum BandPerOctave;  // TFreqBands
  LeInt32 NFreqPoints;
  FileEnum DSPSampleRate;  // TSampleRate
  Gap<3> gap189;
  LeDouble ImportAzResolutionDegrees;
  LeDouble ImportElevSlicesTakenDegrees;
  FileBool IsPasive;
  FileBool CanChangeDirectionFlown;
  FileBool CanChangeDirectionStack;
  Gap<5> gap211;
  LeDouble DistanceToMic_meters;
  LeDouble OldDistanceToMic_meters;
  FileBool PhaseInterpolated;
  Gap<3> gap233;
  LeInt32 DegreesIndex;
  LeInt32 PlaneIndex;
  LeInt32 FreqIndex;
  LeInt32 SelectedPolar;
  FileBool PhaseCompensated;
  Gap<3> gap253;
  LeInt32 SizeModel3D;
  LeInt32 SizeModelImage;
  LeInt32 SizeManufacturerLogo;
  LeInt32 SizeSerieLogo;
  LeInt32 ArrayTestNCabinets;
  Gap<4> gap276;
  LeDouble ArrayTestCabAngle;
  LeDouble FrontCabTopRotPointXm, FrontCabTopRotPointYm, FrontCabTopRotPointZm;
  LeDouble FrontCabBotRotPointXm, FrontCabBotRotPointYm, FrontCabBotRotPointZm;
  LeDouble BackCabTopRotPointXm, BackCabTopRotPointYm, BackCabTopRotPointZm;
  LeDouble BackCabBotRotPointXm, BackCabBotRotPointYm, BackCabBotRotPointZm;
  LeDouble CabTopFlangePointXm, CabTopFlangePointYm, CabTopFlangePointZm;
  LeDouble CabBotFlangePointXm, CabBotFlangePointYm, CabBotFlangePointZm;
  FileBool HasTopFlange;
  FileBool HasBotFlange;
  FileEnum JoinType;  // TJoinType
  Gap<1> gap435;
  LeInt32 NTopAssemblies;
  LeInt32 NBotAssemblies;
  LeInt32 NAnglesFlown;
  LeInt32 NAnglesOnFirstCabFlown;
  LeInt32 NAnglesStack;
  LeInt32 NAnglesOnFirstCabStack;
  LeInt32 NAnglesBotFlange;
  LeInt32 NAnglesHCluster;
  LeInt32 NAnglesOnFirstCabHCluster;
  FileBool AllowFly;
  FileBool AllowStack;
  Gap<2> gap474;
  LeInt32 NTopAdapters;
  LeInt32 NBotAdapters;
  LeInt32 MaxSupCabsFlown;
  LeInt32 MaxSupCabsStacked;
  LeInt32 NTopRigFrames;
  LeInt32 NBotRigFrames;
  FileBool AllowHorizCluster;
  FileBool AllowVertCluster;
  FileBool AllowHornRotation;
  Gap<1> gap503;
  LeInt32 SourceOfHornRotation;
  ShortString<25> DefaultCoverageText;
  ShortString<25> SecondCoverageText;
  ShortString<20> VertPrefix;
  ShortString<10> VertDegreeFormat;
  ShortString<10> VertSuffix;
  ShortString<20> HorizPrefix;
  ShortString<10> HorizDegreeFormat;
  ShortString<10> HorizSuffix;
  FileBool SwapHV;
  ShortString<200> LinkToDataSheet;
  ShortString<200> LinkToManual;
  FileBool IncludeSpeakerInTF;
  Gap<6> gap1050;
  LeDouble PresetViewAxesLeftMax;
  LeDouble PresetViewAxesLeftMin;
  LeInt32 CoverageH;
  LeInt32 CoverageV;
  LeInt32 MaxSupCabsHCluster;
  FileEnum DirectionOfRotation;  // TDirRotation
  FileBool IsNormalizedPresetReference;
  FileBool IsEmbebedPresetInMeasures;
  FileBool IsMultiPreset;
  FileBool UseRealPhase;
  // A single byte, so at most 255 origin points can be counted.
  uint8_t NOriginPoints;
  FileBool UseMeasSetReference;
  uint8_t RefSetSPL;
  uint8_t RefSetLatency;
  Gap<3> gap1093;
  LeInt32 ADDASampleLatency;
  FileBool AllowsBeamSteering;
  FileEnum BeamProcessType;  // TBeamProcessType
  Gap<2> gap1102;
  LeInt32 FIRTapsPerSource;
  // Reserved tail: FIRTapsPerSource ends at 1108, and 220 more bytes bring the block to 1328.
  Gap<220> NewData;
};
// The size check stops the build if the layout drifts from 1328 bytes; the offset checks that
// follow name where individual fields must sit.
static_assert(sizeof(rTESStaticDataFile) == 1328);
LUMIRA_FIELD_AT(rTESStaticDataFile, CabWeight, 8);
LUMIRA_FIELD_AT(rTESStaticDataFile, DefaultPlacement, 16);
LUMIRA_FIELD_AT(rTESStaticDataFile, MaxGlobalSPL, 20);
LUMIRA_FIELD_AT(rTESStaticDataFile, CabCenterX, 24);
LUMIRA_FIELD_AT(rTESStaticDataFile, CabGravityX, 48);
LUMIRA_FIELD_AT(rTESStaticDataFile, CabAcousticPosX, 72);
LUMIRA_FIELD_AT(rTESStaticDataFile, CabAcousticRotRadX, 96);
LUMIRA_FIELD_AT(rTESStaticDataFile, CabWidth, 120);
LUMIRA_FIELD_AT(rTESStaticDataFile, CabDepth, 136);
LUMIRA_FIELD_AT(rTESStaticDataFile, NSources, 144);
LUMIRA_FIELD_AT(rTESStaticDataFile, NPolarSets, 148);
LUMIRA_FIELD_AT(rTESStaticDataFile, NPolarSlices, 156);
LUMIRA_FIELD_AT(rTESStaticDataFile, NPolarMeasures, 160);
LUMIRA_FIELD_AT(rTESStaticDataFile, NIntDSP, 172);
LUMIRA_FIELD_AT(rTESStaticDataFile, DefaultPreset, 176);
LUMIRA_FIELD_AT(rTESStaticDataFile, PolarSourceType, 180);
LUMIRA_FIELD_AT(rTESStaticDataFile, BandPerOctave, 183);
LUMIRA_FIELD_AT(rTESStaticDataFile, NFreqPoints, 184);
LUMIRA_FIELD_AT(rTESStaticDataFile, DSPSampleRate, 188);
LUMIRA_FIELD_AT(rTESStaticDataFile, ImportAzResolutionDegrees, 192);
LUMIRA_FIELD_AT(rTESStaticDataFile, ImportElevSlicesTakenDegrees, 200);
LUMIRA_FIELD_AT(rTESStaticDataFile, IsPasive, 208);
LUMIRA_FIELD_AT(rTESStaticDataFile, CanChangeDirectionStack, 210);
LUMIRA_FIELD_AT(rTESStaticDataFile, DistanceToMic_meters, 216);
LUMIRA_FIELD_AT(rTESStaticDataFile, OldDistanceToMic_meters, 224);
LUMIRA_FIELD_AT(rTESStaticDataFile, PhaseInterpolated, 232);
LUMIRA_FIELD_AT(rTESStaticDataFile, DegreesIndex, 236);
LUMIRA_FIELD_AT(rTESStaticDataFile, SelectedPolar, 248);
LUMIRA_FIELD_AT(rTESStaticDataFile, PhaseCompensated, 252);
LUMIRA_FIELD_AT(rTESStaticDataFile, SizeModel3D, 256);
LUMIRA_FIELD_AT(rTESStaticDataFile, SizeSerieLogo, 268);
LUMIRA_FIELD_AT(rTESStaticDataFile, ArrayTestNCabinets, 272);
LUMIRA_FIELD_AT(rTESStaticDataFile, ArrayTestCabAngle, 280);
LUMIRA_FIELD_AT(rTESStaticDataFile, FrontCabTopRotPointXm, 288);
LUMIRA_FIELD_AT(rTESStaticDataFile, BackCabBotRotPointZm, 376);
LUMIRA_FIELD_AT(rTESStaticDataFile, CabTopFlangePointXm, 384);
LUMIRA_FIELD_AT(rTESStaticDataFile, CabBotFlangePointZm, 424);
LUMIRA_FIELD_AT(rTESStaticDataFile, HasTopFlange, 432);
LUMIRA_FIELD_AT(rTESStaticDataFile, JoinType, 434);
LUMIRA_FIELD_AT(rTESStaticDataFile, NTopAssemblies, 436);
LUMIRA_FIELD_AT(rTESStaticDataFile, NAnglesFlown, 444);
LUMIRA_FIELD_AT(rTESStaticDataFile, NAnglesBotFlange, 460);
LUMIRA_FIELD_AT(rTESStaticDataFile, NAnglesOnFirstCabHCluster, 468);
LUMIRA_FIELD_AT(rTESStaticDataFile, AllowFly, 472);
LUMIRA_FIELD_AT(rTESStaticDataFile, NTopAdapters, 476);
LUMIRA_FIELD_AT(rTESStaticDataFile, NBotRigFrames, 496);
LUMIRA_FIELD_AT(rTESStaticDataFile, AllowHorizCluster, 500);
LUMIRA_FIELD_AT(rTESStaticDataFile, SourceOfHornRotation, 504);
LUMIRA_FIELD_AT(rTESStaticDataFile, DefaultCoverageText, 508);
LUMIRA_FIELD_AT(rTESStaticDataFile, SecondCoverageText, 534);
LUMIRA_FIELD_AT(rTESStaticDataFile, VertPrefix, 560);
LUMIRA_FIELD_AT(rTESStaticDataFile, VertDegreeFormat, 581);
LUMIRA_FIELD_AT(rTESStaticDataFile, VertSuffix, 592);
LUMIRA_FIELD_AT(rTESStaticDataFile, HorizPrefix, 603);
LUMIRA_FIELD_AT(rTESStaticDataFile, HorizDegreeFormat, 624);
LUMIRA_FIELD_AT(rTESStaticDataFile, HorizSuffix, 635);
LUMIRA_FIELD_AT(rTESStaticDataFile, SwapHV, 646);
LUMIRA_FIELD_AT(rTESStaticDataFile, LinkToDataSheet, 647);
LUMIRA_FIELD_AT(rTESStaticDataFile, LinkToManual, 848);
LUMIRA_FIELD_AT(rTESStaticDataFile, IncludeSpeakerInTF, 1049);
LUMIRA_FIELD_AT(rTESStaticDataFile, PresetViewAxesLeftMax, 1056);
LUMIRA_FIELD_AT(rTESStaticDataFile, PresetViewAxesLeftMin, 1064);
LUMIRA_FIELD_AT(rTESStaticDataFile, CoverageH, 1072);
LUMIRA_FIELD_AT(rTESStaticDataFile, MaxSupCabsHCluster, 1080);
LUMIRA_FIELD_AT(rTESStaticDataFile, DirectionOfRotation, 1084);
LUMIRA_FIELD_AT(rTESStaticDataFile, IsNormalizedPresetReference, 1085);
LUMIRA_FIELD_AT(rTESStaticDataFile, NOriginPoints, 1089);
LUMIRA_FIELD_AT(rTESStaticDataFile, RefSetLatency, 1092);
LUMIRA_FIELD_AT(rTESStaticDataFile, ADDASampleLatency, 1096);
LUMIRA_FIELD_AT(rTESStaticDataFile, AllowsBeamSteering, 1100);
LUMIRA_FIELD_AT(rTESStaticDataFile, BeamProcessType, 1101);
LUMIRA_FIELD_AT(rTESStaticDataFile, FIRTapsPerSource, 1104);
LUMIRA_FIELD_AT(rTESStaticDataFile, NewData, 1108);

// Stored in the order Fields lists its members; NOriginPoints of these come first after the static
// block.
struct rOriginCenterPoint {
  static constexpr bool kFieldRecord = true;
  double X{}, Y{}, Z{};
  ShortString<25> Name;
  Gap<64> NewData;
  template <class Io>
  void Fields(Io& io) { io(X); io(Y); io(Z); io(Name); io(NewData); }
};

// NSources of these follow the origin points and come before the polar sets.
struct rSourcePoint {
  static constexpr bool kFieldRecord = true;
  double SpeakerInchSize{};
  double RotationRadRelX{}, RotationRadRelY{}, RotationRadRelZ{};  // radians
  double SourceCenterX{}, SourceCenterY{}, SourceCenterZ{};
  int32_t PolarID{};  // index of the polar set
  ShortString<25> SourceName;
  Gap<64> NewData;
  template <class Io>
  void Fields(Io& io) {
    io(SpeakerInchSize); io(RotationRadRelX); io(RotationRadRelY);
    io(RotationRadRelZ); io(SourceCenterX); io(SourceCenterY); io(SourceCenterZ);
    io(PolarID); io(SourceName); io(NewData);
  }
};

// One equaliser band of a polar set, 7 bytes.
struct rPolarBand {
  FileBool Active;
  FileEnum PeqType;  // TPeqType
  LeUInt16 Freq;
  uint8_t Q;
  LeInt16 Gain;
};
static_assert(sizeof(rPolarBand) == 7);

// Cap on NPeqs: Bands always has room for this many, and a larger stored count is refused as
// damage.
inline constexpr int kMaxPolarBands = 4;

// The stored properties of one polar set; the model's TPolarProperties is
// built from them.
struct rPolarProperties {
  static constexpr bool kFieldRecord = true;
  int32_t LowFreqCutoff{}, HiFreqCutoff{};  // Hz
  ShortString<25> Name;
  FileEnum FileType{};  // TMeasureSystemBrand
  int32_t ID{};
  float MaxDbuSPL{};
  uint8_t NPeqs{};  // at most four
  std::array<rPolarBand, kMaxPolarBands> Bands{};
  float SensitivityOneWOneM{};
  float PowerMax{};
  int32_t FFTStartFreq{};  // Hz; a stored 0 reads as 20
  Gap<23> NewData;

  template <class Io>
  void Fields(Io& io);
};

// One measured direction: angles, then magnitude and phase per frequency.
struct rPolarData {
  static constexpr bool kFieldRecord = true;
  float DegAzimuth{}, DegElevation{};
  std::vector<float> MagnitudePerFreq;
  std::vector<float> PhasePerFreq;
  Gap<8> NewData;
  int32_t NFreqPoints{};  // shape from the static block, not stored

  template <class Io>
  void Fields(Io& io) {
    io(DegAzimuth); io(DegElevation);
    io.Array(MagnitudePerFreq, NFreqPoints, "magnitudes of a polar measure");
    io.Array(PhasePerFreq, NFreqPoints, "phases of a polar measure");
    io(NewData);
  }
};

// The measures of one elevation slice.
struct rPolarSlice {
  static constexpr bool kFieldRecord = true;
  std::vector<rPolarData> Measures;
  int32_t NMeasures{}, NFreqPoints{};  // shape, not stored

  template <class Io>
  void Fields(Io& io) {
    io.Each(Measures, NMeasures, "measures of a polar slice", [&](rPolarData& d) { d.NFreqPoints = NFreqPoints; });
  }
};

// Shape flows from the static block: with NPolarSlices 3, NPolarMeasures 72 and NFreqPoints 200, a
// set holds 3 slices of 72 measures, each with 200 magnitudes and 200 phases.
struct rPolar {
  static constexpr bool kFieldRecord = true;
  rPolarProperties PolarProperties;
  double PhaseRef{};
  std::vector<rPolarSlice> PolarData;  // [slice].Measures[measure]
  Gap<64> NewData;
  int32_t NSlices{}, NMeasures{}, NFreqPoints{};  // shape, not stored

  template <class Io>
  void Fields(Io& io) {
    io(PolarProperties);
    io(PhaseRef);
    io.Each(PolarData, NSlices, "slices of a polar set", [&](rPolarSlice& s) {
      s.NMeasures = NMeasures;
      s.NFreqPoints = NFreqPoints;
    });
    io(NewData);
  }
};

// One transfer function of a preset for one source; FileMajorVer chooses how wide the stored name
// is, and NFreqPoints sets the length of both arrays.
struct rTransferFunction {
  static constexpr bool kFieldRecord = true;
  float LinReferenceSpl{}, MaxSpl{}, OffsetSpl{};
  FileBool IsLoaded{};
  ShortString<50> FileName;  // 25 characters in format 3 files
  std::vector<float> MagnitudePerFreq;
  std::vector<float> PhasePerFreq;
  int32_t DelaySamples{};
  Gap<4> NewData;
  int32_t NFreqPoints{}, FileMajorVer{};  // shape, not stored

  template <class Io>
  void Fields(Io& io);
};

// NSources here is read from the preset itself and sets how many transfer functions follow, apart
// from the static block's NSources.
struct rPresetTranferF {
  static constexpr bool kFieldRecord = true;
  ShortString<22> Name;
  ShortString<200> Info;
  int32_t NSources{};
  std::vector<rTransferFunction> EQTransferFunction;
  int32_t TypeIndex{};
  Gap<124> NewData;
  int32_t NFreqPoints{}, FileMajorVer{};  // shape, not stored

  template <class Io>
  void Fields(Io& io) {
    io(Name); io(Info); io(NSources);
    io.Each(EQTransferFunction, NSources, "transfer functions of a preset", [&](rTransferFunction& t) {
      t.NFreqPoints = NFreqPoints;
      t.FileMajorVer = FileMajorVer;
    });
    io(TypeIndex); io(NewData);
  }
};

using ModelName25 = ShortString<25>;

// The whole file in memory. Header is read and written outside Fields by the codec functions;
// Fields covers the static block and everything after it, and the two path tables are filled only
// by the cabinet codec.
struct rCabinetFile {
  static constexpr bool kFieldRecord = true;
  rTESHeaderFile Header{};
  rTESStaticDataFile GlobalStaticData{};
  std::vector<rOriginCenterPoint> OriginCenter;
  std::vector<rSourcePoint> SourcePoint;
  std::vector<rPolar> Polar;
  std::vector<uint8_t> Model3D;  // mesh block (mesh_block.h)
  FileBool HasModelImage{};
  std::vector<uint8_t> ModelImage;
  FileBool HasManufacturerLogo{};
  std::vector<uint8_t> ManufacturerLogo;
  FileBool HasSerieLogo{};
  std::vector<uint8_t> SerieLogo;
  std::vector<double> CabAllowedAnglesBotFlange, CabAllowedAnglesOnFirstFlown,
      CabAllowedAnglesFlown, CabAllowedAnglesOnFirstStack, CabAllowedAnglesStack,
      CabAllowedAnglesOnFirstHCluster, CabAllowedAnglesHCluster;
  std::vector<ModelName25> CabAllowedTopAssemblies, CabAllowedBotAssemblies,
      TopRigFrameName, BotRigFrameName, TopAdapters, BotAdapters;
  std::vector<rPresetTranferF> IntDSP;
  int32_t TotalSizeCabAllowedVariant{};
  std::vector<ModelName25> CabAllowedTopVariant, CabAllowedBotVariant;
  std::vector<uint8_t> MinCabsToUseTopAdapters, MinCabsToUseBotAdapters;
  int32_t TotalSizeCabAllowedIfParentIsLessThan{};
  std::vector<uint8_t> AllowedBotIfParentIsLessThan, AllowedTopIfParentIsLessThan;
  // After a complete read it holds 0, the size that ended the chain.
  int32_t NewDataSize{};  // last size of the extension chain
  std::vector<std::string> PolarSourcePath;  // one per polar set
  std::vector<std::vector<std::string>> TransferFSourcePath;  // [source][preset]

  // The body after the header, up to and with the extension chain.
  template <class Io>
  void Fields(Io& io);

private:
  // Blocks of later format versions: a size and that many bytes, until a
  // size of 0. Readers skip them; our writer stores none.
  template <class Io>
  void ExtensionChain(Io& io) {
    // Example: stored sizes 12 then 0 skip one 12-byte block and stop; the loop also stops at the
    // first failed read or skip.
    if constexpr (Io::kReading) {
      do {
        io(NewDataSize);
        // A negative size is refused with its own message before Skip sees it.
        if (NewDataSize < 0) {
          io.Fail("negative extension block size");
          return;
        }
        io.Skip(NewDataSize);
      } while (NewDataSize != 0 && io.Ok());
    } else {
      // Writing stores only the terminating 0, however many blocks a file that was read had.
      io(int32_t{0});
    }
  }
};

// Reads a cabinet file. The signature is the caller's check
// (IsCabinetModelFile); the version gate runs only for the model tool. The
// measurement source paths follow only in ".tessaro" files that flag them.
FileStatus ReadCabinetFile(const std::filesystem::path& path, rCabinetFile& rec,
                           std::string_view callerName,
                           const ModelGateQuestion& ask = {});

// Parses a file image (the extension of its file name given apart).
FileStatus DecodeCabinetFile(ByteReader& in, rCabinetFile& rec,
                             std::string_view callerName, bool isToolFile,
                             const ModelGateQuestion& ask = {});

// Writes a cabinet file image with an empty extension chain, followed by the
// source paths when the header flags them (as the model tool's own files
// carry them).
FileStatus EncodeCabinetFile(const rCabinetFile& rec, ByteWriter& out);

// ---- field lists -------------------------------------------------------

template <class Io>
void rPolarProperties::Fields(Io& io) {
  // The bands come right after NPeqs, so the count is read and checked before any band.
  io(LowFreqCutoff); io(HiFreqCutoff); io(Name); io(FileType); io(ID);
  io(MaxDbuSPL); io(NPeqs);
  // Returning here leaves the rest of this record unread.
  if (NPeqs > kMaxPolarBands) {
    io.Fail("a polar set with more than four equaliser bands");
    return;
  }
  // Stored band space varies: with 0 bands the 28 bytes of four bands are passed over, while 1 to
  // 4 bands take 7 bytes each with no space kept for the rest, so 2 bands take 14.
  if (NPeqs == 0) io.Skip(7 * kMaxPolarBands);  // the space of four bands
  for (int k = 0; k < NPeqs; ++k) io(Bands[static_cast<size_t>(k)]);
  io(SensitivityOneWOneM); io(PowerMax); io(FFTStartFreq);
  if constexpr (Io::kReading) {
    // Only on reading: a stored 0 becomes 20, so writing back a record that was read stores 20.
    if (FFTStartFreq == 0) FFTStartFreq = 20;
  }
  io(NewData);
}

template <class Io>
void rTransferFunction::Fields(Io& io) {
  io(LinReferenceSpl); io(MaxSpl); io(OffsetSpl); io(IsLoaded);
  // Format 4 and later store a 50-character name, older formats a 25-character one.
  if (FileMajorVer > 3) {
    io(FileName);
  } else {
    ShortString<25> shortName;
    // Writing an old format hands the name's bytes to the 25-character field.
    if constexpr (!Io::kReading) shortName.SetBytes(FileName.Bytes());
    io(shortName);
    if constexpr (Io::kReading) {
      FileName.SetBytes(shortName.Bytes());
      // On reading an old format OffsetSpl is set to 0, whatever value was stored.
      OffsetSpl = 0;
    }
  }
  io.Array(MagnitudePerFreq, NFreqPoints, "magnitudes of a transfer function");
  io.Array(PhasePerFreq, NFreqPoints, "phases of a transfer function");
  io(DelaySamples); io(NewData);
}

template <class Io>
void rCabinetFile::Fields(Io& io) {
  rTESStaticDataFile& s = GlobalStaticData;
  // The version comes from the header, which must already be filled when Fields runs; it chooses
  // the preset name width and the tail layout below.
  const int32_t major = Header.FileMajorVer.Get();
  io(s);
  if constexpr (Io::kReading) {
    // Files before format 4 are read as normalised, whatever byte they stored.
    if (major < 4) s.IsNormalizedPresetReference = 1;
  }
  io.Array(OriginCenter, s.NOriginPoints, "origin points");
  io.Array(SourcePoint, s.NSources, "source points");
  // The callback hands each polar set its shape from the static block before the set is read.
  io.Each(Polar, s.NPolarSets, "polar sets", [&](rPolar& p) {
    p.NSlices = s.NPolarSlices.Get();
    p.NMeasures = s.NPolarMeasures.Get();
    p.NFreqPoints = s.NFreqPoints.Get();
  });
  io.Array(Model3D, s.SizeModel3D, "3D model bytes");
  io(HasModelImage);
  // A picture's bytes are present only when its flag is set, but its size field is always in the
  // static block.
  if (HasModelImage != 0) io.Array(ModelImage, s.SizeModelImage, "model picture bytes");
  io(HasManufacturerLogo);
  if (HasManufacturerLogo != 0) io.Array(ManufacturerLogo, s.SizeManufacturerLogo, "maker logo bytes");
  io(HasSerieLogo);
  if (HasSerieLogo != 0) io.Array(SerieLogo, s.SizeSerieLogo, "series logo bytes");
  io.Array(CabAllowedAnglesBotFlange, s.NAnglesBotFlange, "angles of the bottom flange");
  io.Array(CabAllowedAnglesOnFirstFlown, s.NAnglesOnFirstCabFlown, "angles of the first flown cabinet");
  io.Array(CabAllowedAnglesFlown, s.NAnglesFlown, "flown angles");
  io.Array(CabAllowedAnglesOnFirstStack, s.NAnglesOnFirstCabStack, "angles of the first stacked cabinet");
  io.Array(CabAllowedAnglesStack, s.NAnglesStack, "stacked angles");
  io.Array(CabAllowedAnglesOnFirstHCluster, s.NAnglesOnFirstCabHCluster, "angles of the first cabinet of a horizontal cluster");
  io.Array(CabAllowedAnglesHCluster, s.NAnglesHCluster, "horizontal cluster angles");
  io.Array(CabAllowedTopAssemblies, s.NTopAssemblies, "top assemblies");
  io.Array(CabAllowedBotAssemblies, s.NBotAssemblies, "bottom assemblies");
  io.Array(TopRigFrameName, s.NTopRigFrames, "top rigging frames");
  io.Array(BotRigFrameName, s.NBotRigFrames, "bottom rigging frames");
  // On reading these overwrite the values in the static block, so the adapter arrays here and the
  // adapter uses below are sized by this second copy.
  io(s.NTopAdapters);  // stored again; these copies are the ones that count
  io(s.NBotAdapters);
  io.Array(TopAdapters, s.NTopAdapters, "top adapters");
  io.Array(BotAdapters, s.NBotAdapters, "bottom adapters");
  // Each preset gets the frequency count and the format version, which its transfer functions need
  // for their array lengths and name width.
  io.Each(IntDSP, s.NIntDSP, "presets", [&](rPresetTranferF& p) {
    p.NFreqPoints = s.NFreqPoints.Get();
    p.FileMajorVer = major;
  });
  io(TotalSizeCabAllowedVariant);
  // Only its sign is used: a positive total gates four arrays sized by the assembly and adapter
  // counts.
  if (TotalSizeCabAllowedVariant > 0) {
    io.Array(CabAllowedTopVariant, s.NTopAssemblies, "variants of the top assemblies");
    io.Array(CabAllowedBotVariant, s.NBotAssemblies, "variants of the bottom assemblies");
    io.Array(MinCabsToUseTopAdapters, s.NTopAdapters, "uses of the top adapters");
    io.Array(MinCabsToUseBotAdapters, s.NBotAdapters, "uses of the bottom adapters");
  }
  // The parent-limit block exists only from format 4; for older files the total is zeroed on
  // reading and nothing is written.
  if (major > 3) {
    io(TotalSizeCabAllowedIfParentIsLessThan);
    if (TotalSizeCabAllowedIfParentIsLessThan > 0) {
      io.Array(AllowedTopIfParentIsLessThan, s.NTopAssemblies, "limits of the top assemblies");
      io.Array(AllowedBotIfParentIsLessThan, s.NBotAssemblies, "limits of the bottom assemblies");
    }
  } else if constexpr (Io::kReading) {
    TotalSizeCabAllowedIfParentIsLessThan = 0;
  }
  // The chain closes the body; source paths, when present, come after it.
  ExtensionChain(io);
}

}  // namespace lumira
