// A whole project into one file record and onto disk.
#include "projectio/project_saver.h"

#include <algorithm>

#include "document/layer_list.h"
#include "model/acoustic_project.h"
#include "projectio/cabinet_records.h"
#include "projectio/layer_records.h"
#include "projectio/mic_records.h"
#include "projectio/ornament_records.h"
#include "projectio/process_records.h"
#include "projectio/saved_pictures.h"
#include "projectio/source_groups.h"
#include "projectio/stored_overlays.h"
#include "projectio/stored_ranges.h"
#include "projectio/zone_records.h"

namespace lumira {
namespace {

// Microphones and ornaments; the overlays are filled apart, since a curve
// too long for its record refuses the save.
void FillVenueObjects(const TAcousticProject& project, rProjectFile& record) {
  // Record i is written from the i-th microphone, so the file keeps the project's order.
  record.Measures.resize(project.Mics.size());
  for (std::size_t i = 0; i < project.Mics.size(); ++i) MicToProjectRecord(record.Measures[i], *project.Mics[i]);
  record.Ornaments.resize(project.Ornaments.size());
  for (std::size_t i = 0; i < project.Ornaments.size(); ++i) {
    OrnamentToProjectRecord(record.Ornaments[i], *project.Ornaments[i]);
  }
}

void FillObjects(const TAcousticProject& project, const TLayerList& layers, const TSaveRequest& request,
                 rProjectFile& record) {
  record.Layers = LayersToProjectRecords(layers);
  record.Cabinets.resize(project.Cabinets.size());
  for (std::size_t i = 0; i < project.Cabinets.size(); ++i) {
    CabinetToSystemRecord(record.Cabinets[i], *project.Cabinets[i]);
  }
  record.CabArrays = ArrayRecordsOf(project);
  record.Clusters = ClusterRecordsOf(project);
  record.Beams = BeamRecordsOf(project);
  record.MappingZones.resize(project.MappingZones.size());
  for (std::size_t i = 0; i < project.MappingZones.size(); ++i) {
    ZoneToProjectRecord(record.MappingZones[i], *project.MappingZones[i]);
  }
  // Process i goes to slot i, so on reading, the stored number i+1 resolves through
  // ProcessOrBypass back to DSPProcessList[i].
  record.DSPProcess.resize(project.DSPProcessList.size());
  for (std::size_t i = 0; i < project.DSPProcessList.size(); ++i) {
    const TGenericDSPProcess& process = *project.DSPProcessList[i];
    record.DSPProcess[i].ProcessActive = process.Active() ? 1 : 0;
    ProcessToDspCabinet(record.DSPProcess[i].DSPProcess, process, {request.Brand, request.SoftwareName});
  }
  // A negative light count gives no lights; every light gets the same fixed values, not the
  // scene's own.
  record.Lights.resize(static_cast<std::size_t>(std::max(0, request.Window.NLights)));
  for (rPRJLight& light : record.Lights) {
    light.LightType = 1;
    light.Color = 0xFFFFFFFFu;
    light.SpotCutOff = 180.0;
    light.SpotExponent = 100.0;
    light.Active = 1;
  }
  // The sub-arrangements are sized to the project's count but left at their defaults.
  record.SubArrangements.resize(project.SubArrangements.size());
  FillVenueObjects(project, record);
}

}  // namespace

FileStatus BuildProjectRecord(const TAcousticProject& project, const TLayerList& layers, const TSaveRequest& request,
                              rProjectFile& record) {
  // The record is reset first, so nothing from an earlier use stays in it.
  record = rProjectFile{};
  // The header, settings and overlays can each refuse; the first refusal is returned, and the
  // record is then only partly filled.
  if (FileStatus header = FillHeader(record.Header, request.SoftwareName, request.Version,
                                     kProjectFileMajorVersion, 0);
      !header) {
    return header;
  }
  if (FileStatus block = FillStaticData(project, layers, request.Window, record.GlobalStaticData); !block) {
    return block;
  }
  if (FileStatus overlays = OverlaysToProjectRecords(project, record.Overlays); !overlays) return overlays;
  // The stored overlay size is derived from the number of overlay records.
  record.OverlaysSize = OverlaysSizeOf(record.Overlays.size());
  FillObjects(project, layers, request, record);
  // The light count in the settings is set from the list just built, so the two agree.
  record.GlobalStaticData.NLights.Set(static_cast<int32_t>(record.Lights.size()));
  return FileStatus::Ok();
}

FileStatus SaveProject(const TAcousticProject& project, const TLayerList& layers, const TSaveRequest& request) {
  rProjectFile record;
  if (FileStatus built = BuildProjectRecord(project, layers, request, record); !built) return built;
  // Every field is checked before anything touches the disk; pictures and the file are written
  // only after this check passes.
  if (FileStatus fits = CheckBeforeSaving(record, CheckProjectRecord); !fits) return fits;
  return SaveWithPictures(project, request.File, record.MappingZones,
                          [&] { return SaveProjectFile(request.File, record); });
}

}  // namespace lumira
