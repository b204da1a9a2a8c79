/*
 * Keeps a loudspeaker cabinet's rotations, its source points and its acoustic map calculation in
 * step. A cabinet holds one carrier node (TDummySource) whose children are TSourceNode objects,
 * each mirroring one TSourcePoint built from the cabinet model. Angle changes arrive as degree
 * values through the RotationChanged/Rotate?Changed handlers, are turned into wrapped radians
 * (relative), combined with the parent's absolute angles, and pushed down through
 * PropagateAbsolute, the carrier and each node into the source points. Model, preset, DSP,
 * placement and position changes mark the maps stale through NeedsReCalculate, which may start the
 * cabinet's map thread through the owning project.
 */
#include "model/cabinet.h"

#include <cmath>
#include <string>

#include "dsp/phase_wrap.h"
#include "engine/engine_constants.h"
#include "engine/map_thread_pool.h"
#include "engine/physical_space.h"
#include "engine/rotation3.h"
#include "model/acoustic_project.h"
#include "model/array_element.h"
#include "model/cluster.h"
#include "model/generic_dsp_process.h"
#include "platform/logger.h"
#include "platform/ui_queue.h"

namespace lumira {

namespace {

// Folds the degree value with WrapAngle180 before converting it to radians, so every stored
// relative angle is in the folded range rather than the raw angle the control holds.
double RelativeFromDegrees(float degrees) { return WrapAngle180(degrees) * kDegToRadSingle; }

// What a cluster's (or column's) turn adds to a cabinet's relative rotation
// rel (radians): the cluster's folded angles carried through the cabinet's
// own X, Z and then inverse Y rotations.
TPoint3D ClusterTurnOnCabinet(const TControl3D& cluster, const double rel[3]) {
  const TPoint3D a = cluster.RotationAngle();
  // The cluster's degree angles are folded and narrowed to float, the type TRotation3 works in.
  const TPoint3D w{static_cast<float>(RelativeFromDegrees(a.X)), static_cast<float>(RelativeFromDegrees(a.Y)),
                   static_cast<float>(RelativeFromDegrees(a.Z))};
  return TRotation3::X(static_cast<float>(rel[0]))
      .Then(TRotation3::Z(static_cast<float>(rel[2])))
      .Then(TRotation3::Y(static_cast<float>(-rel[1])))
      .Apply(w);
}

}  // namespace

// The carrier of a cabinet's sources: turned by the cabinet's own X rotation
// (and placement), so the sources follow it.
class TDummySource final : public TControl3D {
public:
  explicit TDummySource(TCabinet& cabinet) : FCabinet(cabinet) {}
  std::string_view ClassName() const override { return "TDummySource"; }

  // Absolute rotation in radians per axis (0 = X, 1 = Y, 2 = Z); written only through SetAbsRot so
  // that each change reaches the source nodes.
  double AbsRot[3] = {0, 0, 0};
  // The carrier's own angles in radians, taken from RotationAngle by Relative.
  double RelRot[3] = {0, 0, 0};

  // Absolute rotation of one axis through the setter: propagates to the
  // sources when it changes.
  void SetAbsRot(int axis, double value);
  // Sets the chosen axes of AbsRot from RelRot plus the cabinet's absolute rotation; Z is
  // subtracted instead of added for an inverted cabinet.
  void UpdateFromCabinet(bool x, bool y, bool z);

  // Relative must run first: UpdateFromCabinet reads RelRot.
  void RotationChanged() override {
    Relative(true, true, true);
    UpdateFromCabinet(true, true, true);
    TControl3D::RotationChanged();
  }
  void RotateXChanged() override { Axis(0); }
  void RotateYChanged() override { Axis(1); }
  void RotateZChanged() override { Axis(2); }

private:
  // Axis 0 and 1 pick X and Y; any other value is treated as Z when the base handler is called.
  void Axis(int axis) {
    Relative(axis == 0, axis == 1, axis == 2);
    UpdateFromCabinet(axis == 0, axis == 1, axis == 2);
    if (axis == 0) TControl3D::RotateXChanged();
    else if (axis == 1) TControl3D::RotateYChanged();
    else TControl3D::RotateZChanged();
  }
  void Relative(bool x, bool y, bool z) {
    if (z) RelRot[2] = RelativeFromDegrees(RotationAngle().Z);
    if (x) RelRot[0] = RelativeFromDegrees(RotationAngle().X);
    if (y) RelRot[1] = RelativeFromDegrees(RotationAngle().Y);
  }
  TCabinet& FCabinet;
};

// The scene node of one source: it keeps the source's absolute placement
// current as the cabinet moves or turns.
class TSourceNode final : public TControl3D {
public:
  TSourceNode(TSourcePoint& source, TPhysicalSpace& space) : FSource(source), FSpace(space) {}
  std::string_view ClassName() const override { return "TSourcePoint"; }

