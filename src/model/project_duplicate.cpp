// The project's duplicate operations: copies of sources and ornaments at an
// offset or mirrored, built through the add operations.

#include <memory>

#include "engine/physical_space.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/events_hold.h"
#include "model/ornament.h"
#include "model/project_operation.h"

namespace lumira {

namespace {

// Mirror copies are the only ones that negate a cluster's horizontal angle.
bool IsMirror(TDuplicationType type) {
  return type == TDuplicationType::zeaDupXsym || type == TDuplicationType::zeaDupYsym;
}

// Sources move against the scene's Y (the user's height axis points up).
TPoint3D OffsetSource(const TPoint3D& p, const TPoint3D& o) { return {p.X + o.X, p.Y - o.Y, p.Z + o.Z}; }

// Keeps AllowRendering off while a group copy is being built.
class TRenderingHeld {
 public:
  // Release only sets AllowRendering to true; it does not restore an earlier value. The destructor
  // calls it again, so rendering comes back on even when the build throws.
  explicit TRenderingHeld(TAcousticProject& project) : FProject(project) { project.AllowRendering = false; }
  ~TRenderingHeld() { Release(); }
  TRenderingHeld(const TRenderingHeld&) = delete;
  TRenderingHeld& operator=(const TRenderingHeld&) = delete;
  void Release() { FProject.AllowRendering = true; }

