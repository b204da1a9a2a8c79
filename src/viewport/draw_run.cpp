#include "viewport/draw_run.h"

#include <algorithm>

namespace lumira {
namespace {

// Our matrices act on row vectors and the shader's on column vectors: the
// rows laid out one after another are the columns OpenGL reads.
void AppendRows(const TMatrix3D& m, std::vector<float>& out) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.push_back(m(r, c));
}

// Normals go through the inverse of the model's linear part, transposed.
void AppendNormalMatrix(const TMatrix3D& model, std::vector<float>& out) {
  TMatrix3D inverse = TMatrix3D::Identity();
  if (!model.TryInverse(inverse)) inverse = TMatrix3D::Identity();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out.push_back(inverse(c, r));
}

// Room for `more` elements, growing geometrically: a run is filled by
// thousands of small draws, and growing it to the exact size each time
// copied the whole stream once per draw.
template <typename T>
void ReserveMore(std::vector<T>& out, std::size_t more) {
  const std::size_t needed = out.size() + more;
  if (needed > out.capacity()) out.reserve(std::max(needed, 2 * out.capacity()));
}

}  // namespace

void AppendStreamVertices(std::span<const TMeshVertex> vertices, float slot, std::vector<TStreamVertex>& out) {
  ReserveMore(out, vertices.size());
  for (const TMeshVertex& v : vertices) {
    out.push_back({{v.Position.X, v.Position.Y, v.Position.Z},
                   {v.Normal.X, v.Normal.Y, v.Normal.Z},
                   {v.TexCoord.X, v.TexCoord.Y},
                   slot});
  }
}

void TDrawRun::Clear() {
  slotCount_ = 0;
  vertices_.clear();
  indices_.clear();
  clips_.clear();
  models_.clear();
  normals_.clear();
}

bool TDrawRun::HasRoomFor(const TMatrix3D& model, std::size_t vertices) const {
  if (Empty()) return true;
  return (slotCount_ < mostSlots_ || model == lastModel_) && vertices_.size() + vertices <= vertexBudget_;
}

float TDrawRun::Slot(const TMatrix3D& model, const TMatrix3D& clip) {
  if (slotCount_ == 0 || !(model == lastModel_)) {
    AppendRows(model * clip, clips_);
    AppendRows(model, models_);
    AppendNormalMatrix(model, normals_);
    lastModel_ = model;
    ++slotCount_;
  }
  return static_cast<float>(slotCount_ - 1);
}

void TDrawRun::AddMesh(const TMeshData& mesh, const TMatrix3D& model, const TMatrix3D& clip) {
  const float slot = Slot(model, clip);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  AppendStreamVertices(mesh.Vertices(), slot, vertices_);
  const auto indices = mesh.Indices();
  // Whole triangles only, as a draw of the mesh's own would take them.
  const std::size_t count = indices.size() / 3 * 3;
  ReserveMore(indices_, count);
  for (std::size_t i = 0; i < count; ++i) indices_.push_back(base + indices[i]);
}

void TDrawRun::AddLines(std::span<const float> points, const TMatrix3D& model, const TMatrix3D& clip) {
  const float slot = Slot(model, clip);
  ReserveMore(vertices_, points.size() / 3);
  // Lines are unlit: the normal and texture coordinate a line has always had.
  for (std::size_t i = 0; i + 2 < points.size(); i += 3)
    vertices_.push_back({{points[i], points[i + 1], points[i + 2]}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f}, slot});
}

}  // namespace lumira
