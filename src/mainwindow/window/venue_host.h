#pragma once
// TVenueHost: the main window's side of the venue page and of its zones
// and ornaments (IZoneHost, IOrnamentHost, IVenuePageHost): the viewport's
// mouse and zoom, the layers, the selection, the venue object list, the
// outline tool and the results' controls. The window makes it before the
// venue, and before the layers, the cabinets and the results display it
// reaches; it reaches them through the window when it is called.

#include "mainwindow/window/main_zones.h"
#include "venue/ornaments.h"
#include "zones/zone_host.h"

namespace lumira {

class TMainForm;

class TVenueHost final : public IZoneHost, public IOrnamentHost, public IVenuePageHost {
public:
  explicit TVenueHost(TMainForm& form) : form_(form) {}

  // --- IVenueObjectHost (zones and ornaments) -----------------------------------------
  void JoinLayer(TZeControl3D& object, TZeLayer& layer, bool isLocked) override;
  void PopupChangeLayer(TZeControl3D& object) override;
  void UpdateLastSelection() override;
  void ListAllVenueObjects() override;
  void Repaint() override;

  // --- IZoneHost -------------------------------------------------------------------------
  void BindZoneSurface(TControl3D& surface) override;
  double CoefMultZoom() const override;
  bool ShowZoneEdges() const override;
  bool WindowActive() const override;
  bool CheckIfAddingOnInvisibleLayer() override;
  void UnSelectAllObjects() override;
  void UpdateRenderControls() override;
  void ShowMaxLevel(double maxLevel) override;

  // --- IOrnamentHost ------------------------------------------------------------------------
  void BindOrnamentMesh(TControl3D& copy) override;

  // --- IVenuePageHost ---------------------------------------------------------------------------
  // "Draw Surface": the outline tool on the plane of the view, the placing
  // cursor on the viewport and its planes.
  void StartOutline() override;

private:
  TMainForm& form_;
};

}  // namespace lumira
