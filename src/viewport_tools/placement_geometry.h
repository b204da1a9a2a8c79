#pragma once
// Where an object placed with the mouse lands and how it is turned.
//
// A cabinet lands with its base on the point under the pointer (no lift on
// a zone's surface, which is already the listening height), turned by the
// placement panel's angles times the count of objects placed so far
// ("Incremental"); dropped on another cabinet it is stacked against the
// face under the pointer, centred across the width difference and turned as
// that cabinet. An ornament lands at the point, lifted to the listening
// height of a zone under it, about its model's origin centre.

#include <optional>

#include "platform/scene3d/types3d.h"

namespace lumira {

struct TBoxSize {
  double Width = 0, Height = 0, Depth = 0;
};

// The cabinet a new one is stacked against.
struct TStackBase {
  TPoint3D Position;
  double RotY = 0, RotZ = 0, RotX = 0;  // degrees (RotX: the cabinet's own X turn)
  TBoxSize Model;
  // The cabinet stands in its model's default placement.
  bool DefaultPlacement = true;
};

// What the pointer is over.
enum class TDropTarget { Plane, ZoneSurface, OrnamentMesh, CabinetMesh };

struct TPanelTurn {
  double RotZNB = 0;  // "Cabinet Rotation. Z axis"
  double RotYNB = 0;  // "Cabinet Rotation. Y axis"
  int Count = 1;      // AcumOffRB's tag
  TPoint3D Angles() const;
};

struct TPlacement {
  TPoint3D Position;
  TPoint3D Rotation;  // degrees
};

// `origin` is the model's first origin centre (zero without one); `base`
// is required for a cabinet mesh.
TPlacement PlaceCabinet(const TBoxSize& model, const TPoint3D& origin, TDropTarget target, const TPoint3D& hit,
                        const TStackBase* base, const TPanelTurn& turn);

// `listenLevel`: that of the zone the pointer is over, if any.
TPlacement PlaceOrnament(const TPoint3D& originCenter, const TPoint3D& hit, std::optional<double> listenLevel,
                         const TPanelTurn& turn);

}  // namespace lumira
