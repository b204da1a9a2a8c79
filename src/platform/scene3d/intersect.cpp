/*
 * Computes ray hits on planes, axis-aligned boxes and triangles. Float inputs are widened to
 * double through the D3 helpers, and At turns a ray parameter back into a single-precision point.
 * The cuboid test builds a box and hands it to the slab test. The triangle test reports its
 * parameter so that mesh picking can keep the nearest hit.
 */
#include "platform/scene3d/intersect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumira {

namespace {

struct D3 {
  double x, y, z;
};

D3 ToD(const TPoint3D& p) { return {p.X, p.Y, p.Z}; }
D3 Sub(const D3& a, const D3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const D3& a, const D3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 Cross(const D3& a, const D3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
TPoint3D At(const D3& o, const D3& d, double t) {
  return {static_cast<float>(o.x + d.x * t), static_cast<float>(o.y + d.y * t),
          static_cast<float>(o.z + d.z * t)};
}

// Below this magnitude a denominator or determinant counts as zero, and the ray is treated as
// parallel to the plane, slab or triangle.
constexpr double kParallel = 1e-12;

}  // namespace

bool RayCastPlaneIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, const TPoint3D& planePoint,
                           const TPoint3D& planeNormal, TPoint3D& hit) {
  const D3 o = ToD(rayPos), d = ToD(rayDir), n = ToD(planeNormal);
  const double denom = Dot(d, n);
  if (std::fabs(denom) < kParallel) return false;
  // t solves dot(o + t d - planePoint, n) = 0, so it is measured in units of d, not of length.
  const double t = Dot(Sub(ToD(planePoint), o), n) / denom;
  if (t < 0.0) return false;
  hit = At(o, d, t);
  return true;
}

int RayCastBoxIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, const TBoundingBox& box,
                        TPoint3D& nearHit, TPoint3D& farHit) {
  const double o[3] = {rayPos.X, rayPos.Y, rayPos.Z};
  const double d[3] = {rayDir.X, rayDir.Y, rayDir.Z};
  const double lo[3] = {box.Min.X, box.Min.Y, box.Min.Z};
  const double hi[3] = {box.Max.X, box.Max.Y, box.Max.Z};
  double tEnter = -std::numeric_limits<double>::infinity();
  double tExit = std::numeric_limits<double>::infinity();
  for (int k = 0; k < 3; ++k) {
    // A ray parallel to a slab never crosses its planes, so it can hit only if the origin lies
    // between them; otherwise the whole box is missed.
    if (std::fabs(d[k]) < kParallel) {
      if (o[k] < lo[k] || o[k] > hi[k]) return 0;
      continue;
    }
    double t1 = (lo[k] - o[k]) / d[k];
    double t2 = (hi[k] - o[k]) / d[k];
    // A negative direction component reaches the hi plane before the lo plane, so the two are
    // ordered here.
    if (t1 > t2) std::swap(t1, t2);
    tEnter = std::max(tEnter, t1);
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return 0;
  }
  // An exit behind the origin means the whole box lies behind the ray.
  if (tExit < 0.0) return 0;
  const D3 od = ToD(rayPos), dd = ToD(rayDir);
  farHit = At(od, dd, tExit);
  // Example: an origin at the box centre gives tEnter < 0 < tExit, so both points are the exit and
  // the count is 1.
  if (tEnter < 0.0) {
    nearHit = farHit;
    return 1;
  }
  nearHit = At(od, dd, tEnter);
  return 2;
}

int RayCastCuboidIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, const TPoint3D& center,
                           float width, float height, float depth, TPoint3D& nearHit, TPoint3D& farHit) {
  const TPoint3D half(std::fabs(width) * 0.5f, std::fabs(height) * 0.5f, std::fabs(depth) * 0.5f);
  return RayCastBoxIntersect(rayPos, rayDir, TBoundingBox(center - half, center + half), nearHit, farHit);
}

bool RayCastTriangleIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, const TPoint3D& a,
                              const TPoint3D& b, const TPoint3D& c, TPoint3D& hit, double* t) {
  // Moller-Trumbore with barycentric bounds closed, so edges count.
  const D3 o = ToD(rayPos), d = ToD(rayDir), pa = ToD(a);
  const D3 e1 = Sub(ToD(b), pa), e2 = Sub(ToD(c), pa);
  const D3 p = Cross(d, e2);
  const double det = Dot(e1, p);
  if (std::fabs(det) < kParallel) return false;
  const double inv = 1.0 / det;
  const D3 s = Sub(o, pa);
  const double u = Dot(s, p) * inv;
  if (u < 0.0 || u > 1.0) return false;
  const D3 q = Cross(s, e1);
  const double v = Dot(d, q) * inv;
  if (v < 0.0 || u + v > 1.0) return false;
  const double tt = Dot(e2, q) * inv;
  // The negated test rejects a NaN parameter as well as hits at or behind the origin.
  if (!(tt > 0.0)) return false;
  hit = At(o, d, tt);
  if (t) *t = tt;
  return true;
}

}  // namespace lumira
