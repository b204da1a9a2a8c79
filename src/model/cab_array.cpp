/*
 * Builds and edits a chain of cabinets, rigging frames and dummies hung from one array object, and
 * works out the chain's weight, height, bounds, tilt, mounting splay and hang point. ArrayList
 * holds the array itself at entry 0 and then each element in the order it was added. Each new
 * element hangs under a joint dummy that is made a child of the previous entry, so the scene tree
 * alternates joints and elements while ArrayList lists only the elements. CabinetList holds just
 * the cabinets; the setters walk it to pass selection, map state and moving state down. Edits hold
 * the project's events, and adding a cabinet also pauses the project's calculation workers.
 */
#include "model/cab_array.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "dsp/nearest_index.h"
#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "model/bounds_union.h"
#include "model/events_hold.h"
#include "model/hit_points.h"
#include "platform/angles.h"
#include "platform/scene3d/placement_hold.h"

namespace lumira {

namespace {

// The first entry of a list, or nothing for an empty one.
std::optional<double> First(const std::vector<double>& list) {
  if (list.empty()) return std::nullopt;
  return list.front();
}

// The entry nearest to 0 (the first of least distance).
std::optional<double> NearestToZero(const std::vector<double>& list) {
  // A negative index gives nothing, so callers can tell an absent angle from a real 0.
  const int i = NearestIndex(list, 0.0);
  if (i < 0) return std::nullopt;
  return list[static_cast<size_t>(i)];
}

std::optional<double> Negated(std::optional<double> v) {
  if (v) return -*v;
  return v;
}

}  // namespace

TCabArray::TCabArray(TPhysicalSpace& physicalSpace, TAcousticProject* owner)
    : FPhysicalSpace(physicalSpace), FMyAcousticProject(owner) {
  TEventsHold hold(FMyAcousticProject);
  // Entry 0 is the array itself, so every element loop below starts at 1.
  ArrayList.push_back(this);
  // Set directly rather than through the setter, which would return early when the value is
  // unchanged.
  FIsMovingArrayOBJ3D = false;
  Reset();
}

TCabArray::~TCabArray() { FreeClass(); }

void TCabArray::FreeClass() {
  // The destructor calls this again, so the flag keeps the cabinets from being freed twice.
  if (FFreed) return;
  FFreed = true;
  // Cabinets are freed in the reverse of the order they were added.
  for (auto it = CabinetList.rbegin(); it != CabinetList.rend(); ++it) (*it)->FreeClass();
}

void TCabArray::Reset() {
  for (TCabinet* cab : CabinetList) cab->Reset();
  Active = true;
  Name = "No Name";
  FArrayMounting = TArrayMounting::zeaFlown;
  FTilt = 0;
  SetRotationAngleZ(0);
  SetPosition({0, 0, 0});
  AllowBothOrientations = false;
  SetIsObjectSelected(false);
  SetMapState(TCalcState::zeaNeedsCalculate);
  SetOriginType(TOriginType::zeaFlyOnePoint);
  MechanicalData.NMotors = 1;
  MechanicalData.IncludeCableInCalculation = false;
  MechanicalData.CableWeightPerMeter = 1.0;
}

// --- Building the chain ------------------------------------------------------------

TZeDummy* TCabArray::AddDummyDirection() {
  // The joint becomes a child of the last element (the array itself while the chain is empty), so
  // each element added hangs from the one before it.
  auto joint = std::make_unique<TZeDummy>(FPhysicalSpace, FMyAcousticProject);
  joint->MyCabArray = this;
  // The joint is never put in ArrayList, so it takes the count of objects as it stands before the
  // element is appended.
  joint->ArrayElementID = NObjects();
  return ArrayList.back()->AddObject(std::move(joint));
}

template <typename T>
T* TCabArray::AppendElement(std::unique_ptr<T> element) {
  TZeDummy* joint = AddDummyDirection();
  T* raw = element.get();
  ArrayList.push_back(raw);
  if (FMyAcousticProject != nullptr) ++FMyAcousticProject->UniqueID;
  joint->AddObject(std::move(element));
  return raw;
}

TCabinet* TCabArray::AddCabinet(const std::shared_ptr<TCabModel>& cabModel, bool activated) {
  TEventsHold hold(FMyAcousticProject);
  // Workers read CabinetList once the array is in the project.
  std::optional<TCalcPause> pause;
  // The workers stay paused until the function returns and the optional is destroyed; an array
  // outside a project has no workers to pause.
  if (FMyAcousticProject != nullptr) pause.emplace(*FMyAcousticProject);
  TGenericDSPProcess* bypass = FMyAcousticProject != nullptr ? FMyAcousticProject->BypassProcess.get() : nullptr;
  const TCabPlacement placement = cabModel ? cabModel->DefaultPlacement : TCabPlacement::zeaVertical;
  const int preset = cabModel ? cabModel->DefaultPreset : 1;
  auto cab = std::make_unique<TCabinet>(FPhysicalSpace, cabModel, FMyAcousticProject, TPoint3D{}, TPoint3D{}, false,
                                        placement, bypass, preset);
  if (FMyAcousticProject != nullptr) FMyAcousticProject->FollowRenderOptions(*cab);
  cab->MyCabArray = this;
  cab->SetActive(activated);
  // Read before the append, so it is the element the new cabinet follows: a frame or dummy there
  // selects the model's first-cabinet angle lists.
  const TControl3D* follows = ArrayList.back();
  // Pushed before AppendElement so that NCabinets() already counts the new cabinet when its
  // position ID is set.
  CabinetList.push_back(cab.get());
  TCabinet* raw = AppendElement(std::move(cab));
  raw->ArrayElementPosID = NObjects();
  raw->ArrayCabinetPosID = NCabinets();
  // The new cabinet's number is the project's cabinet total at this point.
  if (FMyAcousticProject != nullptr) raw->NumberID = FMyAcousticProject->TotalCabinets();
  SetInitialSplay(*raw, follows);
  return raw;
}

TRiggingFrame* TCabArray::AddFrame(const std::shared_ptr<TRigFrameModel>& frameModel) {
  TEventsHold hold(FMyAcousticProject);
  auto frame = std::make_unique<TRiggingFrame>(FPhysicalSpace, frameModel, FMyAcousticProject);
  frame->MyCabArray = this;
  TRiggingFrame* raw = AppendElement(std::move(frame));
  raw->ArrayElementID = NObjects();
  return raw;
}

TZeDummy* TCabArray::AddDummy() {
  TEventsHold hold(FMyAcousticProject);
  auto dummy = std::make_unique<TZeDummy>(FPhysicalSpace, FMyAcousticProject);
  dummy->MyCabArray = this;
  TZeDummy* raw = AppendElement(std::move(dummy));
  raw->ArrayElementID = NObjects();
  return raw;
}

void TCabArray::SetInitialSplay(TCabinet& cabinet, const TControl3D* follows) {
  const auto& m = cabinet.Model();
  if (!m) return;
  const bool afterFrame =
      dynamic_cast<const TRiggingFrame*>(follows) != nullptr || dynamic_cast<const TZeDummy*>(follows) != nullptr;
  std::optional<double> angle;
  switch (FArrayMounting) {
    case TArrayMounting::zeaFlown:
      angle = First(afterFrame ? m->AllowedAnglesFirstCabFlown : m->AllowedAnglesFlown);
      break;
    case TArrayMounting::zeaStacked:
      // Stacked arrays take the allowed angle nearest 0, negated. For example, from the list {-2,
      // 1, 5} the entry 1 is chosen and set as -1.
      angle = Negated(NearestToZero(afterFrame ? m->AllowedAnglesFirstCabStack : m->AllowedAnglesStack));
      break;
    case TArrayMounting::zeaHorizCluster:
      angle = Negated(First(afterFrame ? m->AllowedAnglesFirstCabHCluster : m->AllowedAnglesHCluster));
      break;
    case TArrayMounting::zeaVertCluster:
    // These mountings get no initial splay.
    case TArrayMounting::zeaMatrix:
      break;
  }
  // A model without an allowed angle for the mounting leaves the splay at 0.
  if (angle) cabinet.SetRotationAngleZ(static_cast<float>(*angle));
}

// --- Figures ---------------------------------------------------------------------------

float TCabArray::GetTotalWeight() {
  MechanicalData.TotalWeight = 0;
  // Entry 0 is skipped, and dummies and elements without a model add no weight.
  for (size_t i = 1; i < ArrayList.size(); ++i) {
    if (const auto* cab = dynamic_cast<const TCabinet*>(ArrayList[i])) {
      if (cab->Model()) MechanicalData.TotalWeight += cab->Model()->Weight;
    } else if (const auto* frame = dynamic_cast<const TRiggingFrame*>(ArrayList[i])) {
      if (frame->Model()) MechanicalData.TotalWeight += frame->Model()->Weight;
    }
  }
  return static_cast<float>(MechanicalData.TotalWeight);
}

double TCabArray::GetHeight() const {
  // The array's own height is the starting point, and each cabinet's and frame's model height is
  // added to it.
  double h = Height();  // the array's own 3D height
  for (size_t i = 1; i < ArrayList.size(); ++i) {
    if (const auto* cab = dynamic_cast<const TCabinet*>(ArrayList[i])) {
      if (cab->Model()) h += cab->Model()->Height;
    } else if (const auto* frame = dynamic_cast<const TRiggingFrame*>(ArrayList[i])) {
      if (frame->Model()) h += frame->Model()->Height;
    }
  }
  return h;
}

TBoundingBox TCabArray::GlobalBounds() const {
  // Entry 0 is the array itself.
  const auto elements = std::span(ArrayList).subspan(std::min<size_t>(1, ArrayList.size()));
  return UnionOfBounds(elements, [](const TControl3D* element) { return element->GlobalBounds(); });
}

TBoundingBox TCabArray::LocalBounds() const { return CentredLike(GlobalBounds()); }

// --- Properties ------------------------------------------------------------------------

void TCabArray::SetTilt(double value) {
  if (value == FTilt) return;
  // The tilt is clamped to ±180: for example, 179.5 becomes 180 and -200 becomes -180. The
  // comparison above is made against the unclamped value.
  FTilt = value > 179 ? 180 : (value < -179 ? -180 : value);
  if (NObjects() < 1) return;
  const TPlacementHold hold(*this);
  TControl3D* head = ArrayList[1];
  // When the project forces calculation, the head is set to 0 before the tilt is applied.
  if (FMyAcousticProject != nullptr && FMyAcousticProject->ForceCalculation) head->SetRotationAngleZ(0);
  // The tilt is applied only to the head element, negated. The cabinets below are then told that
  // their Z rotation changed.
  head->SetRotationAngleZ(static_cast<float>(-FTilt));
  for (TCabinet* cab : CabinetList) cab->RotateZChanged();
}

void TCabArray::SetMountingType(TArrayMounting value) {
  if (value == FArrayMounting) return;
  FArrayMounting = value;
  const TPlacementHold hold(*this);
  if (NObjects() >= 1 && (value == TArrayMounting::zeaFlown || value == TArrayMounting::zeaStacked)) {
    // Flown splays are positive and stacked splays negative. For example, a stacked head cabinet
    // with a relative angle of -5° and a tilt of 10 gets -(5 + 10) = -15.
    const double sign = value == TArrayMounting::zeaFlown ? 1 : -1;
    for (int i = 1; i <= NObjects(); ++i) {
      TControl3D* e = ArrayList[static_cast<size_t>(i)];
      const auto* cab = dynamic_cast<const TCabinet*>(e);
      // Only cabinets keep their splay magnitude. Frames and dummies go to 0, except that the head
      // also takes the tilt magnitude.
      double z = cab != nullptr ? std::fabs(cab->RelativeRotationRadZ() * kRadToDeg) : 0;
      if (i == 1) z += std::fabs(FTilt);
      e->SetRotationAngleZ(static_cast<float>(sign * z));
    }
  }
  // Positions are recomputed for every mounting change, including the mountings that leave
  // rotations untouched.
  SetPositionsInsideArray();
}

void TCabArray::SetOrientation(TCabPlacement value) {
  if (value == FOrientation) return;
  FOrientation = value;
  if (NObjects() < 1) return;
  TControl3D* head = ArrayList[1];
  if (dynamic_cast<TCabinet*>(head) != nullptr || dynamic_cast<TArrayElement*>(head) != nullptr) {
    // Only a head that is a cabinet or an array element is turned. It gets 0° about X when
    // vertical and 90° otherwise.
    head->SetRotationAngleX(value == TCabPlacement::zeaVertical ? 0.0f : 90.0f);
  }
}

void TCabArray::SetOriginType(TOriginType value) {
  if (value == FOriginType) return;
  FOriginType = value;
  SetArrayOrigin();
}

void TCabArray::SetMapState(TCalcState value) {
  FMapState = value;
  // Only a request to recalculate is passed down to the cabinets.
  if (value != TCalcState::zeaNeedsCalculate) return;
  for (TCabinet* cab : CabinetList) cab->SetMapState(TCalcState::zeaNeedsCalculate);
}

void TCabArray::SetIsObjectSelected(bool value) {
  if (value == FIsSelected) return;
  FIsSelected = value;
  // The base-class setter is called by its qualified name, so any override on the cabinet is not
  // run.
  for (TCabinet* cab : CabinetList) cab->TZeControl3D::SetIsObjectSelected(value);
}

void TCabArray::SetIsMovingArrayOBJ3D(bool value) {
  if (value == FIsMovingArrayOBJ3D) return;
  FIsMovingArrayOBJ3D = value;
  for (TCabinet* cab : CabinetList) cab->IsMovingOBJ3D = value;
}

void TCabArray::MatrixChanged() {
  const THitPointBatch batch(FMyAcousticProject);
  if (ChildrenCount() > 0) {
    const float ry = static_cast<float>(RotationAngle().Y * kDegToRad);
    // The Y rotation is passed down the chain from entry 1 onwards, in radians.
    PropagateRotation(*this, 1, ry);
  }
  const TPoint3D p = AbsolutePosition();
  const double px = FPhysicalSpace.PixelToMeters();
  FXp = p.X / px;
  // Pixel coordinates are metres divided by the pixel scale. Y is first offset by the venue's
  // vertical height.
  FYp = (FPhysicalSpace.VenueHeightVer() + p.Y) / px;
  FZp = p.Z / px;
  TZeControl3D::MatrixChanged();
  // Moving the array clears every map of the project, not just this array's.
  if (FMyAcousticProject != nullptr) FMyAcousticProject->ClearAllMaps();
}

void TCabArray::RecalcAbsolute() {
  const THitPointBatch batch(FMyAcousticProject);
  TZeControl3D::RecalcAbsolute();
}

// --- Origin ------------------------------------------------------------------------------

bool TCabArray::SetArrayOrigin() {
  // An origin exists only for a chain whose head is a rigging frame with pick points.
  if (!MechanicalData.RigFrameExists || NObjects() < 1) return false;
  auto* head = dynamic_cast<TRiggingFrame*>(ArrayList[1]);
  if (head == nullptr || !head->Model() || head->Model()->PickPoints.empty()) return false;
  const auto& picks = head->Model()->PickPoints;
  size_t index = 0;
  if (FOriginType == TOriginType::zeaFlyOnePoint) {
    const int fly = MechanicalData.FlyingPoint;
    if (fly < 1 || fly > static_cast<int>(picks.size())) return false;
    // FlyingPoint is 1-based. Every other origin type uses the first pick point.
    index = static_cast<size_t>(fly - 1);
  }
  const TPoint3D q{picks[index].X, picks[index].Y, picks[index].Z};
  // If the array already hangs from the same point to within 1e-4 in each axis, it reports no
  // change and the head is not moved again.
  if (FHungFromOrigin && std::fabs(OriginPoint.X - q.X) <= 1e-4 && std::fabs(OriginPoint.Y - q.Y) <= 1e-4 &&
      std::fabs(OriginPoint.Z - q.Z) <= 1e-4) {
    return false;
  }
  OriginPoint = q;
  FHungFromOrigin = true;
  HangHeadFromOrigin(*head);
  return true;
}

void TCabArray::HangHeadFromOrigin(TControl3D& head) const {
  const TPoint3D q = OriginPoint;
  // The rotation centre is the pick point with Y negated, and the head is shifted by the opposite
  // X and Y so that the pick point sits at the array's origin.
  head.SetRotationCenter({q.X, -q.Y, q.Z});
  head.SetPosition({-q.X, q.Y, 0});
}

}  // namespace lumira
