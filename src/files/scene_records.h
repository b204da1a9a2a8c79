#pragma once
// Venue and scene element records of the document files: zones, ornaments,
// layers, lights, microphones and stored response overlays. Each is stored
// field by field, packed, in the order of its field list; fields outside the
// list are not stored. Booleans and enumerations keep their raw byte.

#include <array>
#include <cstdint>
#include <vector>

#include "files/le_types.h"
#include "files/short_string.h"

namespace lumira {

// Zone corner types take four bytes (ordinal of the platform's corner type).
using FileCornerType = uint32_t;

struct rPRJMappingZone {
  static constexpr bool kFieldRecord = true;
  ShortString<40> ZoneName;
  Point3DArray Position;
  Point3DArray Rotation;
  Point3DArray RotCenter;  // not stored
  double Width{}, Depth{}, Height{};
  FileBool Active{}, IsSelected{}, IsLocked{};
  FileEnum ZoneType{};      // TSurfaceType
  FileEnum MappingSides{};  // TMappingSides
  FileBool CornerTopLeft{};
  double TLXRadius{}, TLYRadius{};
  FileCornerType TLCornerType{};
  FileBool CornerTopRight{};
  double TRXRadius{}, TRYRadius{};
  FileCornerType TRCornerType{};
  FileBool CornerBotLeft{};
  double BLXRadius{}, BLYRadius{};
  FileCornerType BLCornerType{};
  FileBool CornerBotRight{};
  double BRXRadius{}, BRYRadius{};
  FileCornerType BRCornerType{};
  double ListenLevel{};  // listening height above the surface
  double TrapezWidth1{}, TrapezWidth2{}, TrapezHeight{};
  FileEnum ImageTextureType{};  // TTextureType
  double ImgTextureOpacity{}, ImgTextureRot{};
  uint32_t ImgTextureColor{};  // ARGB
  FileBool ImageTextureHasTransparecy{};
  uint32_t ImgTransparentColor{};
  int32_t ImgTranspTolerance{};
  ShortString<40> ImageTextureLibName;
  ShortString<40> ImageFileName;
  int32_t LayerID{};
  ShortString<40> AcousticMaterialName;
  int32_t NPolygonPoints{};
  std::vector<Point3DArray> PolygonPoints;
  FileBool IsTextureSideFront{}, IsTextureSideShaft{}, IsTextureSideBack{};
  float RefBeginPointX{}, RefBeginPointY{}, RefEndPointX{}, RefEndPointY{};
  float RefLength{};
  Gap<233> NewData;

  template <class Io>
  void Fields(Io& io) { Stored(io, true); }

protected:
  // One list for both layouts: files of application versions up to 1.3.5
  // store no lock flag and end after ImageFileName (321 bytes).
  template <class Io>
  void Stored(Io& io, bool current) {
    io(ZoneName); io(Position); io(Rotation);
    io(Width); io(Depth); io(Height);
    io(Active); io(IsSelected);
    if (current) io(IsLocked);
    io(ZoneType); io(MappingSides);
    io(CornerTopLeft); io(TLXRadius); io(TLYRadius); io(TLCornerType);
    io(CornerTopRight); io(TRXRadius); io(TRYRadius); io(TRCornerType);
    io(CornerBotLeft); io(BLXRadius); io(BLYRadius); io(BLCornerType);
    io(CornerBotRight); io(BRXRadius); io(BRYRadius); io(BRCornerType);
    io(ListenLevel); io(TrapezWidth1); io(TrapezWidth2); io(TrapezHeight);
    io(ImageTextureType); io(ImgTextureOpacity); io(ImgTextureRot);
    io(ImgTextureColor); io(ImageTextureHasTransparecy);
    io(ImgTransparentColor); io(ImgTranspTolerance);
    io(ImageTextureLibName); io(ImageFileName);
    if (!current) return;
    io(LayerID);
    io(AcousticMaterialName);
    io(NPolygonPoints); io.Array(PolygonPoints, NPolygonPoints, "outline points of a zone");
    io(IsTextureSideFront); io(IsTextureSideShaft); io(IsTextureSideBack);
    io(RefBeginPointX); io(RefBeginPointY); io(RefEndPointX); io(RefEndPointY);
    io(RefLength);
    io(NewData);
  }
};

// A zone in the old venue layout: read into the current record, whose
// fields the old layout lacks keep the values of a fresh record.
struct rPRJMappingZoneV1 : rPRJMappingZone {
  template <class Io>
  void Fields(Io& io) { Stored(io, false); }
};

struct rPRJOrnament {
  static constexpr bool kFieldRecord = true;
  ShortString<40> Name;
  ShortString<40> ModelName;  // library ornament model
  Point3DArray Position;
  Point3DArray Rotation;
  float Width{}, Height{}, Depth{};
  FileEnum OrnamentType{};  // TOrnamentType
  FileBool Visible{}, IsSelected{}, IsLocked{};
  int32_t LayerID{};
  ShortString<40> AcousticMaterialName;
  Gap<64> NewData;

  template <class Io>
  void Fields(Io& io) {
    io(Name); io(ModelName); io(Position); io(Rotation);
    io(Width); io(Height); io(Depth);
    io(OrnamentType); io(Visible); io(IsSelected); io(IsLocked);
    io(LayerID); io(AcousticMaterialName); io(NewData);
  }
};

struct rPRJLayer {
  static constexpr bool kFieldRecord = true;
  ShortString<22> Name;
  int32_t NumID{};  // the number objects' LayerID refers to
  uint32_t Color{};
  FileBool IsLocked{}, Visible{}, Active{};
  Gap<32> NewData;

  template <class Io>
  void Fields(Io& io) {
    io(Name); io(NumID); io(Color);
    io(IsLocked); io(Visible); io(Active); io(NewData);
  }
};

struct rPRJLight {
  static constexpr bool kFieldRecord = true;
  ShortString<20> Name;
  FileEnum LightType{};  // 0 directional, 1 point, 2 spot
  uint32_t Color{};
  double SpotCutOff{}, SpotExponent{};
  FileBool Active{};
  Point3DArray Position;
  Point3DArray Rotation;
  Gap<32> NewData;

  template <class Io>
  void Fields(Io& io) {
    io(Name); io(LightType); io(Color); io(SpotCutOff); io(SpotExponent);
    io(Active); io(Position); io(Rotation); io(NewData);
  }
};

struct rPRJMeasure {
  static constexpr bool kFieldRecord = true;
  int32_t IDnumber{};
  ShortString<40> Name;
  FileBool Visible{};
  Point3DArray Position;
  uint32_t Color{};
  float MicDelay_ms{};
  Gap<64> NewData;

  template <class Io>
  void Fields(Io& io) {
    io(IDnumber); io(Name); io(Visible); io(Position); io(Color);
    io(MicDelay_ms); io(NewData);
  }
};

inline constexpr size_t kOverlayPoints = 1001;

struct rPRJOverlay {
  static constexpr bool kFieldRecord = true;
  int32_t IDnumber{};
  ShortString<40> Name;
  FileBool Visible{}, IsSelected{};
  uint32_t Color{};
  int32_t NPointsSaved{};  // valid points; the blocks always hold 1001
  std::array<LeDouble, kOverlayPoints> MagData{};
  std::array<LeDouble, kOverlayPoints> PhaseData{};
  Gap<64> NewData;

  template <class Io>
  void Fields(Io& io) {
    io(IDnumber); io(Name); io(Visible); io(IsSelected); io(Color);
    io(NPointsSaved); io(MagData); io(PhaseData); io(NewData);
  }
};

}  // namespace lumira
