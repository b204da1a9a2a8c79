#pragma once
// A recording fake of the main window's side of the zones and ornaments
// (IZoneHost, IOrnamentHost) and of the venue list's widgets
// (IVenueListView). An object joins a layer as the layer panel joins it;
// the answers the window would give are fields a test sets.

#include <string>
#include <utility>
#include <vector>

#include "document/project_document.h"
#include "scene/ze_control3d.h"
#include "scene/ze_layer.h"
#include "venue/ornaments.h"
#include "venue/venue_list.h"
#include "zones/zone_host.h"

namespace lumira::test {

class TFakeVenueHost final : public IZoneHost, public IOrnamentHost {
public:
  explicit TFakeVenueHost(TProjectDocument& document) : document_(document) {}

  void JoinLayer(TZeControl3D& object, TZeLayer& layer, bool isLocked) override {
    object.SetMyLayer(&layer);
    layer.ObjListInLayer.push_back(&object);
    object.SetVisible(layer.Visible());
    object.SetIsLocked(isLocked);
    if (isLocked || layer.IsLocked()) document_.LockedList().Add(&object);
  }
  void PopupChangeLayer(TZeControl3D& object) override { popups.push_back(&object); }
  void ListAllVenueObjects() override { ++listings; }
  void Repaint() override { ++repaints; }

  void BindZoneSurface(TControl3D& surface) override { bound.push_back(&surface); }
  double CoefMultZoom() const override { return zoom; }
  bool ShowZoneEdges() const override { return edges; }
  bool WindowActive() const override { return active; }
  bool CheckIfAddingOnInvisibleLayer() override { return addOnHiddenLayer; }
  void UnSelectAllObjects() override {
    for (TZeControl3D* object : document_.SelectedObjList().Snapshot()) object->SetIsObjectSelected(false);
    document_.SelectedObjList().Clear();
  }
  void UpdateRenderControls() override { ++renderControls; }
  void ShowMaxLevel(double maxLevel) override { maxLevels.push_back(maxLevel); }

  void BindOrnamentMesh(TControl3D& copy) override { bound.push_back(&copy); }

  double zoom = 1;
  bool edges = true;
  bool active = true;
  bool addOnHiddenLayer = true;
  std::vector<TZeControl3D*> popups;
  std::vector<TControl3D*> bound;
  std::vector<double> maxLevels;
  int listings = 0;
  int repaints = 0;
  int renderControls = 0;

private:
  TProjectDocument& document_;
};

class TFakeVenueListView final : public IVenueListView {
public:
  void ItemsChanged() override { ++changes; }
  void SetTabVisible(int tab, bool visible) override { shown.emplace_back(tab, visible); }

  int changes = 0;
  std::vector<std::pair<int, bool>> shown;
};

}  // namespace lumira::test
