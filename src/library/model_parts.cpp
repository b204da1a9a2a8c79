/*
 * Converts a decoded mesh block into a model's meshes and decodes embedded pictures, each step
 * showing its own message when it fails.
 */
#include "library/model_parts.h"

#include "files/mesh_block.h"
#include "platform/dialogs.h"
#include "platform/picture_decoder.h"

namespace lumira {
namespace {

TPoint3D ToPoint(const Point3DArray& p) { return {p.X.Get(), p.Y.Get(), p.Z.Get()}; }

TMeshData ToMeshData(const MeshPart& part) {
  TMeshData data;
  // If either count cannot be set this part becomes an empty TMeshData, which LoadModelMeshes
  // still adds as a mesh.
  if (!data.SetVertexCount(part.Vertices.size()) || !data.SetIndexCount(part.Indices.size())) return {};
  auto vertices = data.VerticesForWrite();
  for (std::size_t i = 0; i < part.Vertices.size(); ++i) {
    const MeshVertex& v = part.Vertices[i];
    vertices[i] = {ToPoint(v.Position), ToPoint(v.Normal), {v.U.Get(), v.V.Get()}};
  }
  auto indices = data.IndicesForWrite();
  std::copy(part.Indices.begin(), part.Indices.end(), indices.begin());
  // The vertices were written directly, so the bounding box is flagged for recomputing.
  data.BoundingBoxNeedsUpdate();
  return data;
}

}  // namespace

bool LoadModelMeshes(std::span<const uint8_t> meshBlock, TModel3D& model) {
  // Cleared first, so both an empty block and a damaged one leave the model with no meshes.
  model.ClearMeshes();
  if (meshBlock.empty()) return true;
  MeshBlock block;
  if (!DecodeMeshBlock(meshBlock, block)) {
    ShowInformation(kModel3DInvalidMessage);
    return false;
  }
  for (const MeshPart& part : block.Meshes) model.AddMesh(ToMeshData(part));
  return true;
}

bool DecodeEmbeddedPicture(std::span<const uint8_t> bytes, TBitmap& picture) {
  if (bytes.empty()) return true;
  if (DecodePicture(bytes, picture)) return true;
  ShowInformation(kInvalidImageMessage);
  return false;
}

}  // namespace lumira
