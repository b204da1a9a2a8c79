// The window's builders for the objects files bring.
#include "mainwindow/window/file_builders_host.h"

#include "document/host_services.h"
#include "layers/layer_operations.h"
#include "library/model_library.h"
#include "mainwindow/process_panels/dsp_panel.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/window/main_project.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/main_zones.h"
#include "mainwindow/window/window_host.h"
#include "measure/overlays.h"
#include "model/beam_steering.h"
#include "measure/response_view.h"
#include "projectio/stored_pictures.h"
#include "venue/ornaments.h"

namespace lumira {

// The progress starts with the file's whole object count, and each built object steps it.
TFileBuildersHost::TFileBuildersHost(const TMainProjectParts& parts, TMainProject& project, bool opening,
                                     int64_t objects)
    : parts_(parts),
      project_(project),
      opening_(opening),
      progress_(parts.Host.ProgressBar(), parts.Window.Widget(), parts.Project.WorkPulse, objects) {}

// Groups read from a file look up their models in the library.
TModelLookup* TFileBuildersHost::GroupModels() { return &parts_.Library.Lookup(); }

void TFileBuildersHost::InsertArray(TCabArray& array, TZeLayer& layer) {
  // InsertGroup counts the array together with each of its cabinets.
  InsertGroup(array, [&] { parts_.Arrays.InsertFromFile(array, layer, opening_); });
}

void TFileBuildersHost::InsertCluster(TCluster& cluster, TZeLayer& layer) {
  InsertGroup(cluster, [&] { parts_.Clusters.InsertFromFile(cluster, layer, opening_); });
}

// A column has the tab and editor of a cluster.
void TFileBuildersHost::InsertBeam(TBeamContainer& column, TZeLayer& layer) {
  // Columns share the clusters' insertion and its opening flag, which keeps the stored states of
  // the cabinets.
  InsertGroup(column, [&] { parts_.Clusters.InsertFromFile(column, layer, opening_); });
}

TZeLayer& TFileBuildersHost::AddLayer() {
  // The layer is added to the model first, then given its interface, and then counted once.
  TZeLayer& layer = parts_.Layers.Operations().AddLayer();
  parts_.Layers.AddInterfaceToLayer(layer);
  return *Built(&layer);
}

void TFileBuildersHost::ProcessesAdded(std::span<TGenericDSPProcess* const> processes) {
  // Each DSP process gets its interface and steps the bar by one through the callback.
  parts_.DSP.Commands().AddInterfaceToDSPProcesses(processes, [this] { progress_.Step(1); });
}

TCabinet* TFileBuildersHost::CreateCabinet(const TNewCabinet& spec) {
  // Built counts the cabinet and returns the pointer unchanged, including a null one.
  return Built(parts_.Cabinets.Cabinets().CreateCabinet(spec));
}

TMappingZone* TFileBuildersHost::CreateZone(const TNewZone& spec) {
  return Built(parts_.Zones.Zones().CreateMappingZone(spec));
}

void TFileBuildersHost::ZoneFilled(TMappingZone& zone, bool fileHasReference) {
  // Loads the zone's stored picture, telling the loader whether the file referenced one.
  LoadStoredPicture(parts_.Zones.Zones(), zone, fileHasReference);
}

TOrnament* TFileBuildersHost::CreateOrnament(const TNewOrnament& spec) {
  return Built(parts_.VenueObjects.Ornaments().CreateOrnament(spec));
}

// The settings argument is not read; the project shows the settings itself.
void TFileBuildersHost::SettingsApplied(const TWindowSettings&) { project_.ShowSettings(); }

void TFileBuildersHost::LayersAdded(std::span<TZeLayer* const> layers) {
  parts_.Layers.AddInterfaceToLayers(layers, [this] { progress_.Step(1); });
}

void TFileBuildersHost::LayersRebuilt() { parts_.Layers.LayersReplaced(); }

void TFileBuildersHost::CreateMeasurePoints(std::span<const TNewMic> specs) {
  // Each microphone steps the bar as it is created.
  parts_.VenueObjects.Microphones().CreateMeasurePoints(specs, [this] { progress_.Step(1); });
}

TOverlay* TFileBuildersHost::CreateOverlay(const TNewOverlay& spec) {
  TMainVenueObjects& venue = parts_.VenueObjects;
  TOverlay* overlay =
      venue.Overlays().AddOverlay(spec.Mag, spec.Phase, spec.Color, false, spec.Name, spec.Visible, false);
  // The new overlay is shown in the response view before it is counted.
  venue.Responses().ShowOverlay(overlay);
  return Built(overlay);
}

}  // namespace lumira
