/*
 * Builds, lays out and turns a cluster's grid of cabinets. The quantity setters grow or shrink the
 * Cabinets grid a column or a row at a time, making cabinets through AddCabinet and releasing them
 * through ReleaseCabinet. Every layout setter ends in SetPositionsInsideCluster, which places each
 * cabinet by the distribution and then PropagateRotation writes each cabinet's absolute rotation.
 * Work that touches the lists or placements holds a TCalcPause on the project first, and placement
 * work casts hit points through one THitPointBatch.
 */
#include "model/cluster.h"

#include <algorithm>
#include <cmath>

#include "dsp/phase_wrap.h"
#include "engine/rotation3.h"
#include "engine/source_pressure.h"
#include "model/acoustic_project.h"
#include "model/bounds_union.h"
#include "model/events_hold.h"
#include "model/hit_points.h"
#include "platform/angles.h"

namespace lumira {

namespace {

// Rounded to float because the rotation vector below is built from float components.
float DegToRadSingle(float degrees) { return static_cast<float>(degrees * kDegToRad); }

}  // namespace

TCluster::TCluster(TPhysicalSpace& physicalSpace, TAcousticProject& owner, std::shared_ptr<TCabModel> model,
                   TCabPlacement placement)
    : TZeControl3D(nullptr),
      FPhysicalSpace(physicalSpace),
      FMyAcousticProject(owner),
      FCabOrientation(placement),
      FModel(std::move(model)) {
  // The project's events stay held until the constructor returns, covering the first cabinet that
  // Reset creates.
  TEventsHold off(&FMyAcousticProject);
  Reset();
}

// During destruction only TCluster's FreeClass runs. A second call returns at once through FFreed.
TCluster::~TCluster() { TCluster::FreeClass(); }

void TCluster::Reset() {
  // Existing cabinets are reset before the quantity setters below shrink the grid.
  for (TCabinet* cab : CabinetList) cab->Reset();
  SetActive(true);
  Name = "No Name";
  FClusterMounting = TArrayMounting::zeaMatrix;
  FClusterDistribution = TClusterDistribution::zeaLinear;
  SetRotationAngle({0, 0, 0});
  SetPosition({0, 0, 0});
  SetIsObjectSelected(false);
  FIsSubArrangement = false;
  FAngularHAngle = 10;
  FAngularVAngle = 10;
  FAngularRadius = 1.2f;
  FLinearHSpace = 0;
  FLinearVSpace = 0;
  // Rows beyond the first go through the setter so the grid never holds
  // more cabinets than the quantities say.
  if (FQuantityH > 0 && FQuantityV > 1) SetQuantityV(1);
  // Set directly because with FQuantityH 0 (construction) no cabinets exist. Example: a 3x2 grid
  // first loses row 1 through SetQuantityV(1), then columns 2 and 1 through SetQuantityH(1). A
  // fresh cluster goes from 0 columns to 1 and gets Cabinets[0][0].
  FQuantityV = 1;
  SetQuantityH(1);
  // NeedsCalculate cascades to every cabinet (see SetMapState).
  SetMapState(TCalcState::zeaNeedsCalculate);
}

void TCluster::FreeClass() {
  if (FFreed) return;
  FFreed = true;
  // Set before the loop so ReleaseCabinet neither announces (the project already has) nor nulls
  // grid slots, since Cabinets is cleared afterwards.
  FReleasingAll = true;
  TCalcPause pause(FMyAcousticProject);
  while (!CabinetList.empty()) ReleaseCabinet(CabinetList.back());
  Cabinets.clear();
}

void TCluster::AnnounceReleased(TControl3D* object) const {
  if (!FReleasingAll) FMyAcousticProject.AnnounceFreeing(object);
}

void TCluster::ReleaseCabinet(TCabinet* cabinet) {
  // Announced while the cabinet still exists, so listeners can still read it.
  AnnounceReleased(cabinet);
  // Released all, last first: neither list is searched for each of them.
  if (!CabinetList.empty() && CabinetList.back() == cabinet) {
    CabinetList.pop_back();
  } else {
    std::erase(CabinetList, cabinet);
  }
  if (!FReleasingAll) {
    // Grid slots that pointed at the cabinet become null, so SetPositionsInsideCluster skips them
    // instead of reaching a freed object.
    for (auto& column : Cabinets) std::replace(column.begin(), column.end(), cabinet, static_cast<TCabinet*>(nullptr));
  }
  // FreeClass stops the cabinet's map thread before DeleteObject removes it from the scene, which
  // owns it.
  cabinet->FreeClass();
  DeleteObject(cabinet);
}

TCabinet* TCluster::AddCabinet(const std::shared_ptr<TCabModel>& cabModel, bool activated) {
  TAcousticProject& project = FMyAcousticProject;
  TEventsHold off(&project);
  // Made at the origin, unrotated and unselected, with the model's default placement and preset
  // and the project's bypass process. SetPositionsInsideCluster places it later.
  auto cab = std::make_unique<TCabinet>(FPhysicalSpace, cabModel, &project, TPoint3D{0, 0, 0}, TPoint3D{0, 0, 0},
                                        false, cabModel->DefaultPlacement, project.BypassProcess.get(),
                                        cabModel->DefaultPreset);
  project.AddZoneMaps(*cab);
  cab->ZeroPhaseStart = project.ZeroPhaseStart();
  cab->MyCluster = this;
  cab->SetActive(activated);
  TCabinet* raw = cab.get();
  CabinetList.push_back(raw);
  ++project.UniqueID;
  // Read after the push, so the first cabinet gets 1.
  raw->ArrayCabinetPosID = NCabinets();
  raw->NumberID = project.TotalCabinets();
  // Ownership passes to the scene tree; the returned raw pointer stays valid while the cabinet is
  // a child.
  AddObject(std::move(cab));
  return raw;
}

TCabinet* TCluster::MakeGridCabinet() {
  TCabinet* cab = AddCabinet(FModel, true);
  cab->SetMyLayer(MyLayer());
  // The qualified call sets the cabinet's own selection flag.
  cab->TZeControl3D::SetIsObjectSelected(IsObjectSelected());
  cab->SetPlacementType(FCabOrientation);
  return cab;
}

void TCluster::SetQuantityH(int value) {
  // Ignored when unchanged, negative, or without a model to build from.
  if (value == FQuantityH || !FModel || value < 0) return;
  TCalcPause pause(FMyAcousticProject);
  const int old = FQuantityH;
  if (value > old) {
    // Each new column gets FQuantityV empty slots, which are filled just below.
    Cabinets.resize(static_cast<size_t>(value), std::vector<TCabinet*>(static_cast<size_t>(FQuantityV), nullptr));
    for (int i = old; i < value; ++i) {
      // Reports progress as new columns made out of new columns wanted.
      FMyAcousticProject.Pulse().Beat(i - old, value - old);
      for (int j = 0; j < FQuantityV; ++j) Cabinets[size_t(i)][size_t(j)] = MakeGridCabinet();
    }
    FMyAcousticProject.UpdateRenderOptions();
  } else {
    for (int i = old - 1; i >= value; --i) {
      // Released from the last column and last row backward. A grid built only by SetQuantityH has
      // its last column at the back of CabinetList, so each release pops the back.
      for (int j = FQuantityV - 1; j >= 0; --j) ReleaseCabinet(Cabinets[size_t(i)][size_t(j)]);
    }
    // Resized only after releasing, so no slot is dropped before its cabinet is freed.
    Cabinets.resize(static_cast<size_t>(value));
  }
  FQuantityH = value;
  // The whole grid is re-laid because the centring offsets depend on both quantities.
  SetPositionsInsideCluster();
}

void TCluster::SetQuantityV(int value) {
  if (value == FQuantityV || !FModel || value < 0) return;
  TCalcPause pause(FMyAcousticProject);
  const int old = FQuantityV;
  if (value > old) {
    // Every existing column gets empty slots for the new rows.
    for (auto& column : Cabinets) column.resize(static_cast<size_t>(value), nullptr);
    for (int j = old; j < value; ++j) {
      FMyAcousticProject.Pulse().Beat(j - old, value - old);
      for (int i = 0; i < FQuantityH; ++i) Cabinets[size_t(i)][size_t(j)] = MakeGridCabinet();
    }
    FMyAcousticProject.UpdateRenderOptions();
  } else {
    for (int j = old - 1; j >= value; --j) {
      for (int i = FQuantityH - 1; i >= 0; --i) ReleaseCabinet(Cabinets[size_t(i)][size_t(j)]);
    }
    for (auto& column : Cabinets) column.resize(static_cast<size_t>(value));
  }
  FQuantityV = value;
  SetPositionsInsideCluster();
}

void TCluster::SetPositionsInsideCluster() {
  if (!FModel) return;
  TCalcPause pause(FMyAcousticProject);  // the map threads read the placements
  const THitPointBatch batch(&FMyAcousticProject);
  // a is the cabinet's extent along the vertical step and b along the horizontal one. They swap
  // when the orientation differs from the model's default placement.
  const bool asDefault = FCabOrientation == FModel->DefaultPlacement;
  const float b = static_cast<float>(asDefault ? FModel->Depth : FModel->Height);
  const float a = static_cast<float>(asDefault ? FModel->Height : FModel->Depth);
  // Inverted direction turns each cabinet 180° and flips the sign of the vertical splay.
  const float r = FIsInvDirection ? 180.0f : 0.0f;
  const float s = FIsInvDirection ? -1.0f : 1.0f;
  const float qh = static_cast<float>(FQuantityH);
  const float qv = static_cast<float>(FQuantityV);
  // Centres the linear grid at (qh-1)(space+b)/2. Example: qh=3, b=0.4, space 0.1 gives 0.5, so Z
  // runs -0.5, 0, 0.5.
  const float hOff = (qh * (FLinearHSpace + b) - FLinearHSpace - b) * 0.5f;
  const float vOff = (qv * (FLinearVSpace + a) - FLinearVSpace - a) * 0.5f;
  // Half the total splay. Example: 10° with qh=3 gives 10, so the azimuths run 10, 0 and -10
  // degrees.
  const float hHalf = FAngularHAngle * (qh - 1) * 0.5f;
  const float vHalf = FAngularVAngle * (qv - 1) * 0.5f;
  for (int i = 0; i < FQuantityH; ++i) {
    for (int j = 0; j < FQuantityV; ++j) {
      TCabinet* cab = Cabinets[size_t(i)][size_t(j)];
      // Slots emptied by a release are skipped.
      if (cab == nullptr) continue;
      const float fi = static_cast<float>(i);
      const float fj = static_cast<float>(j);
      const double az = static_cast<double>(hHalf - FAngularHAngle * fi) * kDegToRad;
      const double el = static_cast<double>(FAngularVAngle * fj - vHalf) * kDegToRad;
      const float linY = fj * (FLinearVSpace + a) - vOff;
      const float linZ = fi * (FLinearHSpace + b) - hOff;
      // The yaw is the negated azimuth in degrees, minus the inversion turn.
      const float rotY = FAngularHAngle * fi - hHalf - r;
      const float rotZ = (vHalf - FAngularVAngle * fj) * s;
      TPoint3D pos;
      TPoint3D rot;
      switch (FClusterDistribution) {
        case TClusterDistribution::zeaAngular:
          // Each cabinet sits on a sphere of FAngularRadius at its azimuth and elevation.
          pos = SphericalToCartesian(FAngularRadius, az, el);
          rot = {0, rotY, rotZ};
          break;
        case TClusterDistribution::zeaLinear:
          pos = {0, linY, linZ};
          rot = {0, -r, 0};
          break;
        case TClusterDistribution::zeaAngHLinV:
          // The horizontal axis is angular at zero elevation and the vertical one is linear.
          pos = SphericalToCartesian(FAngularRadius, az, 0) + TPoint3D{0, linY, 0};
          rot = {0, rotY, 0};
          break;
        case TClusterDistribution::zeaAngVLinH:
          pos = SphericalToCartesian(FAngularRadius, 0, el) + TPoint3D{0, 0, linZ};
          rot = {0, -r, rotZ};
          break;
      }
      cab->SetPosition(pos);
      cab->SetRotationAngle(rot);
    }
  }
  // Runs after every relative rotation is set, because the absolute ones are built on them.
  PropagateRotation();
}

// A cabinet's absolute rotation: the cluster's angles carried through the
// cabinet's own X (placement), Z and Y rotations, added to its relative ones.
void TCluster::PropagateRotation() {
  if (ChildrenCount() == 0) return;
  TCalcPause pause(FMyAcousticProject);
  const TPoint3D angles = RotationAngle();
  // The cluster's angles in radians, to be carried into each cabinet's frame.
  const TPoint3D v{DegToRadSingle(angles.X), DegToRadSingle(angles.Y), DegToRadSingle(angles.Z)};
  for (TCabinet* cab : CabinetList) {
    const TPoint3D own = cab->RotationAngle();
    const TRotation3 m = TRotation3::X(static_cast<float>(cab->RotX() * kDegToRad))
                             .Then(TRotation3::Z(static_cast<float>(own.Z * kDegToRad)))
                             .Then(TRotation3::Y(static_cast<float>(-own.Y * kDegToRad)));
    const TPoint3D w = m.Apply(v);
    // The carried cluster angles are added to the cabinet's own relative angles.
    cab->SetAbsoluteRotationRadX(cab->RelativeRotationRadX() + w.X);
    cab->SetAbsoluteRotationRadY(cab->RelativeRotationRadY() + w.Y);
    cab->SetAbsoluteRotationRadZ(cab->RelativeRotationRadZ() + w.Z);
  }
}

float TCluster::GetTotalWeight() const {
  // The model's weight times the cabinet count; 0 without a model.
  return FModel ? static_cast<float>(FModel->Weight * NCabinets()) : 0.0f;
}

double TCluster::GetHeight() const { return LocalBounds().Height(); }

TBoundingBox TCluster::CabinetsGlobalBounds() const {
  return UnionOfBounds(CabinetList, [](const TCabinet* cab) { return cab->GlobalBounds(); });
}

TBoundingBox TCluster::LocalBounds() const { return CentredLike(CabinetsGlobalBounds()); }

template <typename T>
void TCluster::SetAndPlace(T& field, T value) {
  // An unchanged value does not re-lay the grid.
  if (field == value) return;
  field = value;
  SetPositionsInsideCluster();
}

// Non-finite steps or radii would place the cabinets nowhere: refused.
void TCluster::SetAndPlaceFloat(float& field, float value) {
  if (!std::isfinite(value)) return;
  SetAndPlace(field, value);
}

void TCluster::SetClusterDistribution(TClusterDistribution value) { SetAndPlace(FClusterDistribution, value); }
void TCluster::SetClusterMounting(TArrayMounting value) { SetAndPlace(FClusterMounting, value); }
void TCluster::SetOrientation(TCabPlacement value) { SetAndPlace(FCabOrientation, value); }
void TCluster::SetIsInvDirection(bool value) { SetAndPlace(FIsInvDirection, value); }
void TCluster::SetSubArrangementType(TSubArrangementType value) { SetAndPlace(FSubArrangementType, value); }
// Existing cabinets keep their models. The layout takes the new model's dimensions and later grid
// cabinets use it.
void TCluster::SetModel(std::shared_ptr<TCabModel> value) {
  if (value == FModel) return;
  FModel = std::move(value);
  SetPositionsInsideCluster();
}
void TCluster::SetAngularHAngle(float value) { SetAndPlaceFloat(FAngularHAngle, value); }
void TCluster::SetAngularVAngle(float value) { SetAndPlaceFloat(FAngularVAngle, value); }
void TCluster::SetAngularRadius(float value) { SetAndPlaceFloat(FAngularRadius, value); }
void TCluster::SetLinearHSpace(float value) { SetAndPlaceFloat(FLinearHSpace, value); }
void TCluster::SetLinearVSpace(float value) { SetAndPlaceFloat(FLinearVSpace, value); }

void TCluster::SetMapState(TCalcState value) {
  FMapState = value;
  // Only NeedsCalculate cascades to the cabinets; other states stay on the cluster alone.
  if (value != TCalcState::zeaNeedsCalculate) return;
  for (TCabinet* cab : CabinetList) cab->SetMapState(TCalcState::zeaNeedsCalculate);
}

void TCluster::SetIsObjectSelected(bool value) {
  if (value == IsObjectSelected()) return;
  TZeControl3D::SetIsObjectSelected(value);
  // Each cabinet's flag is set directly through the base setter.
  for (TCabinet* cab : CabinetList) cab->TZeControl3D::SetIsObjectSelected(value);
}

void TCluster::SetIsMovingOBJ3D(bool value) {
  if (value == FIsMovingOBJ3D) return;
  FIsMovingOBJ3D = value;
  for (TCabinet* cab : CabinetList) cab->IsMovingOBJ3D = value;
}

// Each of these places every cabinet of the group: their hit points are
// cast in one batch.
void TCluster::MatrixChanged() {
  const THitPointBatch batch(&FMyAcousticProject);
  // The cabinets' absolute rotations are updated before the base class handles the new matrix.
  PropagateRotation();
  TZeControl3D::MatrixChanged();
  // The cabinets moved with the cluster, so every map of the project is cleared.
  FMyAcousticProject.ClearAllMaps();
}

void TCluster::RotationChanged() {
  const THitPointBatch batch(&FMyAcousticProject);
  TZeControl3D::RotationChanged();
  // Each cabinet reacts as though it had been turned itself.
  for (TCabinet* cab : CabinetList) cab->RotationChanged();
}

void TCluster::RotateXChanged() {
  const THitPointBatch batch(&FMyAcousticProject);
  TZeControl3D::RotateXChanged();
  for (TCabinet* cab : CabinetList) cab->RotateXChanged();
}

void TCluster::RotateYChanged() {
  const THitPointBatch batch(&FMyAcousticProject);
  TZeControl3D::RotateYChanged();
  for (TCabinet* cab : CabinetList) cab->RotateYChanged();
}

void TCluster::RotateZChanged() {
  const THitPointBatch batch(&FMyAcousticProject);
  TZeControl3D::RotateZChanged();
  for (TCabinet* cab : CabinetList) cab->RotateZChanged();
}

}  // namespace lumira
