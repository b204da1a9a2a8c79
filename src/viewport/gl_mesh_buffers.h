#pragma once
// OpenGL vertex and index buffers of the meshes drawn, one pair per mesh
// content (TMeshData::Stamp): uploaded, and their indices checked against
// the vertices, once per change of the mesh instead of every frame. Small
// meshes are streamed with others of their look instead: for them only the
// check is kept. Buffers of meshes not drawn in the last frame are
// released. Use with the owning context current.

#include <QOpenGLFunctions>
#include <cstdint>
#include <unordered_map>

#include "platform/scene3d/mesh_data.h"

namespace lumira {

struct TGLMesh {
  GLuint Vertices = 0;
  GLuint Indices = 0;
  GLsizei IndexCount = 0;
};

class TGLMeshBuffers {
public:
  TGLMeshBuffers() = default;
  TGLMeshBuffers(const TGLMeshBuffers&) = delete;
  TGLMeshBuffers& operator=(const TGLMeshBuffers&) = delete;

  // The buffers of the mesh as it is now (vertices in the stream layout,
  // slot 0); null when it cannot be drawn (an index past its vertices,
  // logged once per content).
  const TGLMesh* Prepare(QOpenGLFunctions& gl, const TMeshData& mesh);
  // Whether the mesh as it is now can be drawn, without buffers of its own.
  bool IsDrawable(const TMeshData& mesh);
  // After a frame: the buffers of meshes it did not draw are released.
  void EndFrame(QOpenGLFunctions& gl);
  void ReleaseAll(QOpenGLFunctions& gl);
  std::size_t Count() const { return entries_.size(); }

private:
  struct TEntry {
    TGLMesh Mesh;
    bool Drawable = false;
    bool Uploaded = false;
    bool Used = true;
  };
  TEntry& EntryOf(const TMeshData& mesh);
  static void Upload(QOpenGLFunctions& gl, const TMeshData& mesh, TGLMesh& buffers);
  static void Release(QOpenGLFunctions& gl, const TEntry& entry);

  std::unordered_map<std::uint64_t, TEntry> entries_;
};

}  // namespace lumira