  // Converts the absolute scene position to pixel units with the sign of Y flipped back, matching
  // the negated Y given in RebuildSourcePoints; with p.X = 2 and PixelToMeters() = 0.5, XpixAbs
  // becomes 4.
  void RecalcAbsolute() override {
    TControl3D::RecalcAbsolute();
    const TPoint3D p = AbsolutePosition();
    const double px = FSpace.PixelToMeters();
    FSource.XpixAbs = p.X / px;
    FSource.YpixAbs = -p.Y / px;
    FSource.ZpixAbs = p.Z / px;
  }
  // Every handler refreshes all three relative angles but rewrites only the changed axis of the
  // source's absolute rotation.
  void RotationChanged() override {
    Relative();
    FromCarrier(true, true, true);
    TControl3D::RotationChanged();
  }
  void RotateXChanged() override {
    Relative();
    FromCarrier(true, false, false);
    TControl3D::RotateXChanged();
  }
  void RotateYChanged() override {
    Relative();
    FromCarrier(false, true, false);
    TControl3D::RotateYChanged();
  }
  void RotateZChanged() override {
    Relative();
    FromCarrier(false, false, true);
    TControl3D::RotateZChanged();
  }

  // The source's absolute rotation after its carrier turned.
  void PropagateFrom(const TDummySource& carrier) {
    const double* p = carrier.AbsRot;
    // The node's relative angles are turned by the negated carrier X angle, then X is added, Y
    // subtracted and Z subtracted from the negated carrier Z. With a carrier of {0, 0.1, 0.2} and
    // FRel {0.3, 0.4, 0.5}, the X turn is by zero, so the result is X 0.3, Y -0.3, Z -0.7.
    const TPoint3D u = TRotation3::X(static_cast<float>(-p[0]))
                           .Apply({static_cast<float>(FRel[0]), static_cast<float>(FRel[1]),
                                   static_cast<float>(FRel[2])});
    FSource.AbsoluteRotationRadX = p[0] + u.X;
    FSource.AbsoluteRotationRadY = p[1] - u.Y;
    FSource.AbsoluteRotationRadZ = -p[2] - u.Z;
  }

private:
  void Relative() {
    FRel[0] = RelativeFromDegrees(RotationAngle().X);
    FRel[1] = RelativeFromDegrees(RotationAngle().Y);
    FRel[2] = RelativeFromDegrees(RotationAngle().Z);
  }
  // With no parent the relative angles are the absolute ones; under a parent that is not a carrier
  // nothing is written. Under a carrier with X = 0 this gives the same values as PropagateFrom.
  void FromCarrier(bool x, bool y, bool z) {
    const auto* carrier = dynamic_cast<const TDummySource*>(Parent());
    if (carrier == nullptr) {
      if (Parent() == nullptr) {
        if (x) FSource.AbsoluteRotationRadX = FRel[0];
        if (y) FSource.AbsoluteRotationRadY = FRel[1];
        if (z) FSource.AbsoluteRotationRadZ = FRel[2];
      }
      return;
    }
    const double* p = carrier->AbsRot;
    // Here the carrier's angles (Z negated) are turned by the carrier's own X angle, and the
    // node's relative angles are added afterwards.
    const TPoint3D v = TRotation3::X(static_cast<float>(p[0]))
                           .Apply({static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(-p[2])});
    if (x) FSource.AbsoluteRotationRadX = v.X + FRel[0];
    if (y) FSource.AbsoluteRotationRadY = v.Y - FRel[1];
    if (z) FSource.AbsoluteRotationRadZ = v.Z - FRel[2];
  }

