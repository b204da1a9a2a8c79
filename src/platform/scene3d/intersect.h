#pragma once
// Ray intersections in one frame of coordinates. A ray is an origin and a
// direction; only points at or ahead of the origin (parameter t >= 0, or
// t > 0 where said) count. Arithmetic is in double, results single.

#include "platform/scene3d/types3d.h"

namespace lumira {

// Plane through planePoint with normal planeNormal. No hit when the ray runs
// parallel to the plane or the plane lies behind the origin (t < 0).
bool RayCastPlaneIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, const TPoint3D& planePoint,
                           const TPoint3D& planeNormal, TPoint3D& hit);

// Axis-aligned cuboid given by its centre and size. Returns the number of
// crossings ahead of the origin: 2 (entry `nearHit`, exit `farHit`), 1 when
// the origin is inside (both points are the exit), 0 when missed.
int RayCastCuboidIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, const TPoint3D& center,
                           float width, float height, float depth, TPoint3D& nearHit, TPoint3D& farHit);

// The same for a bounding box.
int RayCastBoxIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, const TBoundingBox& box,
                        TPoint3D& nearHit, TPoint3D& farHit);

// Triangle a, b, c seen from either side; hits need t > 0. Points on an
// edge count. `t` receives the ray parameter of the hit.
bool RayCastTriangleIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, const TPoint3D& a,
                              const TPoint3D& b, const TPoint3D& c, TPoint3D& hit, double* t = nullptr);

}  // namespace lumira
