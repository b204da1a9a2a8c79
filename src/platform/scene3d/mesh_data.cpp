/*
 * Keeps the mesh buffers and the metadata that follows them. Every mutator renews the stamp, and
 * those that may move positions also mark the cached box stale; BoundingBox then recomputes it
 * lazily. CalcFaceNormals and RayCastIntersect walk the indices three at a time and skip any
 * triangle that names a missing vertex.
 */
#include "platform/scene3d/mesh_data.h"

#include <atomic>
#include <limits>
#include <new>
#include <stdexcept>

#include "platform/scene3d/intersect.h"

namespace lumira {

namespace {

template <typename T>
bool ResizeChecked(std::vector<T>& v, std::size_t count) {
  // Counts past the 32-bit range are refused before any allocation, so every vertex can be
  // addressed by a uint32_t index.
  if (count > std::numeric_limits<uint32_t>::max()) return false;
  try {
    v.resize(count);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

}  // namespace

std::uint64_t TMeshData::NewStamp() {
  static std::atomic<std::uint64_t> last{0};
  // fetch_add returns the previous value, so the first stamp is 1, and relaxed order is enough
  // because only distinct values matter.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool TMeshData::SetVertexCount(std::size_t count) {
  if (!ResizeChecked(vertices_, count)) return false;
  boundsStale_ = true;
  Touch();
  return true;
}

bool TMeshData::SetIndexCount(std::size_t count) {
  if (!ResizeChecked(indices_, count)) return false;
  Touch();
  return true;
}

void TMeshData::Clear() {
  vertices_.clear();
  indices_.clear();
  boundsStale_ = true;
  Touch();
}

// The stamp changes when the span is handed out, not on each write. Writes through a span kept
// afterwards need BoundingBoxNeedsUpdate.
std::span<TMeshVertex> TMeshData::VerticesForWrite() {
  boundsStale_ = true;
  Touch();
  return vertices_;
}

std::span<uint32_t> TMeshData::IndicesForWrite() {
  Touch();
  return indices_;
}

bool TMeshData::SetVertex(std::size_t i, const TMeshVertex& v) {
  if (i >= vertices_.size()) return false;
  vertices_[i] = v;
  boundsStale_ = true;
  Touch();
  return true;
}

bool TMeshData::SetPosition(std::size_t i, const TPoint3D& p) {
  if (i >= vertices_.size()) return false;
  vertices_[i].Position = p;
  boundsStale_ = true;
  Touch();
  return true;
}

bool TMeshData::SetNormal(std::size_t i, const TPoint3D& n) {
  if (i >= vertices_.size()) return false;
  vertices_[i].Normal = n;
  Touch();
  return true;
}

bool TMeshData::SetTexCoord(std::size_t i, const TPointF& t) {
  if (i >= vertices_.size()) return false;
  vertices_[i].TexCoord = t;
  Touch();
  return true;
}

bool TMeshData::SetIndex(std::size_t i, uint32_t value) {
  if (i >= indices_.size()) return false;
  indices_[i] = value;
  Touch();
  return true;
}

TBoundingBox TMeshData::BoundingBox() const {
  if (boundsStale_) {
    if (vertices_.empty()) {
      bounds_ = TBoundingBox{};
    } else {
      // The box is seeded with the first position, so it grows only around real vertices. Example:
      // positions (1,1,1) and (2,3,2) give the box (1,1,1) to (2,3,2).
      TBoundingBox box(vertices_.front().Position, vertices_.front().Position);
      for (const TMeshVertex& v : vertices_) box = box.Include(v.Position);
      bounds_ = box;
    }
    boundsStale_ = false;
  }
  return bounds_;
}

void TMeshData::CalcFaceNormals() {
  Touch();
  const std::size_t n = vertices_.size();
  // The t + 2 < size test drops a trailing partial triangle: 7 indices make two triangles, and the
  // last index is ignored.
  for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
    const uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    if (a >= n || b >= n || c >= n) continue;
    const TPoint3D pa = vertices_[a].Position;
    const TPoint3D normal = (vertices_[b].Position - pa).CrossProduct(vertices_[c].Position - pa).Normalize();
    vertices_[a].Normal = vertices_[b].Normal = vertices_[c].Normal = normal;
  }
}

bool TMeshData::RayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& hit,
                                 double* distance) const {
  if (IsEmpty()) return false;
  const std::size_t n = vertices_.size();
  bool found = false;
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
    const uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    if (a >= n || b >= n || c >= n) continue;
    TPoint3D p;
    double d = 0.0;
    if (RayCastTriangleIntersect(rayPos, rayDir, vertices_[a].Position, vertices_[b].Position,
                                 vertices_[c].Position, p, &d) &&
        d < best) {
      best = d;
      hit = p;
      found = true;
    }
  }
  // `distance` is written only on a hit, so it keeps its old value on a miss.
  if (found && distance) *distance = best;
  return found;
}

}  // namespace lumira
