#pragma once
// The external DSP block (TDspCabinet) stored in project and sound-system
// files: a header, then the input side and the output side, each stage a
// flag byte followed, when set, by one entry per channel.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/dsp_records.h"
#include "files/field_io.h"
#include "files/le_types.h"
#include "files/short_string.h"

namespace lumira {

// The stored part of the block header (the in-memory record of the original
// layout carries 56 more reserved bytes that never reach a file).
struct rDSPHeaderFile {
  ShortString<23> HardType;  // DSP hardware type; empty in our own blocks
  LeInt32 FileMajorVer;
  LeInt32 FileMinorVer;
  ShortString<22> BrandName;
  ShortString<22> ModelName;
  ShortString<22> ProjectName;
  ShortString<22> Engineer;
  ShortString<200> Comments;
  uint8_t MajorVersion;
  uint8_t MinorVersion;
  uint8_t ReleaseVersion;
  uint8_t BuildVersion;
  Gap<3> gap329;
  LeInt32 NUses;  // input channels: length of every input-side array
  LeInt32 NPresets;
  LeInt32 NOutputs;  // output channels: length of every output-side array
  LeInt32 DefaultPreset;
  LeInt32 SampleRate;
  uint8_t PresetMajorVer;
  uint8_t PresetMinorVer;
  uint8_t PresetReleaseVern;
  uint8_t PresetBuildVer;
  Gap<8> NewData;
};
static_assert(sizeof(rDSPHeaderFile) == 364);
LUMIRA_FIELD_AT(rDSPHeaderFile, HardType, 0);
LUMIRA_FIELD_AT(rDSPHeaderFile, FileMajorVer, 24);
LUMIRA_FIELD_AT(rDSPHeaderFile, FileMinorVer, 28);
LUMIRA_FIELD_AT(rDSPHeaderFile, BrandName, 32);
LUMIRA_FIELD_AT(rDSPHeaderFile, ModelName, 55);
LUMIRA_FIELD_AT(rDSPHeaderFile, ProjectName, 78);
LUMIRA_FIELD_AT(rDSPHeaderFile, Engineer, 101);
LUMIRA_FIELD_AT(rDSPHeaderFile, Comments, 124);
LUMIRA_FIELD_AT(rDSPHeaderFile, MajorVersion, 325);
LUMIRA_FIELD_AT(rDSPHeaderFile, MinorVersion, 326);
LUMIRA_FIELD_AT(rDSPHeaderFile, ReleaseVersion, 327);
LUMIRA_FIELD_AT(rDSPHeaderFile, BuildVersion, 328);
LUMIRA_FIELD_AT(rDSPHeaderFile, NUses, 332);
LUMIRA_FIELD_AT(rDSPHeaderFile, NPresets, 336);
LUMIRA_FIELD_AT(rDSPHeaderFile, NOutputs, 340);
LUMIRA_FIELD_AT(rDSPHeaderFile, DefaultPreset, 344);
LUMIRA_FIELD_AT(rDSPHeaderFile, SampleRate, 348);
LUMIRA_FIELD_AT(rDSPHeaderFile, PresetMajorVer, 352);
LUMIRA_FIELD_AT(rDSPHeaderFile, PresetMinorVer, 353);
LUMIRA_FIELD_AT(rDSPHeaderFile, PresetReleaseVern, 354);
LUMIRA_FIELD_AT(rDSPHeaderFile, PresetBuildVer, 355);
LUMIRA_FIELD_AT(rDSPHeaderFile, NewData, 356);

// A text stored cut or space-padded to Width characters.
template <size_t Width>
struct PaddedText {
  static constexpr bool kFieldRecord = true;
  std::string Text;
  template <class Io>
  void Fields(Io& io) { io.Padded(Text, Width); }
};
using ChannelName = PaddedText<kChannelNameLength>;  // 7 bytes
using ChannelInfo = PaddedText<200>;                 // 201 bytes

struct TDspCabinet {
  static constexpr bool kFieldRecord = true;

