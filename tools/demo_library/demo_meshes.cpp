#include "demo_meshes.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "files/mesh_block.h"

namespace lumira::demo {
namespace {

struct Vec3 {
  double x, y, z;
};

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 Unit(Vec3 v) {
  const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return n > 0 ? Vec3{v.x / n, v.y / n, v.z / n} : v;
}

void Put(Point3DArray& p, Vec3 v) {
  p.X.Set(static_cast<float>(v.x));
  p.Y.Set(static_cast<float>(v.y));
  p.Z.Set(static_cast<float>(v.z));
}

// Corners: 0..3 front, 4..7 back; order bottom-left, bottom-right,
// top-right, top-left seen from the front.
using Corners = std::array<Vec3, 8>;

// A quad a, b, c, d (counter-clockwise seen from outside) as two triangles.
void AddQuad(MeshPart& part, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  const Vec3 normal = Unit(Cross(Sub(b, a), Sub(c, a)));
  const auto base = static_cast<uint32_t>(part.Vertices.size());
  const std::array<Vec3, 4> q = {a, b, c, d};
  static constexpr float kU[4] = {0, 1, 1, 0};
  static constexpr float kV[4] = {1, 1, 0, 0};
  for (int i = 0; i < 4; ++i) {
    MeshVertex v{};
    Put(v.Position, q[static_cast<size_t>(i)]);
    Put(v.Normal, normal);
    v.U.Set(kU[i]);
    v.V.Set(kV[i]);
    part.Vertices.push_back(v);
  }
  for (const uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) part.Indices.push_back(base + k);
}

std::vector<uint8_t> HexahedronBytes(const Corners& c) {
  MeshPart part;
  AddQuad(part, c[0], c[1], c[2], c[3]);  // front
  AddQuad(part, c[5], c[4], c[7], c[6]);  // back
  AddQuad(part, c[4], c[0], c[3], c[7]);  // left
  AddQuad(part, c[1], c[5], c[6], c[2]);  // right
  AddQuad(part, c[3], c[2], c[6], c[7]);  // top
  AddQuad(part, c[4], c[5], c[1], c[0]);  // bottom
  part.NVertices = static_cast<int32_t>(part.Vertices.size());
  part.NIndices = static_cast<int32_t>(part.Indices.size());
  MeshBlock mesh;
  mesh.NMeshes = 1;
  mesh.Meshes.push_back(std::move(part));
  std::vector<uint8_t> bytes;
  if (!EncodeMeshBlock(mesh, bytes)) throw std::logic_error("demo mesh does not encode");
  return bytes;
}

// The corners of a box of the given half sizes, narrower at the back, with
// its front towards +Z (width along X) or, facing +X, towards +X (width
// along Z). Both are proper turns of one another, so the faces keep their
// outward winding.
Corners BoxCorners(double w, double h, double d, double hb, bool facingX) {
  const Corners towardsZ = {Vec3{-w, -h, d},  Vec3{w, -h, d},  Vec3{w, h, d},  Vec3{-w, h, d},
                            Vec3{-w, -hb, -d}, Vec3{w, -hb, -d}, Vec3{w, hb, -d}, Vec3{-w, hb, -d}};
  if (!facingX) return towardsZ;
  Corners turned{};
  for (size_t i = 0; i < turned.size(); ++i) {
    const Vec3 c = towardsZ[i];
    turned[i] = {c.z, c.y, -c.x};  // a quarter turn about Y: +Z goes to +X
  }
  return turned;
}

}  // namespace

std::vector<uint8_t> BoxMeshBytes(double width, double height, double depth) {
  return HexahedronBytes(BoxCorners(width / 2, height / 2, depth / 2, height / 2, false));
}

std::vector<uint8_t> FacingXMeshBytes(double width, double height, double depth,
                                      double backScale) {
  const double h = height / 2;
  return HexahedronBytes(BoxCorners(width / 2, h, depth / 2, h * backScale, true));
}

}  // namespace lumira::demo
