#include "viewport/gl_mesh_buffers.h"

#include <algorithm>
#include <iterator>

#include "platform/logger.h"

namespace lumira {

namespace {

// Indices a draw may use without reading outside the vertex buffer.
bool IndicesInRange(const TMeshData& mesh) {
  const auto indices = mesh.Indices();
  return std::all_of(indices.begin(), indices.end(), [n = mesh.VertexCount()](uint32_t i) { return i < n; });
}

}  // namespace

const TGLMesh* TGLMeshBuffers::Prepare(QOpenGLFunctions& gl, const TMeshData& mesh) {
  auto [it, added] = entries_.try_emplace(mesh.Stamp());
  TEntry& entry = it->second;
  entry.Used = true;
  if (added) {
    entry.Drawable = IndicesInRange(mesh);
    if (!entry.Drawable) {
      Logger::Log("Viewport: a mesh with an index past its vertices is not drawn");
    } else {
      const auto vertices = mesh.Vertices();
      const auto indices = mesh.Indices();
      gl.glGenBuffers(1, &entry.Mesh.Vertices);
      gl.glBindBuffer(GL_ARRAY_BUFFER, entry.Mesh.Vertices);
      gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                      GL_STATIC_DRAW);
      gl.glGenBuffers(1, &entry.Mesh.Indices);
      gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.Mesh.Indices);
      gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                      GL_STATIC_DRAW);
      entry.Mesh.IndexCount = static_cast<GLsizei>(mesh.TriangleCount() * 3);
    }
  }
  return entry.Drawable ? &entry.Mesh : nullptr;
}

void TGLMeshBuffers::Release(QOpenGLFunctions& gl, const TEntry& entry) {
  if (!entry.Drawable) return;
  const GLuint buffers[] = {entry.Mesh.Vertices, entry.Mesh.Indices};
  gl.glDeleteBuffers(static_cast<GLsizei>(std::size(buffers)), buffers);
}

void TGLMeshBuffers::EndFrame(QOpenGLFunctions& gl) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.Used) {
      it->second.Used = false;
      ++it;
    } else {
      Release(gl, it->second);
      it = entries_.erase(it);
    }
  }
}

void TGLMeshBuffers::ReleaseAll(QOpenGLFunctions& gl) {
  for (const auto& [stamp, entry] : entries_) Release(gl, entry);
  entries_.clear();
}

}  // namespace lumira