  TSourcePoint& FSource;
  TPhysicalSpace& FSpace;
  // The node's own angles in radians, cached by Relative and used by both FromCarrier and
  // PropagateFrom.
  double FRel[3] = {0, 0, 0};
};

void TDummySource::SetAbsRot(int axis, double value) {
  // An unchanged value stops here, so the source nodes are walked only on a real change; axis must
  // be 0 to 2.
  if (AbsRot[axis] == value) return;
  AbsRot[axis] = value;
  for (size_t i = 0; i < ChildrenCount(); ++i) {
    // Children that are not source nodes are skipped.
    if (auto* node = dynamic_cast<TSourceNode*>(Child(i))) node->PropagateFrom(*this);
  }
}

void TDummySource::UpdateFromCabinet(bool x, bool y, bool z) {
  if (x) SetAbsRot(0, RelRot[0] + FCabinet.AbsoluteRotationRadX());
  if (y) SetAbsRot(1, RelRot[1] + FCabinet.AbsoluteRotationRadY());
  if (z) {
    const double pz = FCabinet.AbsoluteRotationRadZ();
    // With RelRot[2] = 0.2 and a cabinet Z of 0.5, an inverted cabinet gives -0.3 and any other
    // direction gives 0.7.
    SetAbsRot(2, FCabinet.CabDirection() == TCabDirection::zeaInvertedDir ? RelRot[2] - pz : RelRot[2] + pz);
  }
}

// --- TCabinet ------------------------------------------------------------------

TCabinet::TCabinet(TPhysicalSpace& physicalSpace, std::shared_ptr<TCabModel> cabModel, TAcousticProject* owner,
                   const TPoint3D& position3D, const TPoint3D& rotation3D, bool isSelect, TCabPlacement placement,
                   TGenericDSPProcess* extProcess, int intPresetNumber)
    : FPhysicalSpace(physicalSpace), FMyAcousticProject(owner) {
  // The map thread runs MapThreadRun once per start, at lowest priority, suspends when stopped and
  // uses the shared map pool; its callbacks capture this, so FreeClass terminates it before the
  // cabinet goes.
  FMapThread = std::make_unique<TThreadComponent>("CabinetMapThread");
  FMapThread->SetLoop(false);
  FMapThread->SetPriority(TThreadPriority::tpLowest);
  FMapThread->SetStopMode(TThreadStopMode::smSuspend);
  FMapThread->SetPool(&MapThreadPool());
  FMapThread->SetOnRun([this](TThreadComponent&) { MapThreadRun(); });
  FMapThread->SetOnStopped([this](TThreadComponent&) {
    Logger::Log("Cabinet.ThreadStop   CABINET: " + std::to_string(NumberID));
  });

  // The owner learns of the cabinet's zone maps before any geometry is set.
  if (owner != nullptr) owner->AddZoneMaps(*this);
  // The carrier must exist before RebuildSourcePoints, which parents every source node to it, and
  // it needs FModel set first.
  FDummySource = AddObject(std::make_unique<TDummySource>(*this));
  FModel = std::move(cabModel);
  RebuildSourcePoints();
  // The preset is looked up only after the model is in place; out-of-range numbers fall back as
  // ModelPreset describes.
  FInternalDSPPreset = ModelPreset(intPresetNumber);
  FExternalDSPProcess = extProcess;
  // A received map asks the owning project to run all its maps.
  OnReceiveMap = [this](TCabinet&) {
    if (FMyAcousticProject != nullptr) FMyAcousticProject->ExecuteAllMapsThread();
  };
  SetIsObjectSelected(isSelect);
  // The first origin center of the model, if any, becomes the rotation center.
  if (FModel && FModel->NOriginCenters() > 0) {
    const auto& o = FModel->OriginCenters.front();
    WriteRotationCenter({static_cast<float>(o.X), static_cast<float>(o.Y), static_cast<float>(o.Z)});
  }
  SetPosition(position3D);
  // The cabinet itself takes no X angle; X is kept in FRotX and applied to the carrier, together
  // with the placement offset, by ApplyPlacementToDummy.
  SetRotationAngle({0, rotation3D.Y, rotation3D.Z});
  FRotX = rotation3D.X;
  FPlacementType = placement;
  ApplyPlacementToDummy();
  // FConstructed is set last: until then RecalcAbsolute and NeedsReCalculateMapInZone return
  // early, so building the cabinet starts no calculation.
  FMapState = TCalcState::zeaCalculated;
  FConstructed = true;
}

TCabinet::~TCabinet() { FreeClass(); }

void TCabinet::FreeClass() {
  // FFreed makes the release run once, whether from the destructor or an earlier explicit call.
  if (FFreed) return;
  FFreed = true;
  // Always joined, whatever the render mode: nothing may run on a cabinet
  // that is being released.
  InterruptRequested = true;
  FMapThread->Terminate();
  // Interface calls queued under this cabinet through QueueToInterface are dropped so none runs
  // after release.
  UiQueue().RemoveQueued(this);
  OnReceiveMap = nullptr;
  if (FExternalDSPProcess != nullptr) {
    // The cabinet is unregistered from the external process that lists it.
    std::erase(FExternalDSPProcess->AppliedOn, this);
  }
  MapData.clear();
  SingleBeamList.clear();
}

void TCabinet::Reset() {
  if (FMyAcousticProject == nullptr) return;
  // Events are switched off so the setters below start no calculation, and the earlier setting is
  // restored at the end; without a project nothing is reset.
  const bool events = FMyAcousticProject->EventsEnabled();
  FMyAcousticProject->SetEventsEnabled(false);
  FHornRotationIndex = 0;
  SetPosition({0, 0, 0});
  SetRotationCenter({0, 0, 0});
  SetRotationAngle({0, 0, 0});
  FRelRot[2] = 0;
  FAbsRot[2] = 0;
  FMapState = TCalcState::zeaCalculated;
  FMyAcousticProject->SetEventsEnabled(events);
}

void TCabinet::RebuildSourcePoints() {
  // The calculation pause, when there is a project, is held until the function returns.
  std::optional<TCalcPause> pause;
  if (FMyAcousticProject != nullptr) pause.emplace(*FMyAcousticProject);
  // Nodes go before the source points because each node keeps a reference to its point.
  FDummySource->DeleteChildren();
  SourcePoints.clear();
  // Without a model the cabinet is left with no source points.
  if (!FModel) return;
  DSPSpace = &FModel->DSPSpace();
  for (const auto& tmpl : FModel->SourcePoint) {
    auto sp = std::make_unique<TSourcePoint>(DSPSpace, FPhysicalSpace, FMyAcousticProject, this);
    if (FModel->AllowsBeamSteering) sp->ResetBeamFIRResponse();
    sp->SetXmRel(tmpl->XmRel());
    sp->SetYmRel(tmpl->YmRel());
    sp->SetZmRel(tmpl->ZmRel());
    sp->SetRotationRadRelX(tmpl->RotationRadRelX());
    sp->SetRotationRadRelY(tmpl->RotationRadRelY());
    sp->SetRotationRadRelZ(tmpl->RotationRadRelZ());
    sp->PolarID = tmpl->PolarID;
    sp->SourceName = tmpl->SourceName;
    // The node is added to the carrier before its position and angles are set, so the angle
    // handlers find the carrier as Parent().
    auto node = std::make_unique<TSourceNode>(*sp, FPhysicalSpace);
    TSourceNode* raw = node.get();
    FDummySource->AddObject(std::move(node));
    // Scene Y and Z rotation are the negation of the model's values, and model radians are turned
    // into degrees.
    raw->SetPosition({static_cast<float>(tmpl->XmRel()), static_cast<float>(-tmpl->YmRel()),
                      static_cast<float>(tmpl->ZmRel())});
    raw->SetRotationAngle({static_cast<float>(tmpl->RotationRadRelX() * kRadToDegSingle),
                           static_cast<float>(tmpl->RotationRadRelY() * kRadToDegSingle),
                           static_cast<float>(-tmpl->RotationRadRelZ() * kRadToDegSingle)});
    // Explicit propagation and recalculation make sure the source gets absolute values even when
    // setting the angles changed nothing.
    raw->PropagateFrom(*FDummySource);
    raw->RecalcAbsolute();
    // The point is moved into the list as a unique_ptr, so the address the node refers to stays
    // the same.
    SourcePoints.push_back(std::move(sp));
  }
}

void TCabinet::SetModel(std::shared_ptr<TCabModel> value) {
  if (value == FModel) return;
  FModel = std::move(value);
  RebuildSourcePoints();
  // The preset belongs to the old model; take the new model's default.
  if (FModel && FInternalDSPPreset) FInternalDSPPreset = ModelPreset(0);
  if (IsLineArray()) Reset();
  NeedsReCalculate();
}

void TCabinet::RelinkModel(std::shared_ptr<TCabModel> value) {
  if (!value || value == FModel) return;
  // The old preset number is kept: ModelPreset finds the same number in the new model or falls
  // back.
  const int presetNumber = FInternalDSPPreset ? FInternalDSPPreset->NumberID : 0;
  const bool hadPreset = FInternalDSPPreset != nullptr;
  FModel = std::move(value);
  RebuildSourcePoints();
  FInternalDSPPreset = hadPreset ? ModelPreset(presetNumber) : nullptr;
  NeedsReCalculate();
}

// Preset numbers are 1-based. With 4 presets, number 0 falls to DefaultPreset; if that is 7 it
// falls to 1, giving DSPPresets[0].
std::shared_ptr<TUserPreset> TCabinet::ModelPreset(int number) const {
  if (!FModel || FModel->NDSPPresets() == 0) return nullptr;
  const int n = FModel->NDSPPresets();
  int index = number;
  if (index < 1 || index > n) index = FModel->DefaultPreset;
  if (index < 1 || index > n) index = 1;
  return FModel->DSPPresets[static_cast<size_t>(index - 1)];
}

void TCabinet::SetActive(bool value) {
  if (value == Active()) return;
  FActive = value;
  TAcousticProject* p = FMyAcousticProject;
  if (p == nullptr) return;
  // Zones are summed and maps rerun only when the project has cabinets; microphones are
  // recalculated in either case.
  if (p->TotalCabinets() > 0) {
    p->SetAllZonesNeedSum();
    p->AllMapsState = TCalcState::zeaNeedsCalculate;
    p->ExecuteAllMapsThread();
  }
  p->ReCalculateAllMics();
}

void TCabinet::SetCabDirection(TCabDirection value) {
  if (value == FCabDirection) return;
  FCabDirection = value;
  // RotateZChanged re-derives the Z rotation, whose sign depends on the direction.
  RotateZChanged();
  NeedsReCalculate();
}

void TCabinet::SetHornRotationIndex(int value) {
  // Maps are invalidated only on a change, but the horn rotation is reapplied every time.
  if (value != FHornRotationIndex) {
    NeedsReCalculate();
    if (FMyAcousticProject != nullptr) FMyAcousticProject->ClearAllMaps();
  }
  FHornRotationIndex = value;
  ApplyHornRotation();
}

void TCabinet::ApplyHornRotation() {
  if (!FModel || !FModel->AllowHornRotation) return;
  const int s = FModel->SourceOfHornRotation;
  // The source index must be valid both for this cabinet's points and for the model's list.
  if (s < 0 || s >= static_cast<int>(SourcePoints.size()) || s >= FModel->NSourcePoints()) return;
  double degrees = FModel->SourcePoint[static_cast<size_t>(s)]->RotationRadRelX() * kRadToDegSingle;
  // Index 0 keeps the model's angle and any other index takes 90 degrees off: 30 degrees becomes
  // -60.
  if (FHornRotationIndex != 0) degrees -= 90;
  // The carrier's children are in the same order as SourcePoints, as RebuildSourcePoints adds
  // them.
  auto* node = FDummySource->Child(static_cast<size_t>(s));
  if (node != nullptr) node->SetRotationAngleX(static_cast<float>(degrees));
}

void TCabinet::SetExternalDSPProcess(TGenericDSPProcess* value) {
  if (value == FExternalDSPProcess) return;
  const TGenericDSPProcess* bypass =
      FMyAcousticProject != nullptr ? FMyAcousticProject->BypassProcess.get() : nullptr;
  // The project's bypass process never lists cabinets in AppliedOn, so it is neither erased from
  // nor added to.
  if (FExternalDSPProcess != nullptr && FExternalDSPProcess != bypass) {
    std::erase(FExternalDSPProcess->AppliedOn, this);
  }
  {
    // The pause covers only the pointer swap.
    std::optional<TCalcPause> pause;
    if (FMyAcousticProject != nullptr) pause.emplace(*FMyAcousticProject);
    FExternalDSPProcess = value;
  }
  if (value != nullptr && value != bypass) value->AppliedOn.push_back(this);
  NeedsReCalculate();
  if (FMyAcousticProject != nullptr) FMyAcousticProject->ClearAllMaps();
}

void TCabinet::SetInternalDSPPreset(std::shared_ptr<TUserPreset> value) {
  if (value == FInternalDSPPreset) return;
  {
    std::optional<TCalcPause> pause;
    if (FMyAcousticProject != nullptr) pause.emplace(*FMyAcousticProject);
    // A model with no presets always leaves the internal preset empty.
    FInternalDSPPreset = (FModel && FModel->NDSPPresets() > 0) ? std::move(value) : nullptr;
  }
  NeedsReCalculate();
  if (FMyAcousticProject != nullptr) FMyAcousticProject->ClearAllMaps();
}

void TCabinet::SetPlacementType(TCabPlacement value) {
  // Maps are invalidated only on a change, but the placement is always pushed to the carrier.
  if (value != FPlacementType) {
    NeedsReCalculate();
    if (FMyAcousticProject != nullptr) FMyAcousticProject->ClearAllMaps();
  }
  FPlacementType = value;
  ApplyPlacementToDummy();
}

double TCabinet::DummySourceRotationX() const { return FDummySource->RotationAngle().X; }

void TCabinet::ApplyPlacementToDummy() {
  // With FRotX 10 and a placement different from the model default: zeaHorizontal gives 100 for a
  // clockwise model and -80 otherwise; any other placement gives -80 and 100.
  double x = FRotX;
  if (FModel && FPlacementType != FModel->DefaultPlacement) {
    const bool clockwise = FModel->DirectionOfRotation == TDirRotation::zeaClockwise;
    const double d = FPlacementType == TCabPlacement::zeaHorizontal ? 90 : -90;
    x += clockwise ? d : -d;
  }
  FDummySource->SetRotationAngleX(static_cast<float>(x));
}

void TCabinet::SetRotX(double value) {
  if (value == FRotX) return;
  // The value reaches the carrier only at the next ApplyPlacementToDummy call, from RotateXChanged
  // or SetPlacementType.
  FRotX = value;
  NeedsReCalculate();
}

// Absolute angles are kept in radians and returned in degrees using single-precision pi.
double TCabinet::AbsoluteRotationY() const { return FAbsRot[1] * 180 / kPiSingle; }
double TCabinet::AbsoluteRotationZ() const { return FAbsRot[2] * 180 / kPiSingle; }

void TCabinet::SetAbsoluteRotationRadX(double value) {
  // An unchanged value ends here, which also stops the recursive walk in PropagateAbsolute.
  if (value == FAbsRot[0]) return;
  FAbsRot[0] = value;
  PropagateAbsolute(0);
}
void TCabinet::SetAbsoluteRotationRadY(double value) {
  if (value == FAbsRot[1]) return;
  FAbsRot[1] = value;
  PropagateAbsolute(1);
}
void TCabinet::SetAbsoluteRotationRadZ(double value) {
  if (value == FAbsRot[2]) return;
  FAbsRot[2] = value;
  PropagateAbsolute(2);
}

// Each child gets the new absolute angle by its own rule: a nested cabinet or array element adds
// it to its relative angle, and the carrier recomputes its own; other children are left alone. The
// pause is held for the whole walk.
void TCabinet::PropagateAbsolute(int axis) {
  std::optional<TCalcPause> pause;
  if (FMyAcousticProject != nullptr) pause.emplace(*FMyAcousticProject);
  for (size_t i = 0; i < ChildrenCount(); ++i) {
    TControl3D* child = Child(i);
    if (auto* cab = dynamic_cast<TCabinet*>(child)) {
      if (axis == 0) cab->SetAbsoluteRotationRadX(cab->RelativeRotationRadX() + FAbsRot[0]);
      if (axis == 1) cab->SetAbsoluteRotationRadY(cab->RelativeRotationRadY() + FAbsRot[1]);
      if (axis == 2) cab->SetAbsoluteRotationRadZ(cab->RelativeRotationRadZ() + FAbsRot[2]);
    } else if (auto* dummy = dynamic_cast<TDummySource*>(child)) {
      dummy->UpdateFromCabinet(axis == 0, axis == 1, axis == 2);
    } else if (auto* element = dynamic_cast<TArrayElement*>(child)) {
      element->SetAbsoluteRotationRad(axis, element->RelativeRotationRad(axis) + FAbsRot[axis]);
    }
  }
}

void TCabinet::SetRelativeFromAngles(bool x, bool y, bool z) {
  if (z) FRelRot[2] = RelativeFromDegrees(RotationAngle().Z);
  if (x) FRelRot[0] = RelativeFromDegrees(RotationAngle().X);
  if (y) FRelRot[1] = RelativeFromDegrees(RotationAngle().Y);
}

void TCabinet::ApplyAbsoluteFromParent(bool x, bool y, bool z) {
  const TControl3D* parent = Parent();
  // With no parent the relative angles are the absolute ones.
  if (parent == nullptr) {
    if (z) SetAbsoluteRotationRadZ(FRelRot[2]);
    if (x) SetAbsoluteRotationRadX(FRelRot[0]);
    if (y) SetAbsoluteRotationRadY(FRelRot[1]);
    return;
  }
  if (const auto* element = dynamic_cast<const TArrayElement*>(parent)) {
    // Under a line array's joint (a TZeDummy) an inverted cabinet turns the
    // other way about Z.
    const bool inverted =
        dynamic_cast<const TZeDummy*>(parent) != nullptr && FCabDirection == TCabDirection::zeaInvertedDir;
    const double pz = element->AbsoluteRotationRadZ();
    // With pz 0.5 and a relative Z of 0.2, an inverted cabinet under a TZeDummy gets 0.3 and
    // otherwise 0.7.
    if (z) SetAbsoluteRotationRadZ(inverted ? pz - FRelRot[2] : FRelRot[2] + pz);
    if (x) SetAbsoluteRotationRadX(FRelRot[0] + element->AbsoluteRotationRadX());
    if (y) SetAbsoluteRotationRadY(FRelRot[1] + element->AbsoluteRotationRadY());
    return;
  }
  if (dynamic_cast<const TCluster*>(parent) != nullptr) {
    // The turn depends on all three relative angles, so whichever changed,
    // all three absolute ones follow.
    const TPoint3D w = ClusterTurnOnCabinet(*parent, FRelRot);
    SetAbsoluteRotationRadX(FRelRot[0] + w.X);
    SetAbsoluteRotationRadY(FRelRot[1] + w.Y);
    SetAbsoluteRotationRadZ(FRelRot[2] + w.Z);
    return;
  }
  const auto* cabParent = dynamic_cast<const TCabinet*>(parent);
  if (cabParent == nullptr) return;  // under any other parent they stay
  if (z) SetAbsoluteRotationRadZ(FRelRot[2] + cabParent->AbsoluteRotationRadZ());
  if (x) SetAbsoluteRotationRadX(FRelRot[0] + cabParent->AbsoluteRotationRadX());
  if (y) SetAbsoluteRotationRadY(FRelRot[1] + cabParent->AbsoluteRotationRadY());
}

void TCabinet::RotationChanged() {
  // The relative angles must be read before the absolute ones are built from them.
  SetRelativeFromAngles(true, true, true);
  ApplyAbsoluteFromParent(true, true, true);
  TZeControl3D::RotationChanged();
}

void TCabinet::RotateXChanged() {
  // The carrier's X is rebuilt from FRotX and the placement before the cabinet's own X is handled.
  ApplyPlacementToDummy();
  SetRelativeFromAngles(true, false, false);
  ApplyAbsoluteFromParent(true, false, false);
  TZeControl3D::RotateXChanged();
}

void TCabinet::RotateYChanged() {
  SetRelativeFromAngles(false, true, false);
  ApplyAbsoluteFromParent(false, true, false);
  TZeControl3D::RotateYChanged();
}

void TCabinet::RotateZChanged() {
  SetRelativeFromAngles(false, false, true);
  // Without a parent all three axes are applied again.
  const bool all = Parent() == nullptr;
  // Under a parent Y and Z are reapplied, and X only when there is no parent.
  ApplyAbsoluteFromParent(all, true, true);
  TZeControl3D::RotateZChanged();
}

void TCabinet::MatrixChanged() {
  TZeControl3D::MatrixChanged();
  // Any change to the transform matrix clears the project's maps.
  if (FMyAcousticProject != nullptr) FMyAcousticProject->ClearAllMaps();
}

void TCabinet::RecalcAbsolute() {
  {
    std::optional<TCalcPause> pause;
    if (FMyAcousticProject != nullptr) pause.emplace(*FMyAcousticProject);
    // Only the base recalculation and the pixel conversion run under the pause; with p.X = 3 and
    // PixelToMeters() = 0.5 the X becomes 6, and Y is flipped.
    TZeControl3D::RecalcAbsolute();
    const TPoint3D p = AbsolutePosition();
    const double px = FPhysicalSpace.PixelToMeters();
    FXpixAbs = p.X / px;
    FYpixAbs = -p.Y / px;
    FZpixAbs = p.Z / px;
  }
  // After construction a move invalidates every zone, recalculates the microphones and recomputes
  // the hit point.
  if (!FConstructed || FMyAcousticProject == nullptr) return;
  NeedsReCalculateMapInZone(-1);
  FMyAcousticProject->ReCalculateAllMics();
  CalcHitPoint();
}

void TCabinet::SetMapState(TCalcState value) {
  TAcousticProject* p = FMyAcousticProject;
  // Without a project, or while its events are off, the state is not changed at all.
  if (p == nullptr || !p->EventsEnabled()) return;
  // A repeated state is ignored unless the project forces calculation.
  if (value == MapState() && !p->ForceCalculation) return;
  StoreMapState(value);
  // Only a change to needs-calculate, with no abort pending, starts the map thread and marks all
  // project maps for recalculation.
  if (value != TCalcState::zeaNeedsCalculate || p->AbortCalculation) return;
  ExecuteMapThread(-1);
  p->AllMapsState = TCalcState::zeaNeedsCalculate;
  p->ReCalculateAllMics();
}

void TCabinet::NeedsReCalculate() {
  NeedsReCalculateMapInZone(-1);
  if (FMyAcousticProject != nullptr) FMyAcousticProject->ReCalculateAllMics();
}

void TCabinet::NeedsReCalculateMapInZone(int zoneIndex) {
  // A cabinet already needing calculation returns at once, so repeated requests do nothing; -1
  // stands for every zone.
  if (!FConstructed || MapState() == TCalcState::zeaNeedsCalculate) return;
  // The maps are marked before the run is asked for: a run starting in
  // between would otherwise finish calculated with its maps marked stale.
  MapData.Invalidate(zoneIndex);
  SetMapState(TCalcState::zeaNeedsCalculate);
  TAcousticProject* p = FMyAcousticProject;
  if (p == nullptr) return;
  if (zoneIndex == -1) {
    p->SetAllZonesNeedSum();
  } else if (zoneIndex >= 0 && zoneIndex < p->NMappingZones()) {
    p->MappingZones[static_cast<size_t>(zoneIndex)]->SetMapState(TCalcState::zeaNeedsSum);
  }
}

void TCabinet::ExecuteMapThread(int fromSource) {
  TAcousticProject* p = FMyAcousticProject;
  if (p == nullptr || p->AbortCalculation || p->NMappingZones() == 0) return;
  Logger::Log("Cabinet.ExecuteMapThread   CABINET: " + std::to_string(NumberID));
  const TCalcState state = MapState();
  if (state == TCalcState::zeaCalculated) return;
  // The source index is stored for the run to read; -1 is the value used by every call in this
  // file.
  FFromSourceTr = fromSource;
  // Without continuous render or forced calculation no run starts and the state stays as it is.
  if (p->ContinuousRender() || p->ForceCalculation) {
    // Counted only when a run follows, so requests without a run cannot
    // keep the maps from ever completing; a map not made yet is made by
    // the run, for this request.
    if (state == TCalcState::zeaNeedsCalculate) {
      for (size_t z = 0; z < MapData.size(); ++z) {
        if (TZoneData* map = MapData[z]) map->IncrementCalcCounter();
      }
    }
    // The sum thread must not read this cabinet's maps while they are
    // recomputed.
    p->StopSumThreadAndWait();
    p->StartMapThread(*this);
  }
}

void TCabinet::StopMapThreadAndWait() {
  // The flag is raised only while the thread stops and cleared afterwards, so a later run does not
  // see it.
  InterruptRequested = true;
  FMapThread->StopAndWait();
  InterruptRequested = false;
}

// made reports whether a new map was created; an existing map is returned as is and sets made to
// false. MakeZoneMaps checks the project before calling.
TZoneData& TCabinet::ZoneMap(std::size_t zone, bool& made) {
  made = false;
  if (TZoneData* map = MapData[zone]) return *map;
  return MapData.Offer(zone, FMyAcousticProject->NewZoneMap(zone), made);
}

void TCabinet::MakeZoneMaps() {
  if (FMyAcousticProject == nullptr) return;
  // Creates any missing zone map and keeps the existing ones.
  for (size_t z = 0; z < MapData.size(); ++z) (void)ZoneMap(z);
}

// Calls are queued under this cabinet so FreeClass can drop those still pending.
void TCabinet::QueueToInterface(std::function<void()> call) { UiQueue().Queue(std::move(call), this); }

}  // namespace lumira
