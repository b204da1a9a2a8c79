// The project's remove operations: objects leave their lists with the
// workers paused and are released (threads joined first).

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/mic_point.h"
#include "model/acoustic_material.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "model/cluster.h"
#include "model/hit_points.h"
#include "model/ornament.h"
#include "model/overlay.h"
#include "model/project_operation.h"
#include "model/sound_system.h"
#include "platform/logger.h"
#include "scene/ze_layer.h"

namespace lumira {

namespace {

const std::string kRemoveCabinetBanner = std::string(21, '-') + "AcousticProject.RemoveCabinet" + std::string(21, '-');

void LeaveLayer(TZeControl3D& object) {
  if (TZeLayer* layer = object.MyLayer()) std::erase(layer->ObjListInLayer, &object);
}

// Takes a single cabinet out of the project and releases it; false when it
// is not one of the project's single cabinets. Workers must be paused.
bool ReleaseSingleCabinet(TAcousticProject& project, TCabinet* cabinet) {
  const auto listed = [cabinet](const auto& p) { return p.get() == cabinet; };
  if (cabinet == nullptr || std::none_of(project.Cabinets.begin(), project.Cabinets.end(), listed)) return false;
  project.AnnounceFreeing(cabinet);
  LeaveLayer(*cabinet);
  UnlistFromProcess(project, *cabinet);
  std::unique_ptr<TCabinet> owned = TakeOwned(project.Cabinets, cabinet);
  owned->FreeClass();
  return true;
}

// Index of an element in an array's chain (0 is the array itself, never an
// element); 0 when it is not in the chain.
size_t ChainIndex(const TCabArray& array, const TControl3D* element) {
  const auto it = std::find(array.ArrayList.begin() + 1, array.ArrayList.end(), element);
  return it == array.ArrayList.end() ? 0 : static_cast<size_t>(it - array.ArrayList.begin());
}

// In the scene every element hangs (through its joint) from the one before
// it, so the elements after a removed one go with it. They leave the
// chain's lists together: each cabinet among them leaves CabinetList and
// its process's list and has its worker joined before the branch, from the
// joint under the element before down to the end of the chain, is
// destroyed. The array keeps only what is still in its scene tree. Workers
// must be paused.
void CutChainFrom(TAcousticProject& project, TCabArray& array, size_t index) {
  for (size_t i = index; i < array.ArrayList.size(); ++i) project.AnnounceFreeing(array.ArrayList[i]);
  for (size_t i = index; i < array.ArrayList.size(); ++i) {
    if (auto* cab = dynamic_cast<TCabinet*>(array.ArrayList[i])) {
      UnlistFromProcess(project, *cab);
      std::erase(array.CabinetList, cab);
      cab->FreeClass();
    }
  }
  TControl3D* before = array.ArrayList[index - 1];
  TControl3D* branch = array.ArrayList[index];
  array.ArrayList.resize(index);
  while (branch->Parent() != nullptr && branch->Parent() != before) branch = branch->Parent();
  if (branch->Parent() == before) before->DeleteObject(branch);
}

// A group and everything it frees with it.
void AnnounceGroup(TAcousticProject& project, TCabinetGroup& group) {
  project.AnnounceFreeing(dynamic_cast<TControl3D*>(&group));
  for (TControl3D* member : group.FreedWithGroup()) project.AnnounceFreeing(member);
}

// Removes a line array, cluster or column from its list and releases it.
bool RemoveGroup(TAcousticProject& project, std::vector<std::unique_ptr<TCabinetGroup>>& list, TCabinetGroup* group,
                 std::string_view tag) {
  TProjectOperation op(project, OperationBanner(tag), {.Events = TEventsStep::Off});
  std::unique_ptr<TCabinetGroup> owned = TakeOwned(list, group);
  if (!owned) return false;
  AnnounceGroup(project, *owned);
  for (TCabinet* cab : owned->CabinetList) UnlistFromProcess(project, *cab);
  owned->FreeClass();
  owned.reset();
  op.RestoreEvents();
  ResumAfterRemoval(project);
  return true;
}

std::vector<TBeamContainer*> BeamContainers(const TAcousticProject& project) {
  std::vector<TBeamContainer*> out;
  for (const auto& g : project.Beams) {
    if (auto* beam = dynamic_cast<TBeamContainer*>(g.get())) out.push_back(beam);
  }
  return out;
}

}  // namespace

void TAcousticProject::AnnounceFreeing(const TObjectRef& object) {
  if (OnFreeing) OnFreeing(object);
  const TControl3D* control = object.Control();
  if (control == nullptr) return;
  for (const auto& material : Materials) std::erase(material->ObjListInMaterial, control);
  for (const auto& system : SoundSystems) std::erase(system->ObjectList, control);
}

void TAcousticProject::AnnounceFreeingAll() {
  for (const auto& cabinet : Cabinets) AnnounceFreeing(cabinet.get());
  for (auto* list : {&CabArrays, &Clusters, &Beams}) {
    for (const auto& group : *list) AnnounceGroup(*this, *group);
  }
  // Last first, ornaments before zones: their tabs go from the end of the bar.
  for (auto it = Ornaments.rbegin(); it != Ornaments.rend(); ++it) AnnounceFreeing(it->get());
  for (auto it = MappingZones.rbegin(); it != MappingZones.rend(); ++it) AnnounceFreeing(it->get());
  for (const auto& mic : Mics) AnnounceFreeing(mic.get());
  for (const auto& overlay : Overlays) AnnounceFreeing(overlay.get());
  for (const auto& system : SoundSystems) AnnounceFreeing(system.get());
  for (const auto& process : DSPProcessList) AnnounceFreeing(process.get());
  if (BypassProcess) AnnounceFreeing(BypassProcess.get());
}

bool TAcousticProject::RemoveCabinet(TCabinet* cabinet) {
  TProjectOperation op(*this, kRemoveCabinetBanner, {.Stop = false});
  if (cabinet == nullptr) return false;
  op.Stop();
  if (!ReleaseSingleCabinet(*this, cabinet)) return false;
  SumAllCalculatedMaps();
  ReCalculateAllMics();
  return true;
}

void TAcousticProject::RemoveCabinets(std::span<TCabinet* const> cabinetList) {
  TProjectOperation op(*this, OperationBanner("RemoveCabinets"), {.Events = TEventsStep::On});
  for (TCabinet* cab : cabinetList) ReleaseSingleCabinet(*this, cab);
  SumAllCalculatedMaps();
  ReCalculateAllMics();
}

// The processes leave together: one pass over the list and one over the
// cabinets, however many go.
void TAcousticProject::RemoveDSPProcess(std::span<TGenericDSPProcess* const> processList) {
  if (processList.empty()) return;
  TProjectOperation op(*this, OperationBanner("RemoveDSPProcess"), {});
  std::unordered_set<const TGenericDSPProcess*> listed;
  for (const auto& process : DSPProcessList) listed.insert(process.get());
  std::unordered_set<const TGenericDSPProcess*> leaving;
  for (TGenericDSPProcess* process : processList) {
    if (listed.contains(process) && leaving.insert(process).second) AnnounceFreeing(process);
  }
  if (leaving.empty()) return;
  // Also a cabinet missing from AppliedOn: none may keep a freed process.
  for (TCabinet* cab : AllCabinets()) {
    if (leaving.contains(cab->ExternalDSPProcess())) cab->SetExternalDSPProcess(BypassProcess.get());
  }
  for (const TGenericDSPProcess* process : leaving) {
    for (TCabinet* cab : std::vector<TCabinet*>(process->AppliedOn)) cab->SetExternalDSPProcess(BypassProcess.get());
  }
  std::erase_if(DSPProcessList, [&leaving](const auto& process) { return leaving.contains(process.get()); });
}

bool TAcousticProject::RemoveCabinetFromArray(TCabinet* cabinet, TCabArray* cabArray) {
  TProjectOperation op(*this, OperationBanner("RemoveCabinetFromArray"), {.Events = TEventsStep::Off});
  if (cabinet == nullptr || cabArray == nullptr) return false;
  const size_t index = ChainIndex(*cabArray, cabinet);
  if (index == 0 || dynamic_cast<TCabinet*>(cabArray->ArrayList[index]) == nullptr) return false;
  CutChainFrom(*this, *cabArray, index);
  // A frame left hanging at the end of the chain goes too.
  if (index > 1) {
    if (auto* frame = dynamic_cast<TRiggingFrame*>(cabArray->ArrayList[index - 1])) {
      RemoveElementFromArray(frame, cabArray);
    }
  }
  op.RestoreEvents();
  ResumAfterRemoval(*this);
  return true;
}

bool TAcousticProject::RemoveElementFromArray(TZeControl3D* theObject, TCabArray* cabArray) {
  TProjectOperation op(*this, OperationBanner("RemoveElementFromArray"), {.Events = TEventsStep::Off});
  if (theObject == nullptr || cabArray == nullptr) return false;
  const size_t index = ChainIndex(*cabArray, theObject);
  if (index == 0) return false;
  CutChainFrom(*this, *cabArray, index);
  op.RestoreEvents();
  ResumAfterRemoval(*this);
  return true;
}

bool TAcousticProject::RemoveArray(TCabArray* cabArray) {
  return RemoveGroup(*this, CabArrays, cabArray, "RemoveArray");
}

bool TAcousticProject::RemoveCluster(TCluster* cluster) {
  return RemoveGroup(*this, Clusters, cluster, "RemoveCluster");
}

bool TAcousticProject::RemoveBeamSteering(TBeamContainer* beam) {
  return RemoveGroup(*this, Beams, beam, "RemoveBeam");
}

bool TAcousticProject::RemoveSingleBeam(TSingleBeam* singleBeam) {
  if (singleBeam == nullptr || singleBeam->MyBeamContainer == nullptr) return false;
  TBeamContainer& container = *singleBeam->MyBeamContainer;
  auto& beams = container.SingleBeams;
  if (std::find(beams.begin(), beams.end(), singleBeam) == beams.end()) return false;
  TCalcPause pause(*this);
  AnnounceFreeing(singleBeam);
  std::erase(beams, singleBeam);
  for (TCabinet* cab : singleBeam->CabinetList) std::erase(cab->SingleBeamList, singleBeam);
  singleBeam->FreeClass();
  container.AssignSourcesOnBeams();
  container.DeleteObject(singleBeam);
  return true;
}

bool TAcousticProject::RemoveMappingZone(TMappingZone* theMappingZone) {
  return RemoveMappingZones({&theMappingZone, 1}) == 1;
}

// The zones leave together: one pause of the workers, and each cabinet's
// maps packed and its hit point found again once, however many go.
std::size_t TAcousticProject::RemoveMappingZones(std::span<TMappingZone* const> zones) {
  TProjectOperation op(*this, OperationBanner("RemoveZone"), {.Events = TEventsStep::Off});
  const std::vector<std::size_t> places = PlacesOwned(MappingZones, zones);
  if (places.empty()) return 0;
  std::unordered_set<const TMappingZone*> leaving;
  // Last first, as a clear removes them: their tabs go from the end.
  for (auto it = places.rbegin(); it != places.rend(); ++it) {
    leaving.insert(MappingZones[*it].get());
    AnnounceFreeing(MappingZones[*it].get());
  }
  // Every zone, pictures too, has one map in every cabinet, in list order.
  const std::vector<TCabinet*> cabinets = AllCabinets();
  const std::vector<TBeamContainer*> columns = BeamContainers(*this);
  const auto forget = [&leaving](TMappingZone*& hit) {
    if (leaving.contains(hit)) hit = nullptr;
  };
  for (TCabinet* cab : cabinets) {
    cab->MapData.Erase(places);
    forget(cab->HitPointZoneThrow);
  }
  FMapsToMake->EraseZones(places);
  for (TBeamContainer* column : columns) {
    for (TSingleBeam* beam : column->SingleBeams) forget(beam->HitPointZoneThrow);
  }
  for (auto it = places.rbegin(); it != places.rend(); ++it) MappingZones[*it]->FreeClass();
  std::erase_if(MappingZones, [&leaving](const auto& zone) { return leaving.contains(zone.get()); });
  // Those before the first keep their numbers.
  for (size_t i = places.front(); i < MappingZones.size(); ++i) {
    TMappingZone& zone = *MappingZones[i];
    zone.ZoneIndexID = static_cast<int>(i);
    if (zone.MapSum) zone.MapSum->ZoneID = zone.ZoneIndexID;
    for (TCabinet* cab : cabinets) {
      if (TZoneData* map = i < cab->MapData.size() ? cab->MapData[i] : nullptr) map->ZoneID = zone.ZoneIndexID;
    }
  }
  if (CalcHitPointEnabled) {
    // The zones left are gathered once for every source.
    const TZoneTargets targets(MappingZones);
    for (TCabinet* cab : cabinets) cab->CalcHitPoint(targets);
    for (TBeamContainer* column : columns) {
      for (TSingleBeam* beam : column->SingleBeams) beam->CalcHitPoint(targets);
    }
  }
  return places.size();
}

bool TAcousticProject::RemoveMic(TMicPoint* mic) { return RemoveMics({&mic, 1}) == 1; }

std::size_t TAcousticProject::RemoveMics(std::span<TMicPoint* const> mics,
                                         const std::function<void(std::span<TMicPoint* const>)>& joined) {
  TProjectOperation op(*this, OperationBanner("RemoveMics"), {.Busy = false, .Stop = false, .Events = TEventsStep::Off});
  // Each listed once, and only those of the project.
  std::unordered_set<const TMicPoint*> unlisted;
  for (const auto& mic : Mics) unlisted.insert(mic.get());
  std::vector<TMicPoint*> listed;
  for (TMicPoint* mic : mics) {
    if (unlisted.erase(mic) == 1) listed.push_back(mic);
  }
  if (listed.empty()) return 0;
  // Asked together, their runs end together; joined, and their queued
  // results dropped, before whatever shows them is released.
  for (TMicPoint* mic : listed) mic->AskMicThreadToStop();
  for (TMicPoint* mic : listed) mic->FreeClass();
  if (joined) joined(listed);
  for (TMicPoint* mic : listed) {
    AnnounceFreeing(mic);
    std::erase(FPausedMics, mic);
  }
  const std::unordered_set<const TMicPoint*> gone(listed.begin(), listed.end());
  std::erase_if(Mics, [&gone](const auto& mic) { return gone.contains(mic.get()); });
  return listed.size();
}

bool TAcousticProject::RemoveOverlay(TOverlay* overlay) {
  Logger::Log(OperationBanner("RemoveOverlay"));
  std::unique_ptr<TOverlay> owned = TakeOwned(Overlays, overlay);
  if (!owned) return false;
  AnnounceFreeing(overlay);
  owned.reset();
  SetIsProjectModified(true);
  return true;
}

bool TAcousticProject::RemoveOrnament(TOrnament* ornament) {
  Logger::Log(OperationBanner("RemoveOrnament"));
  const size_t place = PlaceOwned(Ornaments, ornament);
  std::unique_ptr<TOrnament> owned = TakeOwnedAt(Ornaments, place);
  if (!owned) return false;
  AnnounceFreeing(ornament);
  owned.reset();
  // Those before it keep their numbers.
  for (size_t i = place; i < Ornaments.size(); ++i) Ornaments[i]->NumberID = static_cast<int32_t>(i);
  return true;
}

}  // namespace lumira
