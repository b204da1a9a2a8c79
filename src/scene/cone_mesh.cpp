/*
 * Builds the arrays of a unit cone standing on its tip. MakeLayout checks the subdivisions and
 * works out the counts in 64 bits before anything is sized. The vertex array holds the cap rings,
 * then the side rows from rim to tip, then one vertex last. Each ring has one extra seam vertex
 * repeating its first, so texture coordinates can run 0 to 1; WriteNormals then averages each seam
 * pair.
 */
#include "scene/cone_mesh.h"

#include <cmath>

namespace lumira {

namespace {

constexpr float kTwoPi = 6.2831855f;
// A marker cone needs a few dozen vertices; far larger requests are refused
// rather than exhausting memory.
constexpr uint64_t kMaxVertices = uint64_t{1} << 24;

struct TConeLayout {
  uint32_t A, Cp, Hs, W;  // axes, cap rings, height steps, vertices per ring
  uint32_t VertexCount;
  uint32_t IndexCount;
  uint32_t SideStart() const { return W * Cp; }
  uint32_t Peak() const { return VertexCount - 1; }
};

bool MakeLayout(const TConeSubdivisions& s, TConeLayout& out) {
  if (s.Axes < 3 || s.Cap < 1 || s.Height < 1) return false;
  const uint64_t a = static_cast<uint64_t>(s.Axes), cp = static_cast<uint64_t>(s.Cap),
                 hs = static_cast<uint64_t>(s.Height), w = a + 1;
  // With the defaults (Axes 6, Cap 1, Height 1), w = 7, vertices = 7 + 14 + 1 = 22 and indices = 0
  // + 18 + 0 + 18 = 36.
  const uint64_t vertices = w * cp + w * (hs + 1) + 1;
  const uint64_t indices = (cp - 1) * a * 6 + a * 3 + (hs - 1) * a * 6 + a * 3;
  // The limit is tested on the 64-bit values, so the casts to uint32 below cannot truncate; 6 x
  // 2^24 fits in 32 bits.
  if (vertices > kMaxVertices || indices > 6 * kMaxVertices) return false;
  out = {static_cast<uint32_t>(a), static_cast<uint32_t>(cp), static_cast<uint32_t>(hs),
         static_cast<uint32_t>(w), static_cast<uint32_t>(vertices), static_cast<uint32_t>(indices)};
  return true;
}

void WriteCapRings(const TConeLayout& c, std::span<TMeshVertex> v, float step) {
  for (uint32_t h = 0; h < c.Cp; ++h) {
    // Ring h has relative radius (h + 1) / Cp: with Cp = 2 the rings lie at half and the whole of
    // the 0.5 rim radius.
    const float r = static_cast<float>(h + 1) / static_cast<float>(c.Cp);
    for (uint32_t a = 0; a < c.A; ++a) {
      const float theta = static_cast<float>(a) * step;
      const float cs = std::cos(theta), sn = std::sin(theta);
      v[h * c.W + a].Position = TPoint3D(0.5f * r * cs, -0.5f, 0.5f * r * sn);
      v[h * c.W + a].TexCoord = TPointF(0.5f + 0.5f * r * cs, 0.5f + 0.5f * r * sn);
    }
    // The seam vertex copies position and texture of the ring's first vertex.
    v[h * c.W + c.A] = v[h * c.W];
  }
}

// Rows from the rim (row 0) to the tip (row Hs); rows between them narrow
// linearly towards the tip.
void WriteSideRows(const TConeLayout& c, std::span<TMeshVertex> v, float step) {
  const uint32_t s = c.SideStart();
  for (uint32_t h = 0; h <= c.Hs; ++h) {
    const float f = static_cast<float>(h) / static_cast<float>(c.Hs);
    const float radius = 0.5f * (1.0f - f);
    // Every vertex of the tip row sits on the tip, one per column, so each column keeps its own
    // texture u.
    const float y = h == c.Hs ? 0.5f : -0.5f + f;
    const float texV = 1.0f - f;
    for (uint32_t a = 0; a < c.A; ++a) {
      const float theta = static_cast<float>(a) * step;
      TMeshVertex& vertex = v[s + h * c.W + a];
      vertex.Position = h == c.Hs ? TPoint3D(0, 0.5f, 0)
                                  : TPoint3D(radius * std::cos(theta), y, radius * std::sin(theta));
      vertex.TexCoord = TPointF(static_cast<float>(a) / static_cast<float>(c.A), texV);
    }
    v[s + h * c.W + c.A] = v[s + h * c.W];
    // The side seam takes u = 1 rather than the copied 0, closing the texture round the cone.
    v[s + h * c.W + c.A].TexCoord = TPointF(1.0f, texV);
  }
}

void WriteIndices(const TConeLayout& c, std::span<uint32_t> out) {
  std::size_t k = 0;
  const auto triangle = [&](uint32_t i0, uint32_t i1, uint32_t i2) {
    out[k++] = i0;
    out[k++] = i1;
    out[k++] = i2;
  };
  const uint32_t W = c.W, s = c.SideStart();
  for (uint32_t a = 0; a < c.A; ++a) triangle(a, a + 1, c.Peak());
  for (uint32_t h = 1; h < c.Cp; ++h) {
    for (uint32_t a = 0; a < c.A; ++a) {
      triangle(h * W + a, (h - 1) * W + a + 1, (h - 1) * W + a);
      triangle(h * W + a, h * W + a + 1, (h - 1) * W + a + 1);
    }
  }
  for (uint32_t h = 0; h < c.Hs; ++h) {
    for (uint32_t a = 0; a < c.A; ++a) {
      // The tip row's vertices coincide, so one triangle per column closes the last band; a second
      // would have no area.
      if (h + 1 == c.Hs) {
        triangle(s + h * W + a, s + c.Hs * W + a, s + h * W + a + 1);
      } else {
        triangle(s + h * W + a, s + (h + 1) * W + a, s + (h + 1) * W + a + 1);
        triangle(s + h * W + a, s + (h + 1) * W + a + 1, s + h * W + a + 1);
      }
    }
  }
}

// Face normals, then the seam of every side row smoothed and, when asked,
// one normal for the whole tip.
void WriteNormals(const TConeLayout& c, TMeshData& mesh, bool joinPeak) {
  mesh.CalcFaceNormals();
  auto v = mesh.VerticesForWrite();
  const uint32_t s = c.SideStart();
  for (uint32_t h = 0; h < c.Hs; ++h) {
    TMeshVertex& first = v[s + h * c.W];
    TMeshVertex& last = v[s + h * c.W + c.A];
    // The seam pair shares a position, so giving both the mean of their face normals hides the
    // seam in the shading.
    const TPoint3D mean = (first.Normal + last.Normal).Normalize();
    first.Normal = last.Normal = mean;
  }
  if (joinPeak) {
    for (uint32_t a = 0; a < c.A; ++a) v[s + c.Hs * c.W + a].Normal = TPoint3D(0, -1, 0);
  }
}

}  // namespace

bool BuildInvertedConeMesh(TMeshData& mesh, const TConeSubdivisions& s) {
  TConeLayout c{};
  // Cleared first, so every refusal leaves an empty mesh.
  mesh.Clear();
  if (!MakeLayout(s, c)) return false;
  if (!mesh.SetVertexCount(c.VertexCount) || !mesh.SetIndexCount(c.IndexCount)) {
    mesh.Clear();
    return false;
  }
  // Axes 6 gives a step of a sixth of a turn.
  const float step = kTwoPi / static_cast<float>(c.A);
  auto v = mesh.VerticesForWrite();
  v[c.Peak()] = {TPoint3D(0, 0.5f, 0), TPoint3D(0, 1, 0), TPointF(0.5f, 0.5f)};
  WriteCapRings(c, v, step);
  WriteSideRows(c, v, step);
  WriteIndices(c, mesh.IndicesForWrite());
  WriteNormals(c, mesh, s.JoinPeakNormals);
  return true;
}

}  // namespace lumira
