/*
 * Computes scene points from the mouse's ray in four-component form, for placing and dragging
 * objects.
 */
#include "viewport_tools/mouse_ray.h"

#include <cmath>

namespace lumira {
namespace {

TPoint3D Masked(const TPoint3D& p, const TPoint3D& mask) { return {p.X * mask.X, p.Y * mask.Y, p.Z * mask.Z}; }

}  // namespace

double Length4(const TVector3D& v) {
  // Example: an origin (3, 0, 4, 1) has length sqrt(26), not 5, because W counts.
  return std::sqrt(double(v.X) * v.X + double(v.Y) * v.Y + double(v.Z) * v.Z + double(v.W) * v.W);
}

TPoint3D PositionFromMouseRay(const TVector3D& rayPos, const TVector3D& rayDir, const TPoint3D& cameraAbsolute,
                              const TPoint3D& moveMask) {
  const double k = -Length4(rayPos);
  const double x = rayDir.X * k - cameraAbsolute.X;
  const double y = rayDir.Y * k - cameraAbsolute.Y;
  const double z = rayDir.Z * k - cameraAbsolute.Z;
  const double w = rayDir.W * k - 1.0;  // the camera's place is a point
  // Example: rayPos (0,0,0,1), rayDir (0,0,1,0), camera at the origin: k = -1, v = (0,0,-1), w =
  // -1, result (0,0,1) before masking. A W within 0.0001 of zero leaves the components undivided.
  const double d = std::abs(w) > 0.0001 ? w : 1.0;
  return Masked({static_cast<float>(x / d), static_cast<float>(y / d), static_cast<float>(z / d)}, moveMask);
}

TPoint3D RayReach(const TVector3D& rayPos, const TVector3D& rayDir, const TPoint3D& moveMask) {
  const auto k = static_cast<float>(Length4(rayPos));
  return Masked(rayDir.ToPoint3D() * k, moveMask);
}

}  // namespace lumira
