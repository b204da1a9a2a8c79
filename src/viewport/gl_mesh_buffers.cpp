/*
 * Keeps, per mesh content stamp, whether a mesh's indices stay inside its vertices and, once
 * Prepare asks, its uploaded vertex and index buffers. EntryOf finds or adds the entry and marks
 * it used; EndFrame then deletes the buffers and entry of every stamp not touched since the
 * previous EndFrame and clears the mark on the rest. Every call needs the owning context current.
 */
#include "viewport/gl_mesh_buffers.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/logger.h"
#include "viewport/draw_run.h"

namespace lumira {

namespace {

// Indices a draw may use without reading outside the vertex buffer.
bool IndicesInRange(const TMeshData& mesh) {
  // An empty index list passes, since all_of holds on no elements.
  const auto indices = mesh.Indices();
  return std::all_of(indices.begin(), indices.end(), [n = mesh.VertexCount()](uint32_t i) { return i < n; });
}

}  // namespace

TGLMeshBuffers::TEntry& TGLMeshBuffers::EntryOf(const TMeshData& mesh) {
  // A new stamp starts with Used already true, so it survives the next EndFrame.
  auto [it, added] = entries_.try_emplace(mesh.Stamp());
  TEntry& entry = it->second;
  entry.Used = true;
  if (added) {
    // Checked only when the stamp is first seen, so the log line appears once per content.
    entry.Drawable = IndicesInRange(mesh);
    if (!entry.Drawable) Logger::Log("Viewport: a mesh with an index past its vertices is not drawn");
  }
  return entry;
}

bool TGLMeshBuffers::IsDrawable(const TMeshData& mesh) { return EntryOf(mesh).Drawable; }

const TGLMesh* TGLMeshBuffers::Prepare(QOpenGLFunctions& gl, const TMeshData& mesh) {
  TEntry& entry = EntryOf(mesh);
  if (!entry.Drawable) return nullptr;
  // IsDrawable never uploads; the first Prepare of a drawable stamp does, once.
  if (!entry.Uploaded) {
    Upload(gl, mesh, entry.Mesh);
    entry.Uploaded = true;
  }
  return &entry.Mesh;
}

void TGLMeshBuffers::Upload(QOpenGLFunctions& gl, const TMeshData& mesh, TGLMesh& buffers) {
  std::vector<TStreamVertex> vertices;
  AppendStreamVertices(mesh.Vertices(), 0.0f, vertices);
  const auto indices = mesh.Indices();
  gl.glGenBuffers(1, &buffers.Vertices);
  gl.glBindBuffer(GL_ARRAY_BUFFER, buffers.Vertices);
  gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(TStreamVertex)), vertices.data(),
                  GL_STATIC_DRAW);
  gl.glGenBuffers(1, &buffers.Indices);
  gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.Indices);
  gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                  GL_STATIC_DRAW);
  // Drawn count is three per triangle, e.g. 4 triangles give 12 indices.
  buffers.IndexCount = static_cast<GLsizei>(mesh.TriangleCount() * 3);
}

void TGLMeshBuffers::Release(QOpenGLFunctions& gl, const TEntry& entry) {
  // Entries only checked through IsDrawable have no buffers to delete.
  if (!entry.Uploaded) return;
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