 private:
  TAcousticProject& FProject;
};

// The position is set axis by axis, and the rotation centre before the angle.
void CopyPlacement(const TControl3D& from, TControl3D& to) {
  to.SetPositionX(from.Position().X);
  to.SetPositionY(from.Position().Y);
  to.SetPositionZ(from.Position().Z);
  to.SetRotationCenter(from.RotationCenter());
  to.SetRotationAngle(from.RotationAngle());
}

// Only the external process link and the internal preset are copied.
void CopyProcessing(const TCabinet& from, TCabinet& to) {
  to.SetExternalDSPProcess(from.ExternalDSPProcess());
  to.SetInternalDSPPreset(from.InternalDSPPreset());
}

// The copy's element for one chain entry of the source array.
TControl3D* DuplicateElement(const TControl3D& from, TCabArray& copy) {
  // Frames, dummies and cabinets are tried in that order. Anything else gives null, and
  // DuplicateArray skips it.
  if (const auto* frame = dynamic_cast<const TRiggingFrame*>(&from)) return copy.AddFrame(frame->Model());
  if (dynamic_cast<const TZeDummy*>(&from) != nullptr) return copy.AddDummy();
  if (const auto* cab = dynamic_cast<const TCabinet*>(&from)) {
    TCabinet* c = copy.AddCabinet(cab->Model(), false);
    c->SetCabDirection(cab->CabDirection());
    return c;
  }
  return nullptr;
}

// The settings a cluster copy takes as they are (the quantities last: they
// build and place the cabinets).
void CopyClusterSettings(const TCluster& from, TCluster& to, float sign) {
  {
    // The hold covers only these fields. It ends before the selection and quantities are set.
    TEventsHold fields(&to.MyAcousticProject());
    to.Name = from.Name;
    to.SetClusterMounting(from.ClusterMounting());
    to.SetClusterDistribution(from.ClusterDistribution());
    to.SetOrientation(from.Orientation());
    to.SetIsInvDirection(from.IsInvDirection());
    to.SetActive(from.Active());
    to.SetIsLocked(from.IsLocked());
    to.SetIsSubArrangement(from.IsSubArrangement());
    to.SetSubArrangementType(from.SubArrangementType());
    // With sign -1, a horizontal angle of 30 becomes -30.
    to.SetAngularHAngle(from.AngularHAngle() * sign);
    to.SetAngularVAngle(from.AngularVAngle());
    to.SetAngularRadius(from.AngularRadius());
    to.SetLinearHSpace(from.LinearHSpace());
    to.SetLinearVSpace(from.LinearVSpace());
  }
  to.SetIsObjectSelected(from.IsObjectSelected());
  to.SetQuantityH(from.QuantityH());
  to.SetQuantityV(from.QuantityV());
}

// Places a cluster or column copy and gives its cabinets the source
// cabinets' horn rotation and processing, index by index.
void PlaceClusterCopy(const TCluster& from, TCluster& to, const TPoint3D& posOffset, const TPoint3D& rotOffset,
                      TDuplicationType dupType) {
  to.SetPosition(OffsetSource(from.Position(), posOffset));
  // Only as many cabinets as both groups have are matched, so a copy with fewer cabinets is never
  // read past its end.
  const size_t n = std::min(from.CabinetList.size(), to.CabinetList.size());
  for (size_t k = 0; k < n; ++k) {
    to.CabinetList[k]->SetHornRotationIndex(from.CabinetList[k]->HornRotationIndex());
    CopyProcessing(*from.CabinetList[k], *to.CabinetList[k]);
  }
  const TPoint3D r = from.RotationAngle();
  // For example, with r.Y = 20: X symmetry with rotOffset.Y = 0 gives -20, Y symmetry gives 160,
  // and an offset of 15 gives 35. Each case subtracts rotOffset.Z from Z, and X is kept.
  switch (dupType) {
    case TDuplicationType::zeaDupXsym:
      to.SetRotationAngle({r.X, rotOffset.Y - r.Y, r.Z - rotOffset.Z});
      break;
    case TDuplicationType::zeaDupYsym:
      to.SetRotationAngle({r.X, 180 - r.Y, r.Z - rotOffset.Z});
      break;
    case TDuplicationType::zeaDupOffset:
    case TDuplicationType::zeaPaste:
      to.SetRotationAngle({r.X, r.Y + rotOffset.Y, r.Z - rotOffset.Z});
      break;
  }
}

// The steps a cluster copy and a column copy share; `add` enters the new
// group in the project, `extra` completes it before it is placed.
template <typename T, typename TAdd, typename TExtra>
T* DuplicateGroup(TAcousticProject& project, const T* source, const TPoint3D& posOffset, const TPoint3D& rotOffset,
                  TDuplicationType dupType, std::string_view tag, TAdd add, TExtra extra) {
  // A null source returns before rendering is turned off.
  if (source == nullptr) return nullptr;
  TRenderingHeld rendering(project);
  TProjectOperation op(project, OperationBanner(tag), {});
  project.CheckMemoryForNCabinets(project.PhysicalSpace().PixelToMeters(), source->NCabinets());
  // The copy is built on the source's model and orientation. `add` enters it in the project
  // (through AddGroup's checks) and numbers it.
  T* copy = add(std::make_unique<T>(project.PhysicalSpace(), project, source->Model(), source->Orientation()));
  CopyClusterSettings(*source, *copy, IsMirror(dupType) ? -1.0f : 1.0f);
  extra(*source, *copy);
  // Rendering is back on before placement, so the placing setters run with it allowed. The
  // destructor sets it again when the copy is returned.
  rendering.Release();
  PlaceClusterCopy(*source, *copy, posOffset, rotOffset, dupType);
  return copy;
}

}  // namespace

TCabinet* TAcousticProject::DuplicateCabinet(const TCabinet* sourceCabinet, const TPoint3D& posOffset,
                                             const TPoint3D& rotOffset, TDuplicationType dupType) {
  // A mirror reflects one axis about minus the rotation centre. For example, with p.Z = 3 and c.Z
  // = 0.5, X symmetry gives 3 - 2*3.5 = -4. Y symmetry does the same on X.
  if (sourceCabinet == nullptr) return nullptr;
  TProjectOperation op(*this, OperationBanner("DuplicateCabinet"), {});
  const TPoint3D p = sourceCabinet->Position();
  const TPoint3D c = sourceCabinet->RotationCenter();
  const TPoint3D r = sourceCabinet->RotationAngle();
  const auto rotX = static_cast<float>(sourceCabinet->RotX());
  TPoint3D position;
  TPoint3D rotation;
  // Mirrors negate the X rotation taken from RotX(). An offset or paste keeps it and subtracts the
  // Y and Z offsets.
  switch (dupType) {
    case TDuplicationType::zeaDupXsym:
      position = {p.X, p.Y, p.Z - 2 * (p.Z + c.Z)};
      rotation = {-rotX, -r.Y, r.Z};
      break;
    case TDuplicationType::zeaDupYsym:
      position = {p.X - 2 * (p.X + c.X), p.Y, p.Z};
      rotation = {-rotX, 180 - r.Y, r.Z};
      break;
    case TDuplicationType::zeaDupOffset:
    case TDuplicationType::zeaPaste:
      position = OffsetSource(p, posOffset);
      rotation = {rotX, r.Y - rotOffset.Y, r.Z - rotOffset.Z};
      break;
  }
  // The copy enters unselected and active, with the source's placement type and horn rotation
  // index. AddCabinet runs its own operation and memory check.
  TCabinet* copy = AddCabinet(sourceCabinet->Model(), position, rotation, false, sourceCabinet->PlacementType(),
                              sourceCabinet->HornRotationIndex(), true, ProgressBar);
  CopyProcessing(*sourceCabinet, *copy);
  copy->GraphicalObject = sourceCabinet->GraphicalObject;  // the caller builds the copy's own
  copy->SetActive(true);
  return copy;
}

TOrnament* TAcousticProject::DuplicateOrnament(const TOrnament* sourceOrnament, const TPoint3D& posOffset,
                                               const TPoint3D& rotOffset) {
  if (sourceOrnament == nullptr) return nullptr;
  TProjectOperation op(*this, OperationBanner("DuplicateOrnament"), {});
  const TPoint3D p = sourceOrnament->Position();
  const TPoint3D r = sourceOrnament->RotationAngle();
  // Unlike sources, the ornament's whole offset is added as is, Y included. The rotation adds the
  // X and Z offsets and subtracts Y. The copy enters selected.
  TOrnament* copy = AddOrnament(sourceOrnament->Model(), p + posOffset,
                                {r.X + rotOffset.X, r.Y - rotOffset.Y, r.Z + rotOffset.Z}, true);
  copy->Name = sourceOrnament->Name;
  // The constructor took the model's size, so the source's current size is set afterwards. Each
  // setter marks the project modified.
  copy->SetWidth(sourceOrnament->Width());
  copy->SetDepth(sourceOrnament->Depth());
  copy->SetHeight(sourceOrnament->Height());
  copy->GraphicalObject = sourceOrnament->GraphicalObject;
  copy->SetVisible(true);
  return copy;
}

TCabArray* TAcousticProject::DuplicateArray(const TCabArray* sourceCabArray, const TPoint3D& posOffset,
                                            const TPoint3D& rotOffset) {
  if (sourceCabArray == nullptr) return nullptr;
  // The flag is saved so the forced tilt below can set it and then put back the caller's value.
  const bool forceCalculation = ForceCalculation;
  TRenderingHeld rendering(*this);
  TProjectOperation op(*this, OperationBanner("DuplicateArray"), {});
  CheckMemoryForNCabinets(FPhysicalSpace.PixelToMeters(), sourceCabArray->NCabinets());
  // The array is built on this project's space and owner, so AddGroup's check passes.
  TCabArray* copy = AddArray(std::make_unique<TCabArray>(FPhysicalSpace, this));
  copy->NumberID = NCabArrays();
  copy->SetMountingType(sourceCabArray->MountingType());
  copy->SetOriginType(sourceCabArray->OriginType());
  // The loop starts at 1, so entry 0 of the source chain is not copied as an element.
  for (size_t k = 1; k < sourceCabArray->ArrayList.size(); ++k) {
    const TControl3D& from = *sourceCabArray->ArrayList[k];
    TControl3D* to = DuplicateElement(from, *copy);
    if (to == nullptr) continue;
    CopyPlacement(from, *to);
    if (auto* cab = dynamic_cast<TCabinet*>(to)) CopyProcessing(dynamic_cast<const TCabinet&>(from), *cab);
  }
  // Element positions inside the array are computed before the whole array is moved and rotated.
  copy->SetPositionsInsideArray();
  const TPoint3D r = sourceCabArray->RotationAngle();
  copy->SetPosition(OffsetSource(sourceCabArray->Position(), posOffset));
  // The Z rotation offset is not applied here; it reaches the copy through the tilt below.
  copy->SetRotationAngle({r.X, r.Y - rotOffset.Y, r.Z});
  copy->MechanicalData.NMotors = sourceCabArray->MechanicalData.NMotors;
  rendering.Release();
  // Forced, so that the head element's rotation notification runs.
  ForceCalculation = true;
  // For example, a source tilt of 5 with rotOffset.Z = 2 gives 7.
  copy->SetTilt(sourceCabArray->Tilt() + rotOffset.Z);
  ForceCalculation = forceCalculation;
  return copy;
}

TCluster* TAcousticProject::DuplicateCluster(const TCluster* sourceCluster, const TPoint3D& posOffset,
                                             const TPoint3D& rotOffset, TDuplicationType dupType) {
  const auto add = [this](std::unique_ptr<TCluster> cluster) {
    TCluster* c = AddCluster(std::move(cluster));
    c->NumberID = NClusters();
    return c;
  };
  // Clusters need no step between the settings and placement.
  return DuplicateGroup(*this, sourceCluster, posOffset, rotOffset, dupType, "DuplicateClusters", add,
                        [](const TCluster&, TCluster&) {});
}

TBeamContainer* TAcousticProject::DuplicateBeam(const TBeamContainer* sourceBeam, const TPoint3D& posOffset,
                                                const TPoint3D& rotOffset, TDuplicationType dupType) {
  const auto add = [this](std::unique_ptr<TBeamContainer> column) {
    TBeamContainer* c = AddBeamSteering(std::move(column));
    c->NumberID = NBeamSteerings();
    return c;
  };
  // Each beam takes the source beam's activity and steering angle (and its
  // filters, where that is all they were designed from).
  const auto beams = [](const TBeamContainer& from, TBeamContainer& to) {
    // The hold lasts for the whole loop, across every beam added.
    const TBeamDesignsHeld held(to);
    for (const TSingleBeam* source : from.SingleBeams) {
      TSingleBeam* beam = to.AddSingleBeam();
      // If the copy accepts no more beams, copying stops, and the copy may end with fewer beams
      // than the source.
      if (beam == nullptr) break;
      beam->SetActive(source->Active());
      beam->SetAngle(source->Angle());
    }
  };
  return DuplicateGroup(*this, sourceBeam, posOffset, rotOffset, dupType, "DuplicateBeamSteering", add, beams);
}

}  // namespace lumira
