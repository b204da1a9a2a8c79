#pragma once
// Arithmetic on the mouse's ray as four-component vectors (origin W = 1,
// direction W = 0), where the length of a vector counts all four.

#include "platform/scene3d/types3d.h"

namespace lumira {

// Length over X, Y, Z and W.
double Length4(const TVector3D& v);

// The point of the press ray at the camera's distance from the scene's
// origin, minus the camera's place, masked per axis (GetPosition3DFromMouse):
// v := D x (-|O|) - C over all four components, then divided by its W
// (unless |W| <= 0.0001) and multiplied by `moveMask`.
TPoint3D PositionFromMouseRay(const TVector3D& rayPos, const TVector3D& rayDir, const TPoint3D& cameraAbsolute,
                              const TPoint3D& moveMask);

// RayDir x |RayPos| x MoveMask: where a drag puts what follows the ray.
TPoint3D RayReach(const TVector3D& rayPos, const TVector3D& rayDir, const TPoint3D& moveMask);

}  // namespace lumira
