#pragma once
// Source element records of project and sound-system files: single
// cabinets, line arrays and clusters with their items, beam-steering
// columns and sub-arrangements. Stored field by field, packed, in the order
// of each field list (not always the order of declaration).

#include <cstdint>
#include <vector>

#include "files/le_types.h"
#include "files/short_string.h"

namespace lumira {

struct rPRJCabinet {
  static constexpr bool kFieldRecord = true;
  ShortString<40> ModelName;  // library model
  ShortString<40> VariantName;
  Point3DArray Position;
  Point3DArray Rotation;
  FileBool Active{}, IsSelected{}, IsLocked{};
  FileEnum PlacementType{};  // TCabPlacement
  int32_t IntPresetid{};     // internal preset of the model
  int32_t ExtDSPid{};        // external DSP process
  int32_t LayerID{};
  int32_t CoverageIndex{};
  ShortString<40> AcousticMaterialName;
  Gap<64> NewData;

  template <class Io>
  void Fields(Io& io) {
    io(ModelName); io(VariantName); io(Position); io(Rotation);
    io(Active); io(IsSelected); io(IsLocked); io(PlacementType);
    io(CoverageIndex);  // stored ahead of the three ids
    io(IntPresetid); io(ExtDSPid); io(LayerID);
    io(AcousticMaterialName); io(NewData);
  }
};

// One element of a line array, cluster or sub-arrangement.
struct rPRJArrayItem {
  static constexpr bool kFieldRecord = true;
  ShortString<30> ClassName;  // class of the element's object
  ShortString<40> ModelName;
  ShortString<40> VariantName;
  Point3DArray Rotation;
  FileBool Active{};
  int32_t IntPresetid{};
  int32_t ExtDSPid{};
  FileEnum CabDirection{};  // TCabDirection
  int32_t CoverageIndex{};
  ShortString<40> AcousticMaterialName;
  Gap<64> NewData;

  template <class Io>
  void Fields(Io& io) { Stored(io, true); }

protected:
  template <class Io>
  void Stored(Io& io, bool withDirection) {
    io(ClassName); io(ModelName); io(VariantName); io(Rotation); io(Active);
    io(IntPresetid); io(ExtDSPid);
    if (withDirection) {
      io(CabDirection);
      io(CoverageIndex);
    }
    io(AcousticMaterialName); io(NewData);
  }
};

// Items of a sub-arrangement store no direction and no coverage index.
struct rPRJSubArrangementItem : rPRJArrayItem {
  template <class Io>
  void Fields(Io& io) { Stored(io, false); }
};

struct rPRJCabArray {
  static constexpr bool kFieldRecord = true;
  ShortString<40> ClusterName;  // name of the array
  Point3DArray Position;
  Point3DArray Rotation;
  double Tilt{};  // degrees
  FileEnum Mounting{};  // TArrayMounting
  FileBool Active{}, IsSelected{}, IsLocked{};
  double CableWeightPerMeter{};
  FileBool IncludeCableInCalculation{};
  int32_t NMotors{};
  FileEnum OriginType{};  // TOriginType
  Point3DArray OriginPoint;
  int32_t NObjects{};
  std::vector<rPRJArrayItem> ItemList;
  int32_t LayerID{};
  Gap<64> NewData;

  template <class Io>
  void Fields(Io& io) {
    io(ClusterName); io(Position); io(Rotation); io(Tilt); io(Mounting);
    io(Active); io(IsSelected); io(IsLocked);
    io(CableWeightPerMeter); io(IncludeCableInCalculation); io(NMotors);
    io(OriginType); io(OriginPoint);
    io(NObjects); io.Array(ItemList, NObjects, "elements of a line array");
    io(LayerID); io(NewData);
  }
};

struct rPRJCluster {
  static constexpr bool kFieldRecord = true;
  ShortString<40> ModelName;
  ShortString<40> VariantName;
  ShortString<40> ClusterName;
  Point3DArray Position;
  Point3DArray Rotation;
  FileEnum ClusterMounting{};      // TArrayMounting
  FileEnum ClusterDistribution{};  // TClusterDistribution
  FileEnum CabOrientation{};       // TCabPlacement
  FileBool Active{}, IsSelected{}, IsLocked{}, IsSubArrangement{};
  FileEnum SubArrangementType{};  // TSubArrangementType
  int32_t NCabinets{};
  std::vector<rPRJArrayItem> CabinetList;
  float AngularHAngle{}, AngularVAngle{}, AngularRadius{};
  float LinearHSpace{}, LinearVSpace{};
  int32_t QuantityH{}, QuantityV{};
  int32_t LayerID{};
  FileBool IsInvDirection{};
  Gap<63> NewData;

  template <class Io>
  void Fields(Io& io) {
    io(ModelName); io(VariantName); io(ClusterName); io(Position); io(Rotation);
    io(ClusterMounting); io(ClusterDistribution); io(CabOrientation);
    io(Active); io(IsSelected); io(IsLocked); io(IsSubArrangement);
    io(SubArrangementType);
    io(NCabinets); io.Array(CabinetList, NCabinets, "cabinets of a cluster");
    io(AngularHAngle); io(AngularVAngle); io(AngularRadius);
    io(LinearHSpace); io(LinearVSpace); io(QuantityH); io(QuantityV);
    io(LayerID); io(IsInvDirection); io(NewData);
  }
};

struct rPRJSingleBeam {
  static constexpr bool kFieldRecord = true;
  ShortString<40> Name;
  float Angle{};  // degrees
  FileBool LobesOptimize{}, Active{};
  // The beam's opening (degrees), kept in the first four bytes of the
  // reserved tail: files without it read 0, the opening of a new beam.
  float CurvatureAngle{};
  Gap<60> NewData;

  template <class Io>
  void Fields(Io& io) {
    io(Name); io(Angle); io(LobesOptimize); io(Active); io(CurvatureAngle); io(NewData);
  }
};

struct rPRJBeamSteering {
  static constexpr bool kFieldRecord = true;
  rPRJCluster Main;
  int32_t NSingleBeams{};
  std::vector<rPRJSingleBeam> SingleBeams;
  Gap<64> NewData;

  template <class Io>
  void Fields(Io& io) {
    io(Main);
    io(NSingleBeams); io.Array(SingleBeams, NSingleBeams, "beams of a column");
    io(NewData);
  }
};

struct rPRJSubArrangement {
  static constexpr bool kFieldRecord = true;
  ShortString<40> Name;
  Point3DArray Position;
  Point3DArray Rotation;
  FileEnum ArrangementType{};  // TSubArrangementType
  FileBool Active{}, IsSelected{}, IsLocked{};
  int32_t NObjects{};
  std::vector<rPRJSubArrangementItem> ItemList;
  int32_t LayerID{};
  Gap<64> NewData;

  template <class Io>
  void Fields(Io& io) {
    io(Name); io(Position); io(Rotation); io(ArrangementType);
    io(Active); io(IsSelected); io(IsLocked);
    io(NObjects); io.Array(ItemList, NObjects, "elements of a sub-arrangement");
    io(LayerID); io(NewData);
  }
};

}  // namespace lumira
