#pragma once
// TVenueHost: the main window's side of the venue page and of its zones
// and ornaments (IZoneHost, IOrnamentHost, IVenuePageHost): the viewport's
// mouse and zoom, the layers, the selection, the venue object list, the
// outline tool and the results' controls. The window makes it before the
// venue, and before the layers, the cabinets and the results display it
// reaches: the window connects them once they exist.

#include "mainwindow/window/late_parts.h"
#include "mainwindow/window/main_zones.h"
#include "venue/ornaments.h"
#include "zones/zone_host.h"

namespace lumira {

class IHostServices;
class TLayerOperations;
class TMainActions;
class TMainCabinets;
class TMainZones;
class TObjectMouse;
class TResultsView;
class TSelection;
class TViewController;
class TViewport3D;
class TViewportInput;

// What exists when the venue is made.
struct TVenueHostParts {
  QWidget& Window;
  IHostServices& Host;
  TViewport3D& Viewport;
  TViewController& Views;
  TViewportInput& Input;
  TSelection& Selection;
  TObjectMouse& ObjectMouse;
  TMainActions& Actions;
};

// What the window makes after the venue.
struct TVenueHostLateParts {
  TMainZones& Zones;
  TResultsView& Results;
  TLayerOperations& Layers;
  TMainCabinets& Cabinets;
};

class TVenueHost final : public IZoneHost, public IOrnamentHost, public IVenuePageHost {
public:
  explicit TVenueHost(const TVenueHostParts& parts) : parts_(parts) {}
  void Connect(const TVenueHostLateParts& late) { late_.Connect(late); }

  // --- IVenueObjectHost (zones and ornaments) -----------------------------------------
  void JoinLayer(TZeControl3D& object, TZeLayer& layer, bool isLocked) override;
  void PopupChangeLayer(TZeControl3D& object) override;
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
  const TVenueHostParts parts_;
  TLateParts<TVenueHostLateParts> late_;
};

}  // namespace lumira
