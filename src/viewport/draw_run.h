#pragma once
// Draws of one look that follow one another in a frame, merged into one
// draw call. A software rasterizer pays mostly per call, and a venue of
// thousands of zones asks for tens of thousands of small ones. Each merged
// draw's model matrix takes a slot of the shader's matrix arrays, and its
// vertices, copied into one stream, carry their slot; the shader does the
// same arithmetic on them as on a draw of its own.
//
// Plain data: the renderer hands the stream and the slots' matrices to
// OpenGL. Reused from run to run, so that a frame allocates only while its
// runs grow past the largest so far.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/scene3d/mesh_data.h"
#include "platform/scene3d/types3d.h"

namespace lumira {

// The one vertex layout of every draw, streamed or kept on the card (there
// with slot 0): one layout, one set of compiled vertex fetches.
struct TStreamVertex {
  float Position[3];
  float Normal[3];
  float TexCoord[2];
  float Slot;
};

// The vertices of a mesh in the stream layout, all in `slot`.
void AppendStreamVertices(std::span<const TMeshVertex> vertices, float slot, std::vector<TStreamVertex>& out);

class TDrawRun {
public:
  // At most `mostSlots` matrices and, unless one draw alone has more, `vertices`
  // vertices.
  TDrawRun(std::size_t mostSlots, std::size_t vertices) : mostSlots_(mostSlots), vertexBudget_(vertices) {}

  void Clear();
  bool Empty() const { return slotCount_ == 0; }
  std::size_t SlotCount() const { return slotCount_; }
  // Room for a draw of `vertices` with `model`: an empty run has it; else
  // its matrix is the last slot's or a slot is free, and the vertices fit.
  bool HasRoomFor(const TMatrix3D& model, std::size_t vertices) const;

  // The slot of a draw with `model`, taken now unless it is the last one's.
  float Slot(const TMatrix3D& model, const TMatrix3D& clip);

  // A mesh whose indices are all within its vertices, or lines (x, y, z of
  // both ends of each), drawn with `model` seen through `clip`. Meshes and
  // lines are not mixed in one run.
  void AddMesh(const TMeshData& mesh, const TMatrix3D& model, const TMatrix3D& clip);
  void AddLines(std::span<const float> points, const TMatrix3D& model, const TMatrix3D& clip);

  std::span<const TStreamVertex> Vertices() const { return vertices_; }
  std::span<const std::uint32_t> Indices() const { return indices_; }
  // Each slot's matrices as the shader reads them: clip (model, then view
  // and projection) and model 4x4, the normals' 3x3.
  std::span<const float> Clips() const { return clips_; }
  std::span<const float> Models() const { return models_; }
  std::span<const float> Normals() const { return normals_; }

private:
  std::size_t mostSlots_;
  std::size_t vertexBudget_;
  std::size_t slotCount_ = 0;
  TMatrix3D lastModel_;
  std::vector<TStreamVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<float> clips_;
  std::vector<float> models_;
  std::vector<float> normals_;
};

}  // namespace lumira
