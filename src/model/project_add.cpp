// The project's add operations: every object enters its list here (zones
// through their own constructor), counted in UniqueID.

#include <stdexcept>
#include <string>

#include "engine/mic_point.h"
#include "engine/physical_space.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/ornament.h"
#include "model/overlay.h"
#include "model/project_operation.h"
#include "platform/logger.h"

namespace lumira {

namespace {

// Arrays return their project as a pointer and clusters as a reference. These overloads let
// AddGroup compare both kinds against the same address.
const TAcousticProject* OwnerOf(const TCabArray& array) { return array.MyAcousticProject(); }
const TAcousticProject* OwnerOf(const TCluster& cluster) { return &cluster.MyAcousticProject(); }

// Appends a group with the workers paused (they walk the group lists). A
// group built for another project (its cabinets pause and report to that
// one) is refused before anything changes.
template <typename T>
T* AddGroup(TAcousticProject& project, std::vector<std::unique_ptr<TCabinetGroup>>& list, std::unique_ptr<T> group,
            std::string_view tag) {
  // The operation starts before the null check, so a null group still goes through an operation
  // before null is returned.
  TProjectOperation op(project, OperationBanner(tag), {});
  if (!group) return nullptr;
  // Both the physical space and the owning project must be this project's by identity. The
  // exception is thrown before the push, so the list and UniqueID stay unchanged.
  if (&group->PhysicalSpace() != &project.PhysicalSpace() || OwnerOf(*group) != &project) {
    throw std::invalid_argument("AcousticProject." + std::string(tag) + ": built for another project");
  }
  // The pointer is taken before the move, because afterwards `group` is empty.
  T* raw = group.get();
  list.push_back(std::move(group));
  ++project.UniqueID;
  return raw;
}

}  // namespace

TCabinet* TAcousticProject::AddCabinet(std::shared_ptr<TCabModel> cabModel, const TPoint3D& position3D,
                                       const TPoint3D& rotation3D, bool isSelected, TCabPlacement placementType,
                                       int hornRotationIndex, bool isActive, IProgressBar* /*progBar*/) {
  // The check runs before the operation starts, so a missing model changes nothing at all.
  if (!cabModel) throw std::invalid_argument("AcousticProject.AddCabinet: no cabinet model");
  TProjectOperation op(*this, OperationBanner("AddCabinet"), {});
  // The memory check is for one more cabinet.
  CheckMemoryForNCabinets(FPhysicalSpace.PixelToMeters(), 1);
  // The preset is read here because the move below leaves cabModel empty.
  const int preset = cabModel->DefaultPreset;
  // In the list before its setters run: a start they ask for must find it.
  TCabinet* cab =
      InsertCabinet(std::make_unique<TCabinet>(FPhysicalSpace, std::move(cabModel), this, position3D, rotation3D,
                                               isSelected, placementType, BypassProcess.get(), preset));
  SetIsProjectModified(true);
  cab->ZeroPhaseStart = FZeroPhaseStart;
  cab->SetHornRotationIndex(hornRotationIndex);
  cab->NeedsReCalculateMapInZone(-1);
  ++UniqueID;
  // NumberID is the count after insertion, so the first cabinet gets 1.
  cab->NumberID = NCabinets();
  cab->SetActive(isActive);
  return cab;
}

TCabArray* TAcousticProject::AddArray(std::unique_ptr<TCabArray> cabArray) {
  return AddGroup(*this, CabArrays, std::move(cabArray), "AddArray");
}

TCluster* TAcousticProject::AddCluster(std::unique_ptr<TCluster> cluster) {
  return AddGroup(*this, Clusters, std::move(cluster), "AddCluster");
}

TBeamContainer* TAcousticProject::AddBeamSteering(std::unique_ptr<TBeamContainer> beamContainer) {
  return AddGroup(*this, Beams, std::move(beamContainer), "AddBeamContainer");
}

TMappingZone* TAcousticProject::AddMappingZone(const std::string& name, const TPoint3D& position3D,
                                               const TPoint3D& rotation3D, double width, double depth, double height,
                                               bool isSelected, TSurfaceType zoneType, bool isActive) {
  TProjectOperation op(*this, OperationBanner("AddMappingZone"), {});
  // Built at a provisional place; its corner is set below.
  TMappingZone* zone = TMappingZone::Create(FPhysicalSpace, *this, name, {-1.03f, 1.08f, 1.05f}, rotation3D, width,
                                            depth, height, zoneType);
  zone->SetIsObjectSelected(isSelected);
  zone->SetActive(isActive);
  ++UniqueID;
  zone->SetXYZBegin(position3D);
  // While the project is checking memory, the zone keeps the size Create gave it and no zone
  // memory check runs.
  if (!IsCheckingMemory()) {
    zone->CheckMemoryOnChangeZone(static_cast<float>(width), static_cast<float>(depth));
    zone->SetDimensions(static_cast<float>(width), static_cast<float>(depth));
  }
  // Picture zones keep their image. Every other kind is cleared to the background colour and
  // marked for calculation, and so are all the project's maps.
  if (zoneType != TSurfaceType::zeaPicture) {
    zone->MapBMP.Clear(kZoneBackgroundColor);
    zone->ApplyTexture();
    zone->SetMapState(TCalcState::zeaNeedsCalculate);
    AllMapsState = TCalcState::zeaNeedsCalculate;
  }
  return zone;
}

TGenericDSPProcess* TAcousticProject::AddDSPProcess() {
  // Unlike most add operations, this one is only logged and runs outside any TProjectOperation.
  Logger::Log(OperationBanner("AddDSPPRocess"));
  DSPProcessList.push_back(std::make_unique<TGenericDSPProcess>(DSPSpaceForGraphs.get(), this));
  TGenericDSPProcess* process = DSPProcessList.back().get();
  ++UniqueID;
  // NumberID counts from 1, so the first process is named "No Name 1".
  process->NumberID = NDSPProcess();
  process->Name = "No Name " + std::to_string(process->NumberID);
  process->SetActive(true);
  return process;
}

TMicPoint* TAcousticProject::AddMeasurePoint(const TPoint3D& position3D, TAlphaColor myColor, bool autoColor,
                                             float micDelay_ms) {
  Logger::Log(OperationBanner("AddMeasurePoint"));
  // NMics() is read before the push, so the first microphone gets 0.
  auto mic = std::make_unique<TMicPoint>(FPhysicalSpace, this, NMics(), position3D, myColor, autoColor);
  mic->SetMyAcousticProject(this);
  mic->StoreMicDelay_ms(micDelay_ms);
  TMicPoint* raw = mic.get();
  Mics.push_back(std::move(mic));
  ++UniqueID;
  SetIsProjectModified(true);
  return raw;
}

TOrnament* TAcousticProject::AddOrnament(std::shared_ptr<TOrnaModel> ornaModel, const TPoint3D& position3D,
                                         const TPoint3D& rotation3D, bool isSelected) {
  // This is the only add operation here that passes Busy set and Stop cleared.
  TProjectOperation op(*this, OperationBanner("AddOrnament"), {.Busy = true, .Stop = false});
  auto ornament =
      std::make_unique<TOrnament>(FPhysicalSpace, std::move(ornaModel), this, position3D, rotation3D, isSelected);
  ornament->SetMyAcousticProject(this);
  // A null model leaves the name empty.
  if (ornament->Model()) ornament->Name = ornament->Model()->ModelName;
  TOrnament* raw = ornament.get();
  Ornaments.push_back(std::move(ornament));
  ++UniqueID;
  // NumberID counts from 1. With a model present, the constructor's size setters have already
  // marked the project modified through the owner passed in.
  raw->NumberID = NOrnaments();
  return raw;
}

TOverlay* TAcousticProject::AddOverlay(TAlphaColor myColor, bool autoColor) {
  Logger::Log(OperationBanner("AddOverlay"));
  // NOverlays() is read before the push, so the first overlay is "Overlay0".
  auto overlay = std::make_unique<TOverlay>(*this, NOverlays(), myColor, autoColor);
  overlay->SetMyAcousticProject(this);
  TOverlay* raw = overlay.get();
  Overlays.push_back(std::move(overlay));
  ++UniqueID;
  SetIsProjectModified(true);
  return raw;
}

}  // namespace lumira
