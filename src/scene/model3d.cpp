/*
 * Keeps a model's sub-meshes as child nodes and places them by the wrap mode. Each change of
 * meshes, size or wrap mode ends in FitMeshes. FitMeshes takes the union box of all non-empty
 * data, derives one scale and offset from it through FitScale, and gives every sub-mesh that same
 * placement. Picking and LocalBounds rely on this shared placement.
 */
#include "scene/model3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumira {
namespace {

// Size over extent, 1 for a flat axis (nothing to scale).
float AxisScale(float size, float extent) { return extent > 0.0f ? size / extent : 1.0f; }

// Only axes with extent count, so a flat axis cannot set the even scale; extents 2, 4, 0 in a 10
// cube give scales 5, 2.5, 1 and an even scale of 2.5.
float SmallestScale(const TPoint3D& s, const TPoint3D& extent) {
  float best = std::numeric_limits<float>::max();
  if (extent.X > 0.0f) best = std::min(best, s.X);
  if (extent.Y > 0.0f) best = std::min(best, s.Y);
  if (extent.Z > 0.0f) best = std::min(best, s.Z);
  return best == std::numeric_limits<float>::max() ? 1.0f : best;
}

}  // namespace

TModelMesh::TModelMesh(TObject* owner) : TCustomMesh(owner, TMeshDataMode::RawLocal) { SetHitTest(false); }

TModel3D::TModel3D(TObject* owner) : TControl3D(owner) {}

TModelMesh* TModel3D::Mesh(std::size_t index) const { return index < meshes_.size() ? meshes_[index] : nullptr; }

TModelMesh* TModel3D::AddMesh(TMeshData data, TMaterialSource* material) {
  // The mesh gets the model's owner, and AddObject makes it a child of the model.
  auto mesh = std::make_unique<TModelMesh>(Owner());
  mesh->Data() = std::move(data);
  // Marks the moved-in data's box stale before FitMeshes reads it through DataBounds.
  mesh->Data().BoundingBoxNeedsUpdate();
  mesh->SetMaterialSource(material);
  TModelMesh* raw = AddObject(std::move(mesh));
  meshes_.push_back(raw);
  FitMeshes();
  return raw;
}

void TModel3D::ClearMeshes() {
  // The pointers dangle once deleted, so the list is cleared right after.
  for (TModelMesh* mesh : meshes_) DeleteObject(mesh);
  meshes_.clear();
  Repaint();
}

void TModel3D::SetMaterialOfMeshes(TMaterialSource* material) {
  for (TModelMesh* mesh : meshes_) mesh->SetMaterialSource(material);
}

TBoundingBox TModel3D::DataBounds() const {
  bool first = true;
  TBoundingBox box;
  for (const TModelMesh* mesh : meshes_) {
    // Empty data is skipped, so it adds nothing to the union; with no data at all the default box
    // is returned.
    if (mesh->Data().IsEmpty()) continue;
    const TBoundingBox b = mesh->Data().BoundingBox();
    box = first ? b : box.Union(b);
    first = false;
  }
  return box;
}

void TModel3D::SetWrapMode(TMeshWrapMode value) {
  if (wrapMode_ == value) return;
  wrapMode_ = value;
  FitMeshes();
}

void TModel3D::SetWidth(float value) {
  TControl3D::SetWidth(value);
  FitMeshes();
}

void TModel3D::SetHeight(float value) {
  TControl3D::SetHeight(value);
  FitMeshes();
}

void TModel3D::SetDepth(float value) {
  TControl3D::SetDepth(value);
  FitMeshes();
}

TPoint3D TModel3D::FitScale(const TBoundingBox& data) const {
  const TPoint3D extent = data.Size();
  const TPoint3D s(AxisScale(Width(), extent.X), AxisScale(Height(), extent.Y), AxisScale(Depth(), extent.Z));
  switch (wrapMode_) {
    case TMeshWrapMode::Original:
      return {1.0f, 1.0f, 1.0f};
    case TMeshWrapMode::Fit: {
      const float even = SmallestScale(s, extent);
      return {even, even, even};
    }
    case TMeshWrapMode::Stretch:
      break;
  }
  return s;
}

void TModel3D::FitMeshes() {
  const TBoundingBox data = DataBounds();
  const TPoint3D s = FitScale(data);
  // Original keeps the data where it is; the others centre it.
  const TPoint3D c = wrapMode_ == TMeshWrapMode::Original ? TPoint3D() : data.CenterPoint();
  // Scaling comes first, then the shift: data x 2..6 with centre 4 and scale 0.5 becomes 1..3, and
  // offset -2 moves it to -1..1.
  const TPoint3D offset(-c.X * s.X, -c.Y * s.Y, -c.Z * s.Z);
  for (TModelMesh* mesh : meshes_) {
    mesh->SetScale(s);
    mesh->SetPosition(offset);
  }
  Repaint();
}

TBoundingBox TModel3D::LocalBounds() const {
  if (meshes_.empty()) return TControl3D::LocalBounds();
  // Every mesh is placed alike.
  return meshes_.front()->LocalMatrix().TransformBox(DataBounds());
}

bool TModel3D::DoRayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection) {
  bool found = false;
  double nearest = std::numeric_limits<double>::max();
  for (TModelMesh* mesh : meshes_) {
    // Into the mesh's data frame (its local matrix maps data into ours).
    const TMatrix3D inv = mesh->LocalMatrix().Inverse();
    const TPoint3D pos = rayPos * inv;
    const TPoint3D dir = (TVector3D(rayDir, 0.0f) * inv).ToPoint3D();
    TPoint3D hit;
    double distance = 0;
    // Distances are compared in the data frame, which all meshes share; the strict test keeps the
    // first mesh on a tie.
    if (!mesh->Data().RayCastIntersect(pos, dir, hit, &distance) || distance >= nearest) continue;
    nearest = distance;
    intersection = mesh->LocalToAbsolute(hit);
    found = true;
  }
  return found;
}

void CopyMeshCollection(const TModel3D& source, TModel3D& destination) {
  destination.ClearMeshes();
  for (const TModelMesh* mesh : source.MeshCollection()) {
    // AddMesh takes the data by value, so each mesh's data is copied while the material is only
    // linked, and each call fits again.
    destination.AddMesh(mesh->Data(), mesh->MaterialSource());
  }
}

}  // namespace lumira
