/*
 * Tests a ray against a mesh triangle by triangle. RayCastMesh first rejects rays that miss the
 * mesh's bounding box, then walks the index triples and returns the first crossing that
 * RayTriangleIntersect finds. RayTriangleIntersect takes the ray's point on the triangle's plane
 * and keeps it only when SameSide places it inside all three edges. Sums are formed in double, so
 * differences of large float coordinates keep their precision.
 */
#include "scene/zone_picking.h"

#include <cmath>

#include "platform/scene3d/intersect.h"

namespace lumira {

namespace {

struct D3 {
  double X, Y, Z;
};

D3 Diff(const TPoint3D& a, const TPoint3D& b) {
  return {double(a.X) - b.X, double(a.Y) - b.Y, double(a.Z) - b.Z};
}
D3 Cross(const D3& a, const D3& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
double Dot(const D3& a, const D3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

// Below this |RayDir . N| the ray counts as parallel to the plane.
constexpr double kParallel = 1e-12;

}  // namespace

bool SameSide(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& a, const TPoint3D& b) {
  const D3 e = Diff(b, a);
  const float side = static_cast<float>(Dot(Cross(e, Diff(p1, a)), Cross(e, Diff(p2, a))));
  return side >= 0.0f;
}

bool RayTriangleIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, const TPoint3D& a,
                          const TPoint3D& b, const TPoint3D& c, TPoint3D& p) {
  // The normal's sign does not matter: t divides by d·n using this same n, so either face can be
  // hit.
  const D3 n = Cross(Diff(a, b), Diff(c, a));
  const D3 d{rayDir.X, rayDir.Y, rayDir.Z};
  const double denom = Dot(d, n);
  if (std::fabs(denom) < kParallel) return false;
  const double t = Dot(Diff(a, rayPos), n) / denom;
  // Rejects hits behind the origin or exactly at it, and also a NaN t.
  if (!(t > 0.0)) return false;
  const TPoint3D q(static_cast<float>(rayPos.X + t * d.X), static_cast<float>(rayPos.Y + t * d.Y),
                   static_cast<float>(rayPos.Z + t * d.Z));
  // Inside means being on the same side of each edge as the vertex opposite that edge.
  if (!SameSide(q, a, b, c) || !SameSide(q, b, c, a) || !SameSide(q, c, a, b)) return false;
  p = q;
  return true;
}

bool RayCastMesh(const TMeshData& mesh, const TPoint3D& rayPos, const TPoint3D& rayDir,
                 TPoint3D& hit) {
  const TBoundingBox box = mesh.BoundingBox();
  TPoint3D nearHit, farHit;
  if (RayCastCuboidIntersect(rayPos, rayDir, box.CenterPoint(), box.Width(), box.Height(),
                             box.Depth(), nearHit, farHit) == 0) {
    return false;
  }
  if (mesh.IsEmpty()) return false;
  const auto vertices = mesh.Vertices();
  const auto indices = mesh.Indices();
  // The condition t + 2 < size ignores one or two trailing indices that make no full triangle; a
  // triple with an out-of-range index is skipped.
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
    if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size()) continue;
    if (RayTriangleIntersect(rayPos, rayDir, vertices[i0].Position, vertices[i1].Position,
                             vertices[i2].Position, hit)) {
      return true;
    }
  }
  return false;
}

}  // namespace lumira
