#pragma once
// What a node draws with. The tree walk sets the current matrix (local to
// scene) before a node's Render; the node may replace it for its own data.
// A viewport implements this over a graphics API; TRecordingContext keeps
// the calls for tests.

#include <cstddef>
#include <vector>

#include "platform/scene3d/alpha_color.h"
#include "platform/scene3d/matrix3d.h"
#include "platform/scene3d/mesh_data.h"

namespace lumira {

class TMaterialSource;

// Layers that lie on a surface are drawn that many depth steps nearer the
// eye than what lies in the same place (a polygon offset), so that they
// never fight it for depth: a zone over the floor grid, its top (its front
// face or its map) over its other faces, a highlight over both.
enum class TDepthLayer : int { Scene = 0, Surface = 1, SurfaceTop = 2, Overlay = 3 };

class TRenderContext {
public:
  virtual ~TRenderContext() = default;

  // The layer of the triangles drawn next; RenderTree starts every node on
  // the scene's own.
  virtual void SetDepthLayer(TDepthLayer layer) { (void)layer; }

  virtual void SetMatrix(const TMatrix3D& matrix) = 0;
  virtual TMatrix3D CurrentMatrix() const = 0;
  // The triangles of `mesh` with `material` (may be null: nothing to draw
  // with) at `opacity` (0..1).
  virtual void DrawTriangles(const TMeshData& mesh, const TMaterialSource* material, float opacity) = 0;
  virtual void DrawLine(const TPoint3D& start, const TPoint3D& end, float opacity, TAlphaColor color) = 0;
  // Screen pixels that one scene unit spans at a scene point, across the
  // view; 0 where that is not known (no screen, or behind the eye).
  virtual float PixelsPerUnit(const TPoint3D& scenePoint) const {
    (void)scenePoint;
    return 0.0f;
  }
};

class TRecordingContext : public TRenderContext {
public:
  enum class TCallKind { Triangles, Line };
  struct TCall {
    TCallKind Kind = TCallKind::Triangles;
    TMatrix3D Matrix;
    // Triangles: the mesh drawn (valid while the mesh lives) and its size.
    const TMeshData* Mesh = nullptr;
    std::size_t VertexCount = 0;
    std::size_t IndexCount = 0;
    const TMaterialSource* Material = nullptr;
    float Opacity = 1.0f;
    // Line.
    TPoint3D Start;
    TPoint3D End;
    TAlphaColor Color = 0;
  };

  void SetMatrix(const TMatrix3D& matrix) override { matrix_ = matrix; }
  TMatrix3D CurrentMatrix() const override { return matrix_; }
  void DrawTriangles(const TMeshData& mesh, const TMaterialSource* material, float opacity) override {
    TCall c;
    c.Kind = TCallKind::Triangles;
    c.Matrix = matrix_;
    c.Mesh = &mesh;
    c.VertexCount = mesh.VertexCount();
    c.IndexCount = mesh.IndexCount();
    c.Material = material;
    c.Opacity = opacity;
    Calls.push_back(c);
  }
  void DrawLine(const TPoint3D& start, const TPoint3D& end, float opacity, TAlphaColor color) override {
    TCall c;
    c.Kind = TCallKind::Line;
    c.Matrix = matrix_;
    c.Start = start;
    c.End = end;
    c.Opacity = opacity;
    c.Color = color;
    Calls.push_back(c);
  }

  std::vector<TCall> Calls;

private:
  TMatrix3D matrix_ = TMatrix3D::Identity();
};

}  // namespace lumira
