/*
 * Draws and picks the triangle data held in data_. In UnitScaledBySize mode the data is stretched
 * by Width, Height and Depth; in any other mode it is used as it is. DataScale feeds the bounds,
 * the drawing (through MeshMatrix) and the ray cast, so all three see the same shape.
 */
#include "platform/scene3d/custom_mesh.h"

#include "platform/scene3d/intersect.h"

namespace lumira {

TCustomMesh::TCustomMesh(TObject* owner, TMeshDataMode mode)
    : TControl3D(owner), mode_(mode), material_([this] { Repaint(); }) {}

void TCustomMesh::SetMaterialSource(TMaterialSource* value) {
  if (material_.Set(value)) Repaint();
}

TPoint3D TCustomMesh::DataScale() const {
  return mode_ == TMeshDataMode::UnitScaledBySize ? TPoint3D(Width(), Height(), Depth())
                                                  : TPoint3D(1.0f, 1.0f, 1.0f);
}

TMatrix3D TCustomMesh::MeshMatrix() const {
  // The scaling comes first, carrying data into the node's local frame before the absolute matrix
  // places it. For example, data x = 0.5 with Width 4 gives local x = 2.
  return mode_ == TMeshDataMode::UnitScaledBySize ? TMatrix3D::CreateScaling(DataScale()) * AbsoluteMatrix()
                                                  : AbsoluteMatrix();
}

TBoundingBox TCustomMesh::LocalBounds() const {
  const TBoundingBox box = data_.BoundingBox();
  const TPoint3D s = DataScale();
  const TPoint3D a(box.Min.X * s.X, box.Min.Y * s.Y, box.Min.Z * s.Z);
  const TPoint3D b(box.Max.X * s.X, box.Max.Y * s.Y, box.Max.Z * s.Z);
  // A negative size swaps Min and Max, so the box is rebuilt from both corners to keep it ordered.
  return TBoundingBox(a, a).Include(b);
}

void TCustomMesh::DoRender(TRenderContext& context) { RenderMesh(context); }

void TCustomMesh::RenderMesh(TRenderContext& context) {
  if (data_.IsEmpty()) return;
  context.SetMatrix(MeshMatrix());
  context.DrawTriangles(data_, MaterialSource(), AbsoluteOpacity());
}

bool TCustomMesh::DoRayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir, TPoint3D& intersection) {
  if (data_.IsEmpty()) return false;
  const TPoint3D s = DataScale();
  // A zero size would divide by zero below, so a flattened mesh is never hit.
  if (s.X == 0.0f || s.Y == 0.0f || s.Z == 0.0f) return false;
  // Into data coordinates, where the box and the triangles live.
  const TPoint3D pos(rayPos.X / s.X, rayPos.Y / s.Y, rayPos.Z / s.Z);
  const TPoint3D dir(rayDir.X / s.X, rayDir.Y / s.Y, rayDir.Z / s.Z);
  TPoint3D nearHit, farHit;
  // The box test turns away rays that miss before the dearer triangle test runs.
  if (RayCastBoxIntersect(pos, dir, data_.BoundingBox(), nearHit, farHit) == 0) return false;
  TPoint3D hit;
  if (!data_.RayCastIntersect(pos, dir, hit)) return false;
  // The hit is scaled back to the local frame, then carried into the scene coordinates that
  // RayCastIntersect promises.
  intersection = LocalToAbsolute(TPoint3D(hit.X * s.X, hit.Y * s.Y, hit.Z * s.Z));
  return true;
}

}  // namespace lumira
