#include "scene/ze_extruded_shape3d.h"

#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "scene/zone_picking.h"

namespace lumira {

namespace {

// A summed map lying this close to the front face hides the face.
constexpr float kMapOnFaceOffset = 0.05f;
constexpr float kMinFlatness = 0.05f;
constexpr TAlphaColor kEdgeColor = 0xFFFFFFFFu;

// The closing point is no vertex. The listening surface numbers two
// vertices per outline point with 32 bits; a larger outline gets no faces.
std::size_t OutlineVertexCount(const TPolygon& outline) {
  const std::size_t n = outline.empty() ? 0 : outline.size() - 1;
  return n > std::numeric_limits<uint32_t>::max() / 2 ? 0 : n;
}

void BuildFlatFace(TMeshData& mesh, const TPolygon& outline, std::size_t n,
                   std::span<const int32_t> triangles, float z, const TPoint3D& normal,
                   bool reversed) {
  std::vector<TMeshVertex> vertices;
  std::vector<uint32_t> indices;
  AppendOutlineVertices(vertices, outline, n, z, normal);
  AppendTriangles(indices, triangles, 0, reversed);
  AssignMesh(mesh, vertices, indices);
}

}  // namespace

TZeExtrudedShape3D::TZeExtrudedShape3D(TObject* owner)
    : TCustomMesh(owner, TMeshDataMode::RawLocal),
      FMaterialFloor([this] { Repaint(); }),
      FMaterialShaft([this] { Repaint(); }),
      FMaterialBack([this] { Repaint(); }) {}

void TZeExtrudedShape3D::SetWidth(float value) {
  if (value == Width()) return;
  TCustomMesh::SetWidth(value);
  RebuildMesh();
  MarkBoundsStale();
}

void TZeExtrudedShape3D::SetHeight(float value) {
  if (value == Height()) return;
  TCustomMesh::SetHeight(value);
  RebuildMesh();
  MarkBoundsStale();
}

void TZeExtrudedShape3D::SetDepth(float value) {
  if (value == Depth()) return;
  TCustomMesh::SetDepth(value);
  RebuildMesh();
  MarkBoundsStale();
}

void TZeExtrudedShape3D::SetDimensions(const TPoint3D& value) {
  if (Width() == value.X && Height() == value.Z && Depth() == value.Y) return;
  WriteWidth(value.X);
  WriteHeight(value.Z);
  WriteDepth(value.Y);
  RebuildMesh();
  MarkBoundsStale();
}

void TZeExtrudedShape3D::MarkBoundsStale() {
  Data().BoundingBoxNeedsUpdate();
  if (FSides.Contains(TExtrudedShapeSide::Front)) FFrontMesh.BoundingBoxNeedsUpdate();
  if (FSides.Contains(TExtrudedShapeSide::Back)) FBackMesh.BoundingBoxNeedsUpdate();
  if (FSides.Contains(TExtrudedShapeSide::Shaft)) FShaftMesh.BoundingBoxNeedsUpdate();
}

void TZeExtrudedShape3D::SetListeningOffset(float value) { FListeningOffset = value; }

void TZeExtrudedShape3D::SetIsSelected(bool value) {
  if (value == FIsSelected) return;
  FIsSelected = value;
  Repaint();
}

void TZeExtrudedShape3D::SetFlatness(float value) {
  if (value == FFlatness) return;
  FFlatness = value < kMinFlatness ? kMinFlatness : value;
  Repaint();
}

void TZeExtrudedShape3D::SetSides(TExtrudedShapeSides value) {
  if (value == FSides) return;
  FSides = value;
  Repaint();
}

TZoneLevels TZeExtrudedShape3D::Levels() const {
  const bool up = IsThicknessParriba && IsThicknessParriba();
  return ComputeZoneLevels(Depth(), FListeningOffset, up);
}

void TZeExtrudedShape3D::RebuildMesh() {
  if (!FRebuildHeld) BuildMesh(SilentPulse());
}

void TZeExtrudedShape3D::RebuildMeshAfter(const std::function<void()>& changes, IWorkPulse& pulse) {
  FRebuildHeld = true;
  try {
    changes();
  } catch (...) {
    FRebuildHeld = false;
    throw;
  }
  FRebuildHeld = false;
  BuildMesh(pulse);
}

void TZeExtrudedShape3D::BuildMesh(IWorkPulse& pulse) {
  FTriangulate.Process(FPolyg, pulse);  // a partial cut still gives usable faces
  const std::size_t n = OutlineVertexCount(FPolyg);
  const std::span<const int32_t> triangles = FTriangulate.TrianglesIndex;
  const TZoneLevels z = Levels();

  // Listening surface: both faces, so the map shows from either side.
  std::vector<TMeshVertex> vertices;
  std::vector<uint32_t> indices;
  AppendOutlineVertices(vertices, FPolyg, n, z.Listening, TPoint3D(0, 0, -1));
  AppendOutlineVertices(vertices, FPolyg, n, z.Listening, TPoint3D(0, 0, 1));
  AppendTriangles(indices, triangles, 0, false);
  AppendTriangles(indices, triangles, static_cast<uint32_t>(n), true);
  AssignMesh(Data(), vertices, indices);

  if (FSides.Contains(TExtrudedShapeSide::Front)) {
    BuildFlatFace(FFrontMesh, FPolyg, n, triangles, z.Front, TPoint3D(0, 0, -1), false);
  }
  if (FSides.Contains(TExtrudedShapeSide::Shaft) && MaterialShaftSource() != nullptr) {
    BuildShaftMesh(FShaftMesh, TPoint3D(0, 0, z.ShaftCentre),
                   TPoint3D(Width(), Height(), Depth() - FListeningOffset), FPolyg);
  }
  if (FSides.Contains(TExtrudedShapeSide::Back)) {
    BuildFlatFace(FBackMesh, FPolyg, n, triangles, z.Back, TPoint3D(0, 0, 1), true);
  }
}

bool TZeExtrudedShape3D::IsSummedMapShown() const { return IsMapSummed && IsMapSummed(); }

void TZeExtrudedShape3D::DrawSide(TRenderContext& context, TExtrudedShapeSide side,
                                  const TMeshData& mesh, const TMaterialSource* material,
                                  float opacity) {
  if (FSides.Contains(side) && !mesh.IsEmpty()) context.DrawTriangles(mesh, material, opacity);
}

void TZeExtrudedShape3D::DrawEdges(TRenderContext& context, const TZoneLevels& z) {
  const TAlphaColor color = FIsSelected ? FColorSel : kEdgeColor;
  // A zone without thickness, or listened to on a face, has levels in one
  // plane: each edge is drawn once there (thousands of such zones are a
  // common venue, and a line drawn again over itself shows nothing new).
  const bool thick = z.Back != z.Front;
  const bool listeningApart = z.Listening != z.Front && z.Listening != z.Back;
  for (std::size_t i = 0; i + 1 < FPolyg.size(); ++i) {
    const TPointF& p = FPolyg[i];
    const TPointF& q = FPolyg[i + 1];
    // A figure break is no point of the outline: no edge runs to it.
    if (IsPolygonBreak(p) || IsPolygonBreak(q)) continue;
    if (listeningApart) context.DrawLine({p.X, p.Y, z.Listening}, {q.X, q.Y, z.Listening}, 1.0f, color);
    context.DrawLine({p.X, p.Y, z.Front}, {q.X, q.Y, z.Front}, 1.0f, color);
    if (!thick) continue;
    context.DrawLine({p.X, p.Y, z.Front}, {p.X, p.Y, z.Back}, 1.0f, color);
    context.DrawLine({p.X, p.Y, z.Back}, {q.X, q.Y, z.Back}, 1.0f, color);
  }
}

void TZeExtrudedShape3D::DoRender(TRenderContext& context) {
  const float opacity = AbsoluteOpacity();
  const TZoneLevels z = Levels();
  context.SetMatrix(MeshMatrix());
  context.SetDepthLayer(TDepthLayer::Surface);
  DrawSide(context, TExtrudedShapeSide::Shaft, FShaftMesh, MaterialShaftSource(), opacity);
  DrawSide(context, TExtrudedShapeSide::Back, FBackMesh, MaterialBackSource(), opacity);
  if (FPolyg.size() > 3 && (ShowEdges || FIsSelected)) DrawEdges(context, z);
  // A zone without thickness has its front face in the plane of its back
  // face: the front, or the map that hides it, lies on the back.
  context.SetDepthLayer(TDepthLayer::SurfaceTop);
  const bool mapHidesFront = IsSummedMapShown() && FListeningOffset <= kMapOnFaceOffset;
  if (!mapHidesFront) {
    DrawSide(context, TExtrudedShapeSide::Front, FFrontMesh, MaterialFloorSource(), opacity);
  }
  if (IsSummedMapShown()) RenderMesh(context);
}

// The meshes a ray is tried on, in the order of the pick: the listening
// surface (it answers even when no map is shown on it), then the enabled
// sides.
std::array<const TMeshData*, 4> TZeExtrudedShape3D::PickMeshes() const {
  return {&Data(), FSides.Contains(TExtrudedShapeSide::Back) ? &FBackMesh : nullptr,
          FSides.Contains(TExtrudedShapeSide::Front) ? &FFrontMesh : nullptr,
          FSides.Contains(TExtrudedShapeSide::Shaft) ? &FShaftMesh : nullptr};
}

TBoundingBox TZeExtrudedShape3D::PickBounds() const {
  std::optional<TBoundingBox> box;
  for (const TMeshData* mesh : PickMeshes()) {
    if (mesh == nullptr) continue;
    const TBoundingBox part = mesh->BoundingBox();
    box = box ? box->Union(part) : part;
  }
  return box.value_or(TBoundingBox{});
}

bool TZeExtrudedShape3D::DoRayCastIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir,
                                            TPoint3D& intersection) {
  return NearestHit(PickMeshes(), rayPos, rayDir, intersection);
}

bool TZeExtrudedShape3D::DoRayCastDrawnIntersect(const TPoint3D& rayPos, const TPoint3D& rayDir,
                                                 TPoint3D& intersection) {
  std::array<const TMeshData*, 4> meshes = PickMeshes();
  if (!IsSummedMapShown()) meshes[0] = nullptr;
  return NearestHit(meshes, rayPos, rayDir, intersection);
}

bool TZeExtrudedShape3D::NearestHit(const std::array<const TMeshData*, 4>& meshes, const TPoint3D& rayPos,
                                    const TPoint3D& rayDir, TPoint3D& intersection) const {
  const TPoint3D origin = LocalToAbsolute(rayPos);
  bool found = false;
  double best = 9999999999.0;
  for (const TMeshData* mesh : meshes) {
    TPoint3D hit;
    if (mesh == nullptr || !RayCastMesh(*mesh, rayPos, rayDir, hit)) continue;
    const TPoint3D absolute = LocalToAbsolute(hit);
    const double distance = absolute.Distance(origin);
    // On a tie the earlier mesh of the order keeps the pick.
    if (!found || distance < best) {
      best = distance;
      intersection = absolute;
    }
    found = true;
  }
  return found;
}

}  // namespace lumira
