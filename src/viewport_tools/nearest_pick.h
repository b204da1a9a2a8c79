#pragma once
// The nearest of some scene nodes along the mouse's ray (the zones' surfaces
// and the single cabinets' meshes that an input plane looks behind). The
// distance is measured along the ray in the scene, from its origin, so the
// frame of the camera (turned and moved dummies) never favours a farther
// node. Hidden nodes take no part; ties keep the earlier candidate.

#include <span>

#include "platform/scene3d/mouse_dispatch.h"

namespace lumira {

struct TNearestHit {
  TControl3D* Node = nullptr;  // null: nothing hit
  TPoint3D Point;              // the hit, in the scene
  TLocalRay Ray;               // the ray in the node's coordinates
};

TNearestHit NearestAlongRay(std::span<TControl3D* const> candidates, const TSceneRay& ray);

// The scene ray of a ray given in `node`'s coordinates.
TSceneRay SceneRayOf(const TControl3D& node, const TVector3D& rayPos, const TVector3D& rayDir);

}  // namespace lumira
