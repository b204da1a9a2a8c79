// A project rebuilt from the record a file gave.
#include "projectio/project_opener.h"

#include <system_error>

#include "document/layer_list.h"
#include "engine/physical_space.h"
#include "model/acoustic_project.h"
#include "model/overlay.h"
#include "projectio/cabinet_records.h"
#include "projectio/layer_records.h"
#include "projectio/mic_records.h"
#include "projectio/process_records.h"
#include "projectio/record_checks.h"
#include "projectio/stored_ranges.h"
#include "projectio/zone_records.h"

namespace lumira {
namespace {

template <class Hook, class... Args>
void Call(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

void RebuildLayersOf(const rProjectFile& record, TLayerList& layers, const TOpenHooks& hooks) {
  for (TZeLayer* layer : RebuildLayers(record.Layers, record.GlobalStaticData.ActiveLayer.Get(), layers)) {
    Call(hooks.LayerAdded, *layer);
  }
  Call(hooks.LayersRebuilt);
}

void RebuildProcesses(const rProjectFile& record, TAcousticProject& project, const TOpenHooks& hooks) {
  for (const rDSPProcessEntry& entry : record.DSPProcess) {
    TGenericDSPProcess& process = *project.AddDSPProcess();
    ApplyDspCabinet(entry.DSPProcess, entry.ProcessActive != 0, process);
    Call(hooks.ProcessAdded, process);
  }
}

// Line arrays, clusters and columns at their stored places and layers.
void RebuildGroups(const rProjectFile& record, TAcousticProject& project, const TLayerList& layers,
                   const TOpenHooks& hooks) {
  const TPoint3D origin{};
  const TLayerOfRecord layerOf = [&layers](int32_t stored) -> TZeLayer& { return LayerAtOrGlobal(layers, stored); };
  const TStoredProcesses processes;
  const TGroupRebuild rebuild{origin, project, layerOf, processes, hooks.Groups};
  RebuildArrays(record.CabArrays, rebuild);
  RebuildClusters(record.Clusters, rebuild);
  RebuildBeams(record.Beams, rebuild);
}

void RebuildCabinets(const rProjectFile& record, const TAcousticProject& project, const TLayerList& layers,
                     const TOpenHooks& hooks) {
  if (!hooks.CreateCabinet) return;
  for (const rPRJCabinet& stored : record.Cabinets) hooks.CreateCabinet(CabinetSpecFromRecord(stored, layers, project));
}

void RebuildMics(const rProjectFile& record, const TAcousticProject& project, const TOpenHooks& hooks) {
  if (!hooks.CreateMeasurePoint) return;
  const int fileMajor = record.Header.FileMajorVer.Get();
  const double speedOfSound = project.PhysicalSpace().SpeedOfSound();
  for (const rPRJMeasure& stored : record.Measures) {
    hooks.CreateMeasurePoint(MicSpecFromRecord(stored, fileMajor, speedOfSound));
  }
}

void RebuildOverlays(const rProjectFile& record, const TOpenHooks& hooks) {
  if (!hooks.CreateOverlay || record.OverlaysSize <= 0) return;
  for (const rPRJOverlay& stored : record.Overlays) {
    if (TOverlay* overlay = hooks.CreateOverlay(OverlaySpecFromRecord(stored))) overlay->IDnumber = stored.IDnumber;
  }
}

void RebuildOrnaments(const rProjectFile& record, const TLayerList& layers, const TOpenHooks& hooks) {
  for (const rPRJOrnament& stored : record.Ornaments) {
    CreateOrnamentFromRecord(stored, {}, LayerAtOrGlobal(layers, stored.LayerID), hooks.CreateOrnament);
  }
}

// A project moved without its picture folder may have its pictures beside
// it.
void FindPictureBesideFile(const std::filesystem::path& file, TMappingZone& zone) {
  if (zone.ImageTexturePath.empty()) return;
  std::error_code ec;
  const std::filesystem::path stored(zone.ImageTexturePath);
  if (std::filesystem::exists(stored, ec)) return;
  const std::filesystem::path beside = file.parent_path() / stored.filename();
  if (std::filesystem::exists(beside, ec)) zone.ImageTexturePath = beside.string();
}

void RebuildZones(const rProjectFile& record, const std::filesystem::path& file, TAcousticProject& project,
                  const TLayerList& layers, const TOpenHooks& hooks) {
  if (!hooks.CreateZone) return;
  const int fileMajor = record.Header.FileMajorVer.Get();
  FitCellToZonesToRead(record.MappingZones, project);
  for (const rPRJMappingZone& stored : record.MappingZones) {
    TMappingZone* zone = hooks.CreateZone(ZoneSpecFromRecord(stored, layers));
    if (zone == nullptr) continue;
    ApplyZoneRecord(stored, fileMajor, PictureFolderOf(file), *zone);
    FindPictureBesideFile(file, *zone);
    Call(hooks.ZoneFilled, *zone);
  }
  SizeMapsOfReadZones(project);
}

}  // namespace

FileStatus ReadProjectToOpen(const std::filesystem::path& file, std::string_view softName, rProjectFile& record) {
  return ReadChosenFile(
      softName, record, [&](rProjectFile& read) { return LoadProjectFile(file, read, softName); },
      CheckProjectRecord);
}

void RebuildProject(const rProjectFile& record, const std::filesystem::path& file, TAcousticProject& project,
                    TLayerList& layers, TWindowSettings& window, const TOpenHooks& hooks) {
  ApplyStaticData(record.GlobalStaticData, project, window);
  Call(hooks.SettingsApplied, window);
  RebuildLayersOf(record, layers, hooks);
  RebuildProcesses(record, project, hooks);
  RebuildGroups(record, project, layers, hooks);
  RebuildCabinets(record, project, layers, hooks);
  RebuildMics(record, project, hooks);
  RebuildOverlays(record, hooks);
  RebuildZones(record, file, project, layers, hooks);
  RebuildOrnaments(record, layers, hooks);
}

void RecalculateAfterOpen(TAcousticProject& project) {
  if (project.ContinuousRender()) {
    project.ForceCalculation = true;
    project.SetAllCabsNeedsCalculateMapsInZone(-1);
    project.ForceCalculation = false;
  }
  if (project.NMics() > 0) project.ReCalculateAllMics();
}

}  // namespace lumira
