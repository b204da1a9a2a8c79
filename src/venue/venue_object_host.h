#pragma once
// IVenueObjectHost: what the builders of the venue's objects (zones and
// ornaments) ask of the main window alike: the layers, the selection, the
// venue object list and the viewport. The main window implements it in
// an adapter of its own; tests hand in a fake.

namespace lumira {

class TZeControl3D;
class TZeLayer;

class IVenueObjectHost {
public:
  virtual ~IVenueObjectHost() = default;

  // The object joins a layer: its list, its visibility, its own lock
  // `isLocked`, and the locked list when the layer is locked.
  virtual void JoinLayer(TZeControl3D& object, TZeLayer& layer, bool isLocked) = 0;
  // "Change to Layer" at the mouse for the object.
  virtual void PopupChangeLayer(TZeControl3D& object) = 0;
  // "List All Venue Objects".
  virtual void ListAllVenueObjects() = 0;
  // The viewport draws again.
  virtual void Repaint() = 0;
};

}  // namespace lumira
