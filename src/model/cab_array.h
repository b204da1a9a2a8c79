#pragma once
// A line array: a chain of cabinets of one family, hung from a rigging
// frame (flown) or standing on one (stacked), with optional spacers. The
// array is the root of the chain in the scene: array -> joint -> element 1
// -> joint -> element 2 ... Each joint is a TZeDummy child of the element
// before it; the scene tree owns the elements and joints (and so the
// array's cabinets).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/calc_state.h"
#include "model/array_element.h"
#include "model/cab_array_mechanics.h"
#include "model/cabinet.h"
#include "model/cabinet_group.h"
#include "model/model_enums.h"
#include "platform/interface_links.h"
#include "scene/ze_control3d.h"

namespace lumira {

class TAcousticProject;
class TPhysicalSpace;

enum class TArrayMounting : uint8_t {
  zeaFlown = 0,
  zeaStacked = 1,
  zeaHorizCluster = 2,
  zeaVertCluster = 3,
  zeaMatrix = 4,
};

enum class TOriginType : uint8_t { zeaFlyTwoPoints = 0, zeaFlyOnePoint = 1 };

class TCabArray final : public TZeControl3D, public TCabinetGroup {
public:
  TCabArray(TPhysicalSpace& physicalSpace, TAcousticProject* owner);
  ~TCabArray() override;
  std::string_view ClassName() const override { return "TCabArray"; }

  void Reset() override;
  // Stops every cabinet's worker (last first); the scene tree then releases
  // the chain with the array. Safe to call twice; the destructor calls it.
  void FreeClass() override;
  // The elements of the chain (cabinets, frames, joints).
  std::vector<TControl3D*> FreedWithGroup() const override { return {ArrayList.begin() + 1, ArrayList.end()}; }

  // --- Building the chain (append in chain order) --------------------------
  TCabinet* AddCabinet(const std::shared_ptr<TCabModel>& cabModel, bool activated);
  TRiggingFrame* AddFrame(const std::shared_ptr<TRigFrameModel>& frameModel);
  TZeDummy* AddDummy();
  // A new joint under the last element (the array for an empty chain).
  TZeDummy* AddDummyDirection();
  // Places every element so that neighbours meet at their hinges; a head
  // frame already hung from a pick point stays hung from it.
  void SetPositionsInsideArray();
  // Moves the head frame so that the chosen pick point sits at the array's
  // origin; True when it moved.
  bool SetArrayOrigin();

  // --- Figures ---------------------------------------------------------------
  float GetTotalWeight();
  double GetHeight() const;
  // Union of the elements' scene boxes (an empty chain gives an empty box).
  TBoundingBox GlobalBounds() const;
  // A box of the same size centred on the origin.
  TBoundingBox LocalBounds() const override;
  // Weights, centre of gravity, pick-up loads and warnings, into
  // MechanicalData. The array must have at least one element.
  void RecalcMechanics();

  int NCabinets() const { return static_cast<int>(CabinetList.size()); }
  int NObjects() const { return static_cast<int>(ArrayList.size()) - 1; }
  // Chain entry i (0 is the array itself).
  TControl3D* Item(int index) const { return ArrayList.at(static_cast<size_t>(index)); }

  // --- Properties ---------------------------------------------------------------
  double Tilt() const { return FTilt; }
  void SetTilt(double value);
  TArrayMounting MountingType() const { return FArrayMounting; }
  void SetMountingType(TArrayMounting value);
  TCabPlacement Orientation() const { return FOrientation; }
  void SetOrientation(TCabPlacement value);
  TOriginType OriginType() const { return FOriginType; }
  void SetOriginType(TOriginType value);
  TCalcState MapState() const { return FMapState; }
  void SetMapState(TCalcState value);
  bool IsActive() const { return Active; }
  void SetActive(bool value) { Active = value; }
  bool IsObjectSelected() const { return FIsSelected; }
  void SetIsObjectSelected(bool value);
  bool IsMovingArrayOBJ3D() const { return FIsMovingArrayOBJ3D; }
  void SetIsMovingArrayOBJ3D(bool value);
  double Xp() const { return FXp; }
  double Yp() const { return FYp; }
  double Zp() const { return FZp; }

  TAcousticProject* MyAcousticProject() const { return FMyAcousticProject; }
  TPhysicalSpace& PhysicalSpace() const { return FPhysicalSpace; }

  // Both place every cabinet of the chain: their hit points are cast in
  // one batch.
  void MatrixChanged() override;
  void RecalcAbsolute() override;

  // The array at index 0, then the elements in chain order (not owned).
  std::vector<TControl3D*> ArrayList;
  int NumberID = 0;
  IEditorFrame* GraphicalInterface = nullptr;
  TControl3D* GraphicalObject = nullptr;
  TMechanicalData MechanicalData;
  std::string Name = "No Name";
  bool AllowBothOrientations = false;
  TPoint3D OriginPoint;

private:
  // The joint is made a child of the last element and the element a child
  // of the joint; returns the element.
  template <typename T>
  T* AppendElement(std::unique_ptr<T> element);
  void SetInitialSplay(TCabinet& cabinet, const TControl3D* follows);
  TArrayElement* HeadFrameOrDummy() const;
  // The head frame placed so that OriginPoint sits at the array's origin.
  void HangHeadFromOrigin(TControl3D& head) const;

  TPhysicalSpace& FPhysicalSpace;
  TAcousticProject* FMyAcousticProject;
  double FXp = 0, FYp = 0, FZp = 0;
  double FTilt = 0;
  TCalcState FMapState = TCalcState::zeaNeedsCalculate;
  TArrayMounting FArrayMounting = TArrayMounting::zeaFlown;
  bool FIsSelected = false;
  TCabPlacement FOrientation = TCabPlacement::zeaVertical;
  bool FIsMovingArrayOBJ3D = false;
  TOriginType FOriginType = TOriginType::zeaFlyOnePoint;
  // The head frame hangs from OriginPoint: SetArrayOrigin has placed it
  // there, and placing the chain again keeps it there.
  bool FHungFromOrigin = false;
  bool FFreed = false;
};

}  // namespace lumira
