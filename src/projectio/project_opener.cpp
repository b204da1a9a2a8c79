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
#include "projectio/ornament_records.h"
#include "projectio/process_records.h"
#include "projectio/record_checks.h"
#include "projectio/stored_ranges.h"
#include "projectio/zone_records.h"

namespace lumira {
namespace {

void RebuildLayersOf(const rProjectFile& record, TLayerList& layers, IProjectRebuildHost& host) {
  // RebuildLayers gets the stored active layer index; LayersAdded sees the new layers before
  // LayersRebuilt is called.
  host.LayersAdded(RebuildLayers(record.Layers, record.GlobalStaticData.ActiveLayer.Get(), layers));
  host.LayersRebuilt();
}

void RebuildProcesses(const rProjectFile& record, TAcousticProject& project, IProjectRebuildHost& host) {
  // The processes must exist before the groups and cabinets, whose stored process numbers are
  // looked up in the project's list.
  host.ProcessesAdded(AddStoredProcesses(record.DSPProcess, project));
}

// Line arrays, clusters and columns at their stored places and layers.
void RebuildGroups(const rProjectFile& record, TAcousticProject& project, const TLayerList& layers,
                   IProjectRebuildHost& host) {
  // The groups go in at their stored places. The default process mapping has offset 0 and no count
  // limit, so a stored number n is the project's n-th process, and any number the project lacks is
  // the bypass process.
  const TPoint3D origin{};
  // A stored layer index outside the list gives the global layer.
  const TLayerOfRecord layerOf = [&layers](int32_t stored) -> TZeLayer& { return LayerAtOrGlobal(layers, stored); };
  const TStoredProcesses processes;
  const TGroupRebuild rebuild{origin, project, layerOf, processes, host};
  RebuildArrays(record.CabArrays, rebuild);
  RebuildClusters(record.Clusters, rebuild);
  RebuildBeams(record.Beams, rebuild);
}

void RebuildCabinets(const rProjectFile& record, const TAcousticProject& project, const TLayerList& layers,
                     IProjectRebuildHost& host) {
  // A null from CreateCabinet, when the model is missing, is not looked at here.
  for (const rPRJCabinet& stored : record.Cabinets) host.CreateCabinet(CabinetSpecFromRecord(stored, layers, project));
}

void RebuildMics(const rProjectFile& record, const TAcousticProject& project, IProjectRebuildHost& host) {
  const int fileMajor = record.Header.FileMajorVer.Get();
  // The speed of sound is read after the stored settings are applied, and the file's major version
  // goes to each microphone's conversion.
  const double speedOfSound = project.PhysicalSpace().SpeedOfSound();
  std::vector<TNewMic> specs;
  specs.reserve(record.Measures.size());
  for (const rPRJMeasure& stored : record.Measures) specs.push_back(MicSpecFromRecord(stored, fileMajor, speedOfSound));
  // Every microphone spec is gathered first and handed to the window in one call.
  host.CreateMeasurePoints(specs);
}

void RebuildOverlays(const rProjectFile& record, IProjectRebuildHost& host) {
  // A size of zero or less skips the overlays, whatever the list holds.
  if (record.OverlaysSize <= 0) return;
  for (const rPRJOverlay& stored : record.Overlays) {
    // A null overlay is skipped; any other overlay takes its stored number.
    if (TOverlay* overlay = host.CreateOverlay(OverlaySpecFromRecord(stored))) overlay->IDnumber = stored.IDnumber;
  }
}

void RebuildOrnaments(const rProjectFile& record, const TLayerList& layers, IProjectRebuildHost& host) {
  for (const rPRJOrnament& stored : record.Ornaments) {
    CreateOrnamentFromRecord(stored, {}, LayerAtOrGlobal(layers, stored.LayerID), host);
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
  // With a stored missing "/old/pics/hall.png" and the project at "/p/x.prj", the zone takes
  // "/p/hall.png" when that file exists; a query error counts as missing.
  if (std::filesystem::exists(beside, ec)) zone.ImageTexturePath = beside.string();
}

void RebuildZones(const rProjectFile& record, const std::filesystem::path& file, TAcousticProject& project,
                  const TLayerList& layers, IProjectRebuildHost& host) {
  const int fileMajor = record.Header.FileMajorVer.Get();
  // The map cell is fitted to the stored zones before any zone is created.
  FitCellToZonesToRead(record.MappingZones, project);
  for (const rPRJMappingZone& stored : record.MappingZones) {
    TMappingZone* zone = host.CreateZone(ZoneSpecFromRecord(stored, layers));
    if (zone == nullptr) continue;
    ApplyZoneRecord(stored, fileMajor, PictureFolderOf(file), *zone);
    // The beside-the-file lookup runs after the record is applied, so it checks the path the
    // record left.
    FindPictureBesideFile(file, *zone);
    host.ZoneFilled(*zone, FileHasZoneReference(fileMajor));
  }
  // The maps are sized once, after the last zone is in.
  SizeMapsOfReadZones(project);
}

}  // namespace

FileStatus ReadProjectToOpen(const std::filesystem::path& file, std::string_view softName, rProjectFile& record) {
  return ReadChosenFile(
      file, TDocumentKind::Project, softName, record,
      [&](rProjectFile& read) { return LoadProjectFile(file, read, softName); }, CheckProjectRecord);
}

void RebuildProject(const rProjectFile& record, const std::filesystem::path& file, TAcousticProject& project,
                    TLayerList& layers, TWindowSettings& window, IProjectRebuildHost& host) {
  ForgetModelsNotFound(host);
  // The settings come first; then layers, which later objects name, and processes, which groups
  // and cabinets name; ornaments come last.
  ApplyStaticData(record.GlobalStaticData, project, window);
  host.SettingsApplied(window);
  RebuildLayersOf(record, layers, host);
  RebuildProcesses(record, project, host);
  RebuildGroups(record, project, layers, host);
  RebuildCabinets(record, project, layers, host);
  RebuildMics(record, project, host);
  RebuildOverlays(record, host);
  RebuildZones(record, file, project, layers, host);
  RebuildOrnaments(record, layers, host);
}

void RecalculateAfterOpen(TAcousticProject& project) {
  if (project.ContinuousRender()) {
    // The flag is raised only around this call and lowered right after it.
    project.ForceCalculation = true;
    project.SetAllCabsNeedsCalculateMapsInZone(-1);
    project.ForceCalculation = false;
  }
  if (project.NMics() > 0) project.ReCalculateAllMics();
}

}  // namespace lumira