  rDSPHeaderFile Header{};
  FileBool isEmpty{};
  FileBool HasUsesName{};
  std::vector<ChannelName> UsesName;
  FileBool HasUsesInfo{};
  std::vector<ChannelInfo> UsesInfo;
  FileBool HasUsesGain{};
  std::vector<rGain> UsesGain;
  FileBool HasUsesDelay{};
  std::vector<int32_t> UsesDelay;
  FileBool HasUsesXover{};
  std::vector<rXoverPair> UsesXover;
  FileBool HasUsesGeq{};
  std::vector<rGeq> UsesGeq;
  FileBool HasUsesPeq{};
  std::vector<rPeqs> UsesPeq;
  FileBool HasUsesAirComp{};
  std::vector<rAirComp> UsesAirComp;
  FileBool HasUsesFir{};
  std::vector<rFir> UsesFir;
  FileBool HasOutputName{};
  std::vector<ChannelName> OutputName;
  FileBool HasOutputGain{};
  std::vector<rGain> OutputGain;
  FileBool HasOutputDelay{};
  std::vector<int32_t> OutputDelay;
  FileBool HasOutputGeq{};
  std::vector<rGeq> OutputGeq;
  FileBool HasOutputPeq{};
  std::vector<rPeqs> OutputPeq;
  FileBool HasOutputXover{};
  std::vector<rXoverPair> OutputXover;
  FileBool HasOutputAirComp{};
  std::vector<rAirComp> OutputAirComp;
  FileBool HasOutputFir{};
  std::vector<rFir> OutputFir;
  FileBool HasOutputDynRMS{};
  std::vector<rMDynRMS> OutputDynRMS;
  FileBool HasOutputDynPeak{};
  std::vector<rMDynPeak> OutputDynPeak;
  FileBool HasOutputType{};
  std::vector<rWayType> OutputType;
  FileBool HasOutputSpeakerParams{};
  std::vector<rSPKParams> OutputSpeakerParams;
  FileBool HasOutputMeasureSystem{};
  std::vector<rMeasureSystem> OutputMeasureSystems;
  int32_t ReferenceChannel{};
  FileBool OpenClosePswAct{};
  std::array<uint8_t, 6> OpenClosePsw{};  // kept as stored
  int32_t EndUserAllowInputDspControl{};
  int32_t EndUserAllowOutputDspControl{};
  Gap<128> NewData{};

  template <class Io>
  void Fields(Io& io) {
    io(Header);
    io(isEmpty);
    InputSide(io);
    OutputSide(io);
    io(ReferenceChannel);
    io(OpenClosePswAct);
    io(OpenClosePsw);
    io(EndUserAllowInputDspControl);
    io(EndUserAllowOutputDspControl);
    io(NewData);
  }

private:
  // The stages of one side: each a flag byte, then one entry per channel
  // (`channels` counts them) when it is set.
  template <class Io>
  static auto SideStages(Io& io, const LeInt32& channels, std::string_view channelsName) {
    return [&io, &channels, channelsName](FileBool& flag, auto& entries) {
      io(flag);
      if (flag != 0 && io.Ok()) io.Array(entries, channels, channelsName);
    };
  }

  template <class Io>
  void InputSide(Io& io) {
    const auto stage = SideStages(io, Header.NUses, "input channels of a DSP process");
    stage(HasUsesName, UsesName);
    stage(HasUsesInfo, UsesInfo);
    stage(HasUsesGain, UsesGain);
    stage(HasUsesDelay, UsesDelay);
    stage(HasUsesXover, UsesXover);
    if constexpr (Io::kReading) RepairInputCrossovers();
    stage(HasUsesGeq, UsesGeq);
    stage(HasUsesPeq, UsesPeq);
    stage(HasUsesAirComp, UsesAirComp);
    stage(HasUsesFir, UsesFir);
  }

  template <class Io>
  void OutputSide(Io& io) {
    const auto stage = SideStages(io, Header.NOutputs, "output channels of a DSP process");
    stage(HasOutputName, OutputName);
    stage(HasOutputGain, OutputGain);
    stage(HasOutputDelay, OutputDelay);
    stage(HasOutputGeq, OutputGeq);
    stage(HasOutputPeq, OutputPeq);
    stage(HasOutputXover, OutputXover);
    stage(HasOutputAirComp, OutputAirComp);
    stage(HasOutputFir, OutputFir);
    stage(HasOutputDynRMS, OutputDynRMS);
    stage(HasOutputDynPeak, OutputDynPeak);
    stage(HasOutputType, OutputType);
    stage(HasOutputSpeakerParams, OutputSpeakerParams);
    stage(HasOutputMeasureSystem, OutputMeasureSystems);
  }

  // Input crossovers of an unknown filter type are read as Linkwitz-Riley
  // (output crossovers are taken as stored).
  void RepairInputCrossovers();
};

// Writes the block at the running position; returns the bytes written.
int64_t WriteDspCabinet(ByteWriter& out, const TDspCabinet& block);

struct DspBlockRead {
  int64_t bytes = 0;
  // False when the block's hardware type is not the expected one: the block
  // was parsed to its end (so the enclosing file stays in step) but only its
  // header was handed to the caller.
  bool hardTypeMatches = true;
};

// Reads a block at the running position into the caller's block. Damage is
// left in the reader's status.
DspBlockRead ReadDspCabinet(ByteReader& in, TDspCabinet& block,
                            std::string_view expectedHardType);

// The 364 stored header bytes alone.
inline int64_t WriteDspHeader(ByteWriter& o, const rDSPHeaderFile& h) { return WriteRecord(o, h); }
inline int64_t ReadDspHeader(ByteReader& i, rDSPHeaderFile& h) { return ReadRecord(i, h); }

// An info text: 200 characters, space-padded or cut; read back right-trimmed.
int64_t WriteInfoString(ByteWriter& out, std::string_view text);
int64_t ReadInfoString(ByteReader& in, std::string& text);

// Hardware types compare trimmed of leading and trailing spaces and control
// characters, in the stored encoding.
bool HardTypeMatches(const rDSPHeaderFile& header, std::string_view expected);

}  // namespace lumira
