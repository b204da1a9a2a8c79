#pragma once
// Triangle mesh data: a vertex buffer (position, normal, texture coordinate)
// and a 32-bit index buffer, three indices per triangle. The bounding box is
// cached; every write through this class marks it stale, and callers that
// write through a span they keep call BoundingBoxNeedsUpdate() themselves.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/scene3d/types3d.h"

namespace lumira {

struct TMeshVertex {
  TPoint3D Position;
  TPoint3D Normal;
  TPointF TexCoord;
  bool operator==(const TMeshVertex&) const = default;
};

class TMeshData {
public:
  std::size_t VertexCount() const { return vertices_.size(); }
  std::size_t IndexCount() const { return indices_.size(); }
  std::size_t TriangleCount() const { return indices_.size() / 3; }
  bool IsEmpty() const { return vertices_.empty() || indices_.empty(); }

  // Resize the buffers (new entries zeroed). False, with the buffer kept,
  // when the count cannot be indexed with 32 bits or memory runs out.
  [[nodiscard]] bool SetVertexCount(std::size_t count);
  [[nodiscard]] bool SetIndexCount(std::size_t count);
  void Clear();

  std::span<const TMeshVertex> Vertices() const { return vertices_; }
  std::span<TMeshVertex> VerticesForWrite();
  std::span<const uint32_t> Indices() const { return indices_; }
  std::span<uint32_t> IndicesForWrite();

  // Element access; out-of-range reads give a zero value and writes are
  // refused (False).
  TMeshVertex Vertex(std::size_t i) const { return i < vertices_.size() ? vertices_[i] : TMeshVertex{}; }
  uint32_t Index(std::size_t i) const { return i < indices_.size() ? indices_[i] : 0u; }
  bool SetVertex(std::size_t i, const TMeshVertex& v);
  bool SetPosition(std::size_t i, const TPoint3D& p);
  bool SetNormal(std::size_t i, const TPoint3D& n);
  bool SetTexCoord(std::size_t i, const TPointF& t);
  bool SetIndex(std::size_t i, uint32_t value);

  // Minimum and maximum of all vertex positions; a zero box when empty.
  TBoundingBox BoundingBox() const;
  void BoundingBoxNeedsUpdate() {
    boundsStale_ = true;
    Touch();
  }
  bool BoundingBoxIsStale() const { return boundsStale_; }

  // A number that changes whenever the mesh may have changed (every write
  // through this class, every writable span handed out) and that no other
  // content of any mesh ever had: equal stamps, equal meshes. Copies share
  // it. What keeps a mesh on the graphics card compares it.
  std::uint64_t Stamp() const { return stamp_; }

  // Face normals: every triangle (a, b, c) writes normalize((b-a) x (c-a))
  // into its three vertices, in index order (a vertex shared by several
  // triangles keeps the last one). Triangles with an index out of range
  // are skipped.
  void CalcFaceNormals();

  // Nearest triangle crossed by the ray (local coordinates), both faces
  // counted. `distance` is the ray parameter of the hit (in units of dir).
  bool RayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& hit,
                        double* distance = nullptr) const;

private:
  static std::uint64_t NewStamp();
  void Touch() { stamp_ = NewStamp(); }

  std::vector<TMeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  mutable TBoundingBox bounds_;
  mutable bool boundsStale_ = true;
  std::uint64_t stamp_ = NewStamp();
};

}  // namespace lumira
