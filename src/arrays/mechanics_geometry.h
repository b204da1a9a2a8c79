#pragma once
// Where the Mechanical Info picture draws its labels and markers, in the
// scene's coordinates (Y grows downwards): the cabinet numbers in front of
// the cabinets, the centre of gravity and its line, the frame's pick
// points, the points the array flies from with their labels, the lowest
// point, and how far the camera stands. Everything in front of the array
// is moved towards the viewer by the array's half depth, turned with the
// array about the vertical.

#include <vector>

#include "platform/scene3d/types3d.h"

namespace lumira {

class TCabArray;
class TRiggingFrame;

struct TMechanicsPoints {
  TBoundingBox Bounds;  // the array's global bounds
  float TurnY = 0;      // the array's turn about the vertical, degrees
  // One per cabinet, in chain order: where its number stands and its
  // absolute turn about Z (degrees).
  std::vector<TPoint3D> CabinetNumbers;
  std::vector<float> CabinetTurnsZ;
  TPoint3D Gravity;
  // Flown arrays hang: the gravity line goes up; stacked ones stand.
  bool GravityLineUp = true;
  std::vector<TPoint3D> PickPoints;
  // The points flown from: none (gravity out of range), one (one motor)
  // or the first and the last pick point (two motors).
  std::vector<TPoint3D> FlyPoints;
  TPoint3D RearLabel;
  TPoint3D FrontLabel;
  TPoint3D LowestCorner;
  TPoint3D BottomLabel;
  // Beside the highest point, mirroring the lowest point's label: where the
  // top label's bottom left corner stands.
  TPoint3D TopLabel;
  TPoint3D ArrayXDirection;
  // The camera's Z: -90 times the width of a wide array, -70 times the
  // height of a tall one, plus the array's Z.
  float CameraDistance = 0;
};

// The frame's pick points in the scene.
std::vector<TPoint3D> AbsolutePickPoints(const TRiggingFrame& frame);

TMechanicsPoints MechanicsPoints(const TCabArray& array, bool oneMotor);

}  // namespace lumira
