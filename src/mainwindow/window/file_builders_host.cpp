// The window's builders for the objects files bring.
#include "mainwindow/window/file_builders_host.h"

#include "layers/layer_operations.h"
#include "library/model_library.h"
#include "mainwindow/dsp/dsp_panel.h"
#include "mainwindow/window/main_arrays.h"
#include "mainwindow/window/main_cabinets.h"
#include "mainwindow/window/main_clusters.h"
#include "mainwindow/window/main_form.h"
#include "mainwindow/window/main_layers.h"
#include "mainwindow/window/main_library.h"
#include "mainwindow/window/main_project.h"
#include "mainwindow/window/main_venue_objects.h"
#include "mainwindow/window/main_zones.h"
#include "measure/overlays.h"
#include "model/beam_steering.h"
#include "measure/response_view.h"
#include "projectio/stored_pictures.h"
#include "venue/ornaments.h"

namespace lumira {

TModelLookup* TFileBuildersHost::GroupModels() { return &form_.Library().Lookup(); }

void TFileBuildersHost::InsertArray(TCabArray& array, TZeLayer& layer) {
  form_.LineArrays().InsertFromFile(array, layer, opening_);
}

void TFileBuildersHost::InsertCluster(TCluster& cluster, TZeLayer& layer) {
  form_.ClusterTabs().InsertFromFile(cluster, layer, opening_);
}

// A column has the tab and editor of a cluster.
void TFileBuildersHost::InsertBeam(TBeamContainer& column, TZeLayer& layer) {
  form_.ClusterTabs().InsertFromFile(column, layer, opening_);
}

TZeLayer& TFileBuildersHost::AddLayer() {
  TZeLayer& layer = form_.LayerPanel().Operations().AddLayer();
  form_.LayerPanel().AddInterfaceToLayer(layer);
  return layer;
}

void TFileBuildersHost::ProcessAdded(TGenericDSPProcess& process) {
  form_.DSPPanel().Commands().AddInterfaceToDSPProcess(&process);
}

TCabinet* TFileBuildersHost::CreateCabinet(const TNewCabinet& spec) {
  return form_.CabinetList().Cabinets().CreateCabinet(spec);
}

TMappingZone* TFileBuildersHost::CreateZone(const TNewZone& spec) {
  return form_.Zones().Zones().CreateMappingZone(spec);
}

void TFileBuildersHost::ZoneFilled(TMappingZone& zone, bool fileHasReference) {
  LoadStoredPicture(form_.Zones().Zones(), zone, fileHasReference);
}

TOrnament* TFileBuildersHost::CreateOrnament(const TNewOrnament& spec) {
  return form_.VenueObjects().Ornaments().CreateOrnament(spec);
}

void TFileBuildersHost::SettingsApplied(const TWindowSettings&) { form_.ProjectFiles().ShowSettings(); }

void TFileBuildersHost::LayerAdded(TZeLayer& layer) { form_.LayerPanel().AddInterfaceToLayer(layer); }

void TFileBuildersHost::LayersRebuilt() { form_.LayerPanel().LayersReplaced(); }

TMicPoint* TFileBuildersHost::CreateMeasurePoint(const TNewMic& spec) {
  return form_.VenueObjects().Microphones().CreateMeasurePoint(spec);
}

TOverlay* TFileBuildersHost::CreateOverlay(const TNewOverlay& spec) {
  TMainVenueObjects& venue = form_.VenueObjects();
  TOverlay* overlay =
      venue.Overlays().AddOverlay(spec.Mag, spec.Phase, spec.Color, false, spec.Name, spec.Visible, false);
  venue.Responses().ShowOverlay(overlay);
  return overlay;
}

}  // namespace lumira
