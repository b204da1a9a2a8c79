/*
 * Picks the nearest node a ray hits, and converts a ray given in a node's coordinates into scene
 * coordinates.
 */
#include "viewport_tools/nearest_pick.h"

namespace lumira {

TNearestHit NearestAlongRay(std::span<TControl3D* const> candidates, const TSceneRay& ray) {
  TNearestHit best;
  double bestDistance = 9999999999.0;
  for (TControl3D* node : candidates) {
    if (node == nullptr || !node->IsVisibleInScene()) continue;
    const TLocalRay local = LocalRayOf(*node, ray);
    TPoint3D hit;
    // Each node is tested with the ray in its own coordinates, and nodes the ray misses are
    // skipped.
    if (!node->RayCastIntersect(local.Pos.ToPoint3D(), local.Dir.ToPoint3D(), hit)) continue;
    const double d = hit.Distance(ray.Pos);
    if (d < bestDistance) {
      bestDistance = d;
      best = {node, hit, local};
    }
  }
  return best;
}

TSceneRay SceneRayOf(const TControl3D& node, const TVector3D& rayPos, const TVector3D& rayDir) {
  // The origin is transformed as a point and the direction as a direction, so the node's
  // translation does not shift the direction.
  return {node.LocalToAbsolute(rayPos.ToPoint3D()), node.LocalToAbsoluteDirection(rayDir).ToPoint3D()};
}

}  // namespace lumira
