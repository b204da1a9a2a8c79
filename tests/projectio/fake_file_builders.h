#pragma once
// The window's builders in a test world: each kind is built by the part
// the test points at; a kind without one is not built. A test that needs
// more of one builder overrides it.

#include "arrays/line_arrays.h"
#include "clusters/clusters.h"
#include "layers/layer_operations.h"
#include "measure/microphones.h"
#include "measure/overlays.h"
#include "model/beam_steering.h"
#include "model/cab_array.h"
#include "projectio/project_opener.h"
#include "projectio/stored_pictures.h"
#include "sources/single_cabinets.h"
#include "venue/ornaments.h"
#include "zones/zones.h"

namespace lumira::test {

class TFakeFileBuilders : public IProjectRebuildHost {
public:
  TModelLookup* GroupModels() override { return lookup; }
  void InsertArray(TCabArray& array, TZeLayer& layer) override {
    if (arrays != nullptr) arrays->InsertNewArray(array, layer, array.IsActive());
  }
  void InsertCluster(TCluster& cluster, TZeLayer& layer) override {
    if (clusters != nullptr) clusters->InsertNewCluster(cluster, layer, cluster.Active());
  }
  void InsertBeam(TBeamContainer& column, TZeLayer& layer) override {
    if (clusters != nullptr) clusters->InsertNewBeamSteeringInterface(column, layer, column.Active());
  }

  TZeLayer& AddLayer() override { return layers->AddLayer(); }
  void ProcessesAdded(std::span<TGenericDSPProcess* const>) override {}
  TCabinet* CreateCabinet(const TNewCabinet& spec) override {
    return cabinets != nullptr ? cabinets->CreateCabinet(spec) : nullptr;
  }
  TMappingZone* CreateZone(const TNewZone& spec) override {
    return zones != nullptr ? zones->CreateMappingZone(spec) : nullptr;
  }
  void ZoneFilled(TMappingZone& zone, bool fileHasReference) override {
    if (loadPictures) LoadStoredPicture(*zones, zone, fileHasReference);
  }
  TOrnament* CreateOrnament(const TNewOrnament& spec) override {
    return ornaments != nullptr ? ornaments->CreateOrnament(spec) : nullptr;
  }

  void SettingsApplied(const TWindowSettings&) override {}
  void LayersAdded(std::span<TZeLayer* const>) override {}
  void LayersRebuilt() override {}
  void CreateMeasurePoints(std::span<const TNewMic> specs) override {
    if (mics != nullptr) mics->CreateMeasurePoints(specs);
  }
  TOverlay* CreateOverlay(const TNewOverlay& spec) override {
    if (overlays == nullptr) return nullptr;
    return overlays->AddOverlay(spec.Mag, spec.Phase, spec.Color, false, spec.Name, spec.Visible, false);
  }

  TModelLookup* lookup = nullptr;
  TLineArrays* arrays = nullptr;
  TClusters* clusters = nullptr;
  // Must be set for a venue import (its layers).
  TLayerOperations* layers = nullptr;
  TSingleCabinets* cabinets = nullptr;
  TZones* zones = nullptr;
  // A zone read loads its picture (zones set).
  bool loadPictures = false;
  TMicrophones* mics = nullptr;
  TOverlays* overlays = nullptr;
  TOrnaments* ornaments = nullptr;
};

}  // namespace lumira::test
