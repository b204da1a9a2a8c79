#pragma once
// IZoneHost: what the window's zones ask of the main window beyond what
// every venue object asks (IVenueObjectHost): the viewport's mouse on a
// new zone's surface and its zoom, the state of the window and of "Show
// Zone Edges", the question before adding into a hidden layer, the
// selection emptied, and the results' controls. The main window
// implements it; tests hand in a fake.

#include "venue/venue_object_host.h"

namespace lumira {

class TControl3D;

class IZoneHost : public IVenueObjectHost {
public:
  // Attaches the viewport's mouse handlers to a new zone's surface.
  virtual void BindZoneSurface(TControl3D& surface) = 0;
  // The view's zoom factor (ZoomOut / 700), which sizes the vertex marker.
  virtual double CoefMultZoom() const = 0;
  // "Show Zone Edges" is checked.
  virtual bool ShowZoneEdges() const = 0;
  // The main window is the active window (zones added by button or drawn
  // are active only then).
  virtual bool WindowActive() const = 0;
  // Asked before adding into a hidden active layer: false stops the adding.
  virtual bool CheckIfAddingOnInvisibleLayer() = 0;
  // Every selected object loses its flag and the selection is emptied.
  virtual void UnSelectAllObjects() = 0;
  // The render resolution changed: the render controls follow.
  virtual void UpdateRenderControls() = 0;
  // The normalised maximum level into the level boxes of the window and
  // of Preferences.
  virtual void ShowMaxLevel(double maxLevel) = 0;
};

}  // namespace lumira
