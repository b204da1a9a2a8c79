#pragma once
// A project rebuilt from the record a file gave: settings, layers, DSP
// processes, line arrays, clusters, columns, single cabinets,
// microphones, overlays, zones and ornaments, in the order their
// references need (processes before the sources that use them). The window's
// builders make each object with its frame and 3D object; this part
// decides what each record asks of them.

#include <filesystem>
#include <functional>
#include <string_view>

#include "files/project_file.h"
#include "measure/microphones.h"
#include "projectio/ornament_records.h"
#include "projectio/settings_records.h"
#include "projectio/source_groups.h"
#include "projectio/stored_overlays.h"
#include "sources/single_cabinets.h"
#include "zones/zones.h"

namespace lumira {

class TAcousticProject;
class TGenericDSPProcess;
class TLayerList;
class TMappingZone;
class TMicPoint;
class TOverlay;
class TZeLayer;

// The window's side; empty ones do nothing (builders: nothing is built).
struct TOpenHooks {
  // The stored settings are in the project and in `window`: the controls
  // show them.
  std::function<void(const TWindowSettings& window)> SettingsApplied;
  // A layer made from a record (beyond the global one), for its frame.
  std::function<void(TZeLayer& layer)> LayerAdded;
  // The layers and the active layer are set.
  std::function<void()> LayersRebuilt;
  // A process filled from its block, for its row.
  std::function<void(TGenericDSPProcess& process)> ProcessAdded;
  // Line arrays, clusters and columns, on their stored layers.
  TGroupHooks Groups;
  // The single-cabinet builder; null when the model is missing.
  std::function<TCabinet*(const TNewCabinet& spec)> CreateCabinet;
  // The zone builder; then the zone's own fields are applied and
  // ZoneFilled loads its picture and refreshes its frame. Once every zone
  // is in, the maps are sized to the zones (SizeMapsOfReadZones).
  std::function<TMappingZone*(const TNewZone& spec)> CreateZone;
  std::function<void(TMappingZone& zone)> ZoneFilled;
  // The microphone builder (its marker, row and curves).
  std::function<TMicPoint*(const TNewMic& spec)> CreateMeasurePoint;
  // The overlay builder (its row and curves, shown); the overlay then
  // takes its stored number.
  std::function<TOverlay*(const TNewOverlay& spec)> CreateOverlay;
  // The ornament builder; null when the library lacks the model.
  TCreateOrnament CreateOrnament;
};

// Reads a project file to open it. A file of another program, a damaged
// one, and one holding values or counts beyond what the program takes are
// refused with the message that says why, `record` left as it was.
FileStatus ReadProjectToOpen(const std::filesystem::path& file, std::string_view softName, rProjectFile& record);

// Rebuilds a cleared project from `record`, read from `file` (whose
// picture folder the zones look in).
void RebuildProject(const rProjectFile& record, const std::filesystem::path& file, TAcousticProject& project,
                    TLayerList& layers, TWindowSettings& window, const TOpenHooks& hooks);

// The calculations a project starts with once it is open (its events on):
// in continuous mode every map is computed at once, and the microphones
// again.
void RecalculateAfterOpen(TAcousticProject& project);

}  // namespace lumira
