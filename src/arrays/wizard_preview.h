#pragma once
// The Array Setup Wizard's preview without widgets: where the array being
// built stands (the window keeps its height when the array joins the
// venue), where its double-scale 3D copy hangs in the preview, and the
// preview's camera with its wheel and projection rules.

#include "platform/scene3d/types3d.h"

namespace lumira {

class TCabArray;
class TModelLibrary;

struct TPreviewPlacement {
  TPoint3D Container;  // the preview copy's container (scale 2)
  float CameraY = 0;   // the vertical scroll bar's value, within -8..0
};

// Places the array itself: a flown array (or horizontal cluster) at
// (2, -4 - its height, 0), a stacked one by its first element (half the
// height of its frame or cabinet model above the floor, a spacer on it);
// an empty stacked array stays where it is. Gives where the preview's
// container goes.
TPreviewPlacement PlaceArrayForPreview(TCabArray& array, const TModelLibrary& library);

// The camera of the preview: a rig of two turning dummies and a camera at
// (X, Y, Distance) with its angle of view; orthographic is an angle of 1.
struct TWizardCamera {
  static constexpr double kPerspectiveAngle = 45;
  static constexpr double kStartDistance = -12;

  double AngleOfView = kPerspectiveAngle;
  double Distance = kStartDistance;
  double X = 0;
  double Y = -1;

  void Reset() { *this = {}; }
  bool Orthographic() const { return AngleOfView < kPerspectiveAngle; }
  // A wheel turn (120 per notch): 0.3 per notch in perspective, as much on
  // screen in orthographic projection.
  void Wheel(int wheelDelta) { Distance += wheelDelta / 120.0 * 0.3 * (kPerspectiveAngle / AngleOfView); }
  // Nothing when the projection is already the one asked for.
  void SetOrthographic(bool value);
};

}  // namespace lumira
