#pragma once
// A project rebuilt from the record a file gave: settings, layers, DSP
// processes, line arrays, clusters, columns, single cabinets,
// microphones, overlays, zones and ornaments, in the order their
// references need (processes before the sources that use them). The window's
// builders make each object with its frame and 3D object; this part
// decides what each record asks of them.

#include <filesystem>
#include <span>
#include <string_view>

#include "files/project_file.h"
#include "measure/microphones.h"
#include "projectio/record_builders.h"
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

// What opening a project needs of the window beyond the builders of every
// file.
class IProjectRebuildHost : public IRecordBuilders {
public:
  // The stored settings are in the project and in `window`: the controls
  // show them.
  virtual void SettingsApplied(const TWindowSettings& window) = 0;
  // The layers made from the records (beyond the global one), for their
  // frames.
  virtual void LayersAdded(std::span<TZeLayer* const> layers) = 0;
  // The layers and the active layer are set.
  virtual void LayersRebuilt() = 0;
  // The microphones' builder (their markers, rows and curves), all of a
  // file at once.
  virtual void CreateMeasurePoints(std::span<const TNewMic> specs) = 0;
  // The overlay builder (its row and curves, shown); the overlay then
  // takes its stored number.
  virtual TOverlay* CreateOverlay(const TNewOverlay& spec) = 0;
};

// Reads a project file to open it. A file of another program, a damaged
// one, and one holding values or counts beyond what the program takes are
// refused with the message that says why, `record` left as it was.
FileStatus ReadProjectToOpen(const std::filesystem::path& file, std::string_view softName, rProjectFile& record);

// Rebuilds a cleared project from `record`, read from `file` (whose
// picture folder the zones look in), through the window's builders. Once
// every zone is in, the maps are sized to the zones (SizeMapsOfReadZones).
void RebuildProject(const rProjectFile& record, const std::filesystem::path& file, TAcousticProject& project,
                    TLayerList& layers, TWindowSettings& window, IProjectRebuildHost& host);

// The calculations a project starts with once it is open (its events on):
// in continuous mode every map is computed at once, and the microphones
// again.
void RecalculateAfterOpen(TAcousticProject& project);

}  // namespace lumira
