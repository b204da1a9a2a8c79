#pragma once
// Rigging-frame and ornament model files, and the reading steps every model
// file shares (header, version gate, body).

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "files/field_io.h"
#include "files/file_io.h"
#include "files/model_header.h"

namespace lumira {

// Asked when the version gate wants a Yes/No answer; true means "read it
// anyway". Without one the answer is No.
using ModelGateQuestion = std::function<bool(const ModelVersionGate&)>;

// Reads the header, runs the version gate and then the record's field list
// (the body after the header). On refusal only the header is handed over;
// on damage the record is left as it was.
template <class Rec>
FileStatus DecodeModelFile(ByteReader& in, Rec& rec, TModelKind kind,
                           std::string_view callerName,
                           const ModelGateQuestion& ask) {
  Rec read{};
  ReadModelHeader(in, read.Header);
  if (!in.Ok()) return in.Status();
  const ModelVersionGate gate = CheckModelVersion(kind, read.Header, callerName);
  const bool yes = gate.action == ModelVersionGate::Action::AskYesNo && ask && ask(gate);
  if (FileStatus status = ResolveModelVersionGate(gate, yes); !status) {
    rec.Header = read.Header;
    return status;
  }
  ReadRecord(in, read);
  if (!in.Ok()) return in.Status();
  rec = std::move(read);
  return FileStatus::Ok();
}

struct rFrameStaticDataFile {
  FileEnum RiggingType;  // TRiggingType
  Gap<7> gap1;
  LeDouble Weight;
  LeDouble MaxSupportWeight;
  LeDouble GravityCenterX, GravityCenterY, GravityCenterZ;
  LeDouble Width, Height, Depth;
  LeInt32 NPickPoints;
  FileEnum PickPointType;  // TPickPointType
  Gap<3> gap77;
  Point3DArray PickPointOffset;
  Gap<4> gap92;
  LeDouble FrontTopAnchorPointXm, FrontTopAnchorPointYm, FrontTopAnchorPointZm;
  LeDouble FrontBotAnchorPointXm, FrontBotAnchorPointYm, FrontBotAnchorPointZm;
  LeDouble BackTopAnchorPointXm, BackTopAnchorPointYm, BackTopAnchorPointZm;
  LeDouble BackBotAnchorPointXm, BackBotAnchorPointYm, BackBotAnchorPointZm;
  LeInt32 SizeModel3D;
  FileBool IsForTopHatUp;
  FileBool IsForTopHatDown;
  Gap<66> NewData;
};
static_assert(sizeof(rFrameStaticDataFile) == 264);
LUMIRA_FIELD_AT(rFrameStaticDataFile, Weight, 8);
LUMIRA_FIELD_AT(rFrameStaticDataFile, MaxSupportWeight, 16);
LUMIRA_FIELD_AT(rFrameStaticDataFile, GravityCenterX, 24);
LUMIRA_FIELD_AT(rFrameStaticDataFile, Depth, 64);
LUMIRA_FIELD_AT(rFrameStaticDataFile, NPickPoints, 72);
LUMIRA_FIELD_AT(rFrameStaticDataFile, PickPointType, 76);
LUMIRA_FIELD_AT(rFrameStaticDataFile, PickPointOffset, 80);
LUMIRA_FIELD_AT(rFrameStaticDataFile, FrontTopAnchorPointXm, 96);
LUMIRA_FIELD_AT(rFrameStaticDataFile, FrontBotAnchorPointXm, 120);
LUMIRA_FIELD_AT(rFrameStaticDataFile, BackTopAnchorPointXm, 144);
LUMIRA_FIELD_AT(rFrameStaticDataFile, BackBotAnchorPointZm, 184);
LUMIRA_FIELD_AT(rFrameStaticDataFile, SizeModel3D, 192);
LUMIRA_FIELD_AT(rFrameStaticDataFile, IsForTopHatUp, 196);
LUMIRA_FIELD_AT(rFrameStaticDataFile, IsForTopHatDown, 197);
LUMIRA_FIELD_AT(rFrameStaticDataFile, NewData, 198);

// A pick point of a rigging frame, metres.
struct rPickPoint {
  static constexpr bool kFieldRecord = true;
  double X{}, Y{}, Z{};
  template <class Io>
  void Fields(Io& io) { io(X); io(Y); io(Z); }
};

struct rFrameFile {
  static constexpr bool kFieldRecord = true;
  rTESHeaderFile Header{};
  rFrameStaticDataFile GlobalStaticData{};
  std::vector<uint8_t> Model3D;  // mesh block (mesh_block.h)
  std::vector<rPickPoint> PickPoints;
  Gap<64> NewData{};

