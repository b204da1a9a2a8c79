/*
 * Draws marker boxes either by scaling, turning and moving one shared unit cube mesh through the
 * context's matrix, or as twelve lines. The unit mesh and one material per colour are built on
 * first use and reused by every later call.
 */
#include "scene/cube_drawing.h"

#include <array>
#include <map>
#include <memory>

#include "platform/scene3d/material.h"
#include "platform/scene3d/mesh_data.h"

namespace lumira {
namespace {

// The unit cube centred on the origin, with a normal per face.
const TMeshData& UnitCube() {
  static const TMeshData cube = [] {
    TMeshData data;
    // If sizing fails, the empty data stays the cube for the program's life.
    if (!data.SetVertexCount(24) || !data.SetIndexCount(36)) return data;
    const std::array<TPoint3D, 6> normals = {{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    for (std::size_t f = 0; f < 6; ++f) {
      const TPoint3D n = normals[f];
      // Two axes across the face.
      const TPoint3D u = n.X != 0 ? TPoint3D(0, 1, 0) : TPoint3D(1, 0, 0);
      // For the +X face u is Y and v is Z, so the corners run (0.5, -0.5, -0.5), (0.5, 0.5, -0.5),
      // (0.5, 0.5, 0.5), (0.5, -0.5, 0.5).
      const TPoint3D v = n.Z != 0 ? TPoint3D(0, 1, 0) : TPoint3D(0, 0, 1);
      const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (std::size_t k = 0; k < 4; ++k) {
        const TPoint3D p = n * 0.5f + u * (0.5f * signs[k][0]) + v * (0.5f * signs[k][1]);
        data.SetVertex(4 * f + k, {p, n, {}});
      }
      const auto base = static_cast<uint32_t>(4 * f);
      // Two triangles per face, corners 0-1-2 and 0-2-3.
      const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
      for (std::size_t i = 0; i < 6; ++i) data.SetIndex(6 * f + i, quad[i]);
    }
    return data;
  }();
  return cube;
}

// One material per colour, kept for the program's life (few colours).
const TColorMaterialSource& Material(TAlphaColor color) {
  static std::map<TAlphaColor, std::unique_ptr<TColorMaterialSource>> materials;
  // operator[] inserts an empty slot for a new colour; the unique_ptr keeps the material's address
  // fixed, so the returned reference stays valid as the map grows.
  auto& slot = materials[color];
  if (!slot) slot = std::make_unique<TColorMaterialSource>(color);
  return *slot;
}

}  // namespace

void DrawFilledCube(TRenderContext& context, const TPoint3D& centre, float size, TAlphaColor color, float opacity) {
  DrawFilledBox(context, centre, {size, size, size}, 0, color, opacity);
}

void DrawFilledBox(TRenderContext& context, const TPoint3D& centre, const TPoint3D& size, float turnY,
                   TAlphaColor color, float opacity) {
  const TMatrix3D entry = context.CurrentMatrix();
  context.SetMatrix(TMatrix3D::CreateScaling(size) * CreateRotationFromAngles({0, turnY, 0}) *
                    TMatrix3D::CreateTranslation(centre) * entry);
  context.DrawTriangles(UnitCube(), &Material(color), opacity);
  // Restoring the entry matrix leaves the caller's frame unchanged for its next draws.
  context.SetMatrix(entry);
}

void DrawWireCube(TRenderContext& context, const TPoint3D& centre, float size, TAlphaColor color, float opacity) {
  DrawWireBox(context, centre, {size, size, size}, color, opacity);
}

void DrawWireBox(TRenderContext& context, const TPoint3D& centre, const TPoint3D& size, TAlphaColor color,
                 float opacity) {
  const TPoint3D h = size * 0.5f;
  const auto corner = [&](int i) {
    // Bit 0 of the index picks the X side, bit 1 the Y side and bit 2 the Z side: i = 5 gives (+X,
    // -Y, +Z).
    return centre + TPoint3D((i & 1) != 0 ? h.X : -h.X, (i & 2) != 0 ? h.Y : -h.Y, (i & 4) != 0 ? h.Z : -h.Z);
  };
  // Corners joined when they differ in one coordinate.
  for (int a = 0; a < 8; ++a) {
    for (const int bit : {1, 2, 4}) {
      // Each edge is drawn once, from its corner with the bit clear: 8 corners x 3 bits / 2 = 12
      // lines.
      if ((a & bit) == 0) context.DrawLine(corner(a), corner(a | bit), opacity, color);
    }
  }
}

}  // namespace lumira
