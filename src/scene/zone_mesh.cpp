#include "scene/zone_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scene/polygon.h"

namespace lumira {

namespace {

// Length of outline segment i (i >= 1): after a break the figure continues
// from the point before the break.
float SegmentLength(const TPolygon& p, std::size_t i) {
  if (p[i - 1].X >= 65535.0f) return i > 1 ? p[i].Distance(p[i - 2]) : 0.0f;
  return p[i].Distance(p[i - 1]);
}

struct TShaftBounds {
  float Left = 65535, Top = 65535, Right = -65535, Bottom = -65535;
};

TShaftBounds BoundsWithoutBreaks(const TPolygon& p) {
  TShaftBounds b;
  for (const TPointF& q : p) {
    if (IsPolygonBreak(q)) continue;
    b.Left = std::min(b.Left, q.X);
    b.Right = std::max(b.Right, q.X);
    b.Top = std::min(b.Top, q.Y);
    b.Bottom = std::max(b.Bottom, q.Y);
  }
  return b;
}

float OutlineLength(const TPolygon& p) {
  float total = 0;
  for (std::size_t i = 1; i < p.size(); ++i) {
    if (!IsPolygonBreak(p[i])) total += SegmentLength(p, i);
  }
  return total;
}

// Each wall vertex takes the mean of its own quad's normal and the previous
// quad's (the first quad's previous is the last), so walls shade smoothly.
void SmoothWallNormals(std::vector<TMeshVertex>& v, const std::vector<uint32_t>& idx) {
  const std::size_t quads = idx.size() / 6;
  if (quads == 0) return;  // nothing to shade, and no previous quad to wrap to
  std::vector<TPoint3D> faceNormal(quads);
  for (std::size_t k = 0; k < quads; ++k) {
    const TPoint3D a = v[idx[6 * k]].Position;
    const TPoint3D b = v[idx[6 * k + 2]].Position;
    const TPoint3D c = v[idx[6 * k + 1]].Position;
    faceNormal[k] = (c - a).CrossProduct(c - b).Normalize();
  }
  for (std::size_t k = 0; k < quads; ++k) {
    const std::size_t previous = (k + quads - 1) % quads;
    const TPoint3D n = (faceNormal[previous] + faceNormal[k]).Normalize();
    v[idx[6 * k]].Normal = n;
    v[idx[6 * k + 2]].Normal = n;
  }
}

}  // namespace

TZoneLevels ComputeZoneLevels(float depth, float listeningOffset, bool thicknessUp) {
  const float d = depth;
  const float o = listeningOffset;
  const float h = d * 0.5f;
  const float halfO = o / 2;
  TZoneLevels z;
  if (!thicknessUp) {
    z.Listening = -h - halfO;
    z.Front = -h + halfO;
    z.Back = h - halfO;
    z.ShaftCentre = 0;
  } else {
    z.Listening = -h - d + halfO;
    z.Front = -h - d + 1.5f * o;
    z.Back = h - d + halfO;
    z.ShaftCentre = o - d;
  }
  return z;
}

bool AssignMesh(TMeshData& mesh, std::span<const TMeshVertex> vertices,
                std::span<const uint32_t> indices) {
  if (!mesh.SetVertexCount(vertices.size()) || !mesh.SetIndexCount(indices.size())) {
    mesh.Clear();
    return false;
  }
  std::copy(vertices.begin(), vertices.end(), mesh.VerticesForWrite().begin());
  std::copy(indices.begin(), indices.end(), mesh.IndicesForWrite().begin());
  return true;
}

void AppendOutlineVertices(std::vector<TMeshVertex>& out, const TPolygon& outline,
                           std::size_t n, float z, const TPoint3D& normal) {
  const TRectF b = GetPolygonBounds(outline);
  // A flat outline has no extent to spread the texture over: it gets 0.
  const auto ratio = [](float offset, float extent) {
    return extent != 0.0f ? offset / extent : 0.0f;
  };
  for (std::size_t i = 0; i < n && i < outline.size(); ++i) {
    const TPointF& p = outline[i];
    out.push_back({TPoint3D(p.X, p.Y, z), normal,
                   TPointF(ratio(p.X - b.Left, b.Width()), ratio(p.Y - b.Top, b.Height()))});
  }
}

void AppendTriangles(std::vector<uint32_t>& out, std::span<const int32_t> triangleIndex,
                     uint32_t vertexOffset, bool reversed) {
  for (std::size_t t = 0; t + 2 < triangleIndex.size(); t += 3) {
    const auto corner = [&](std::size_t k) {
      return static_cast<uint32_t>(triangleIndex[t + (reversed ? 2 - k : k)]) + vertexOffset;
    };
    out.insert(out.end(), {corner(0), corner(1), corner(2)});
  }
}

void BuildShaftMesh(TMeshData& mesh, const TPoint3D& centre, const TPoint3D& size,
                    const TPolygon& polygon) {
  const std::size_t count = polygon.size();
  // Wall vertices are numbered with 32 bits: two per outline point.
  const bool tooLarge = count > std::numeric_limits<uint32_t>::max() / 2;
  // Walls without height have no face to show: a zone without thickness
  // draws its back and front only.
  if (count == 0 || tooLarge || std::fabs(size.X) <= 1e-4f || std::fabs(size.Y) <= 1e-4f ||
      std::fabs(size.Z) <= 1e-4f) {
    mesh.Clear();
    return;
  }
  const TShaftBounds b = BoundsWithoutBreaks(polygon);
  const float total = OutlineLength(polygon);
  if (std::fabs(b.Left - b.Right) <= 0.001f || std::fabs(b.Top - b.Bottom) <= 0.001f ||
      !(total > 0.0f)) {
    mesh.Clear();
    return;
  }
  const float spanX = std::fabs(b.Right - b.Left);
  const float spanY = std::fabs(b.Bottom - b.Top);
  const float backZ = centre.Z - size.Z / 2 + size.Z;
  const float frontZ = centre.Z - size.Z / 2;

  std::vector<TMeshVertex> v(2 * count);
  float run = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const TPointF& p = polygon[i];
    if (IsPolygonBreak(p)) continue;  // stays a zero vertex
    if (i > 0) run += SegmentLength(polygon, i);
    const float a = (p.X - b.Left) / spanX;
    const float c = (p.Y - b.Top) / spanY;
    const float x = centre.X - size.X / 2 + a * size.X;
    const float y = centre.Y - size.Y / 2 + c * size.Y;
    const float along = run / total;
    v[i] = {TPoint3D(x, y, backZ), TPoint3D(), TPointF(0, along)};
    v[count + i] = {TPoint3D(x, y, frontZ), TPoint3D(), TPointF(1, along)};
  }

  std::vector<uint32_t> idx;
  const auto L = static_cast<uint32_t>(count);
  for (uint32_t i = 0; i + 1 < L; ++i) {
    if (IsPolygonBreak(polygon[i]) || IsPolygonBreak(polygon[i + 1])) continue;
    idx.insert(idx.end(), {i, L + i + 1, L + i, L + i + 1, i, i + 1});
  }

  SmoothWallNormals(v, idx);
  // The closing points share the normals of the first points.
  v[count - 1].Normal = v[0].Normal;
  v[2 * count - 1].Normal = v[count].Normal;
  AssignMesh(mesh, v, idx);
}

}  // namespace lumira