  // The body after the header.
  template <class Io>
  void Fields(Io& io) {
    io(GlobalStaticData);
    io.Array(Model3D, GlobalStaticData.SizeModel3D, "3D model bytes");
    io.Array(PickPoints, GlobalStaticData.NPickPoints, "pick points");
    io(NewData);
  }
};

struct rOrnamentStaticDataFile {
  FileEnum OrnamentType;  // TOrnamentType
  Gap<7> gap1;
  LeDouble GravityCenterX, GravityCenterY, GravityCenterZ;
  LeSingle Width, Height, Depth, Weight;
  LeDouble FrontTopAnchorPointXm, FrontTopAnchorPointYm, FrontTopAnchorPointZm;
  LeDouble FrontBotAnchorPointXm, FrontBotAnchorPointYm, FrontBotAnchorPointZm;
  LeDouble BackTopAnchorPointXm, BackTopAnchorPointYm, BackTopAnchorPointZm;
  LeDouble BackBotAnchorPointXm, BackBotAnchorPointYm, BackBotAnchorPointZm;
  LeInt32 SizeTextureImage;
  LeInt32 SizeModel3D;
  LeDouble OriginX, OriginY, OriginZ;
  FileBool IsSizeable;
  Gap<127> NewData;
};
static_assert(sizeof(rOrnamentStaticDataFile) == 304);
LUMIRA_FIELD_AT(rOrnamentStaticDataFile, GravityCenterX, 8);
LUMIRA_FIELD_AT(rOrnamentStaticDataFile, Width, 32);
LUMIRA_FIELD_AT(rOrnamentStaticDataFile, Weight, 44);
LUMIRA_FIELD_AT(rOrnamentStaticDataFile, FrontTopAnchorPointXm, 48);
LUMIRA_FIELD_AT(rOrnamentStaticDataFile, BackBotAnchorPointZm, 136);
LUMIRA_FIELD_AT(rOrnamentStaticDataFile, SizeTextureImage, 144);
LUMIRA_FIELD_AT(rOrnamentStaticDataFile, SizeModel3D, 148);
LUMIRA_FIELD_AT(rOrnamentStaticDataFile, OriginX, 152);
LUMIRA_FIELD_AT(rOrnamentStaticDataFile, OriginZ, 168);
LUMIRA_FIELD_AT(rOrnamentStaticDataFile, IsSizeable, 176);
LUMIRA_FIELD_AT(rOrnamentStaticDataFile, NewData, 177);

struct rOrnamentFile {
  static constexpr bool kFieldRecord = true;
  rTESHeaderFile Header{};
  rOrnamentStaticDataFile GlobalStaticData{};
  FileBool HasTexture{};
  std::vector<uint8_t> TextureImage;  // an encoded picture
  std::vector<uint8_t> Model3D;       // mesh block (mesh_block.h)
  Gap<64> NewData{};

  template <class Io>
  void Fields(Io& io) {
    io(GlobalStaticData);
    io(HasTexture);
    if (HasTexture != 0) io.Array(TextureImage, GlobalStaticData.SizeTextureImage, "texture bytes");
    io.Array(Model3D, GlobalStaticData.SizeModel3D, "3D model bytes");
    io(NewData);
  }
};

// The whole file; the signature is the caller's check (IsRiggingModelFile,
// IsOrnamentModelFile). The version gate runs only for the model tool.
FileStatus ReadRiggingFile(const std::filesystem::path& path, rFrameFile& rec,
                           std::string_view callerName,
                           const ModelGateQuestion& ask = {});
FileStatus ReadOrnamentFile(const std::filesystem::path& path, rOrnamentFile& rec,
                            std::string_view callerName,
                            const ModelGateQuestion& ask = {});

// Writers for the model tool and the demo library (the application only
// reads model files).
FileStatus EncodeModelFile(const rFrameFile& rec, ByteWriter& out);
FileStatus EncodeModelFile(const rOrnamentFile& rec, ByteWriter& out);

}  // namespace lumira
