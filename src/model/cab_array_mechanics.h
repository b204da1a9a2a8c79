#pragma once
// The computed mechanics of a line array (weights, centre of gravity,
// pick-up loads, adapter and warnings), with the cable inputs the
// Mechanical Info window sets.

#include <cstdint>
#include <string>

#include "platform/scene3d/types3d.h"

namespace lumira {

class TControl3D;

struct TMechanicalData {
  double ElevationOrigin = 0;
  double ClusterHeight = 0;
  double ClusterWidth = 0;
  double ClusterDepth = 0;
  double MostTopPoint = 0;
  double MostBottomPoint = 0;
  double TotalWeight = 0;
  double MaxSupportWeightOnRigging = 0;
  TPoint3D GravityCenter;
  bool RigFrameExists = false;
  TControl3D* RigFrame = nullptr;
  int32_t FlyingPoint = 0;
  int32_t AdapterRigPoint1 = 0;
  int32_t AdapterRigPoint2 = 0;
  std::string AdapterPosition;
  bool GravityCenterOutOfRange = false;
  bool WeightExceded = false;
  double CableWeightPerMeter = 0;
  bool IncludeCableInCalculation = false;
  double FrontPickupLoad = 0;
  double RearPickupLoad = 0;
  int32_t NMotors = 0;
};

}  // namespace lumira
