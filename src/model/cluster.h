#pragma once
// A cluster: a grid of QuantityH x QuantityV cabinets of one model, spread
// on a sphere (angular), on a flat grid (linear) or mixed, turned together
// with the cluster. The cabinets are the cluster's children in the scene
// (the scene tree owns them); CabinetList and Cabinets only point at them.
//
// Interface thread only. Changes of the cabinet lists pause the project's
// calculation workers first.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calc_state.h"
#include "model/cab_array.h"
#include "model/cab_model.h"
#include "model/cabinet.h"
#include "model/cabinet_group.h"
#include "platform/interface_links.h"
#include "scene/ze_control3d.h"

namespace lumira {

class TAcousticProject;
class TPhysicalSpace;

enum class TClusterDistribution : uint8_t {
  zeaAngular = 0,
  zeaLinear = 1,
  zeaAngHLinV = 2,
  zeaAngVLinH = 3,
};

// The display names of the distributions, in the enumeration's order.
inline constexpr std::array<std::string_view, 4> ClusterDistributionNames = {"Angular", "Linear", "AngH LinV",
                                                                             "AngV LinH"};
inline std::string_view ClusterDistributionName(TClusterDistribution distribution) {
  return ClusterDistributionNames[static_cast<std::size_t>(distribution) % ClusterDistributionNames.size()];
}

enum class TSubArrangementType : uint8_t {
  zeaBroadside = 0,
  zeaEndFire = 1,
  zeaCardioidSidebySide = 2,
  zeaCardioidStack = 3,
  zeaGradientHyperCardioid = 4,
};

class TCluster : public TZeControl3D, public TCabinetGroup {
public:
  TCluster(TPhysicalSpace& physicalSpace, TAcousticProject& owner, std::shared_ptr<TCabModel> model,
           TCabPlacement placement);
  ~TCluster() override;
  TCluster(const TCluster&) = delete;
  TCluster& operator=(const TCluster&) = delete;
  std::string_view ClassName() const override { return "TCluster"; }

  void Reset() override;
  // Releases every cabinet (last first). The destructor calls it; safe to
  // call twice.
  void FreeClass() override;

  // A cabinet of the model, child of the cluster and appended to
  // CabinetList; the quantity setters enter it into the grid.
  TCabinet* AddCabinet(const std::shared_ptr<TCabModel>& cabModel, bool activated);
  void SetPositionsInsideCluster();

  int NCabinets() const { return static_cast<int>(CabinetList.size()); }
  float GetTotalWeight() const;
  double GetHeight() const;
  // Union of the cabinets' boxes in the scene (empty box without cabinets).
  TBoundingBox CabinetsGlobalBounds() const;
  // A box centred on the origin, half the size of the cabinets' box.
  TBoundingBox LocalBounds() const override;

  // --- Properties -----------------------------------------------------------
  int QuantityH() const { return FQuantityH; }
  virtual void SetQuantityH(int value);
  int QuantityV() const { return FQuantityV; }
  virtual void SetQuantityV(int value);
  TClusterDistribution ClusterDistribution() const { return FClusterDistribution; }
  void SetClusterDistribution(TClusterDistribution value);
  TArrayMounting ClusterMounting() const { return FClusterMounting; }
  void SetClusterMounting(TArrayMounting value);
  TCabPlacement Orientation() const { return FCabOrientation; }
  void SetOrientation(TCabPlacement value);
  bool IsInvDirection() const { return FIsInvDirection; }
  void SetIsInvDirection(bool value);
  TSubArrangementType SubArrangementType() const { return FSubArrangementType; }
  void SetSubArrangementType(TSubArrangementType value);
  const std::shared_ptr<TCabModel>& Model() const { return FModel; }
  void SetModel(std::shared_ptr<TCabModel> value);
  float AngularHAngle() const { return FAngularHAngle; }
  void SetAngularHAngle(float value);
  float AngularVAngle() const { return FAngularVAngle; }
  void SetAngularVAngle(float value);
  float AngularRadius() const { return FAngularRadius; }
  void SetAngularRadius(float value);
  float LinearHSpace() const { return FLinearHSpace; }
  void SetLinearHSpace(float value);
  float LinearVSpace() const { return FLinearVSpace; }
  void SetLinearVSpace(float value);
  bool IsSubArrangement() const { return FIsSubArrangement; }
  void SetIsSubArrangement(bool value) { FIsSubArrangement = value; }
  bool Active() const { return TCabinetGroup::Active; }
  void SetActive(bool value) { TCabinetGroup::Active = value; }
  TCalcState MapState() const { return FMapState; }
  void SetMapState(TCalcState value);
  // The cluster's selection flag and every cabinet's.
  void SetIsObjectSelected(bool value);
  bool IsMovingOBJ3D() const { return FIsMovingOBJ3D; }
  void SetIsMovingOBJ3D(bool value);

  // --- Scene notifications ---------------------------------------------------
  void MatrixChanged() override;
  void RotationChanged() override;
  void RotateXChanged() override;
  void RotateYChanged() override;
  void RotateZChanged() override;

  TPhysicalSpace& PhysicalSpace() const { return FPhysicalSpace; }
  TAcousticProject& MyAcousticProject() const { return FMyAcousticProject; }

  // The grid: Cabinets[i][j], column i < QuantityH, row j < QuantityV.
  std::vector<std::vector<TCabinet*>> Cabinets;
  int NumberID = 0;
  IEditorFrame* GraphicalInterface = nullptr;
  TControl3D* GraphicalObject = nullptr;
  std::string Name = "No Name";

protected:
  // Takes a cabinet out of CabinetList and destroys it (its thread joined).
  virtual void ReleaseCabinet(TCabinet* cabinet);
  // Announces an object the group frees on its own (a smaller grid, a
  // beam left without cabinets). The release of the whole group does not:
  // the project announced everything in it first.
  void AnnounceReleased(TControl3D* object) const;
  bool FReleasingAll = false;

private:
  void ResizeGrid(int nh, int nv);
  TCabinet* MakeGridCabinet();
  void PropagateRotation();
  template <typename T>
  void SetAndPlace(T& field, T value);
  void SetAndPlaceFloat(float& field, float value);

  TPhysicalSpace& FPhysicalSpace;
  TAcousticProject& FMyAcousticProject;
  TCalcState FMapState = TCalcState::zeaNeedsCalculate;
  TArrayMounting FClusterMounting = TArrayMounting::zeaMatrix;
  TClusterDistribution FClusterDistribution = TClusterDistribution::zeaLinear;
  TCabPlacement FCabOrientation;
  bool FIsInvDirection = false;
  std::shared_ptr<TCabModel> FModel;
  bool FIsMovingOBJ3D = false;
  bool FIsSubArrangement = false;
  TSubArrangementType FSubArrangementType = TSubArrangementType::zeaBroadside;
  float FAngularHAngle = 10;
  float FAngularVAngle = 10;
  float FAngularRadius = 1.2f;
  float FLinearHSpace = 0;
  float FLinearVSpace = 0;
  int FQuantityH = 0;
  int FQuantityV = 1;
  bool FFreed = false;
};

}  // namespace lumira
