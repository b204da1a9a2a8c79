#pragma once
// Ray tests against the meshes of a zone shape, so that a zone is picked on
// its faces, walls or listening surface rather than on its bounding box.

#include "platform/scene3d/mesh_data.h"

namespace lumira {

// Points on the line A-B: P1 and P2 lie on the same side (an edge point
// counts as the same side).
bool SameSide(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& a, const TPoint3D& b);

// Crossing of the ray with triangle ABC, strictly ahead of the origin;
// either face counts, and a point on an edge counts as inside.
bool RayTriangleIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, const TPoint3D& a,
                          const TPoint3D& b, const TPoint3D& c, TPoint3D& p);

// The first triangle in index order that the ray crosses gives the hit (not
// the nearest: zone meshes are flat or simple enough, and callers rely on
// the order). A ray missing the mesh's bounds tests no triangle.
bool RayCastMesh(const TMeshData& mesh, const TPoint3D& rayPos, const TPoint3D& rayDir,
                 TPoint3D& hit);

}  // namespace lumira
