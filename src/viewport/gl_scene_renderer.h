#pragma once
// Draws a scene tree through a camera into the current OpenGL framebuffer,
// with OpenGL 2.1 / ES 2 level shaders (so that software renderers do).
//
// A frame walks the visible tree once, collecting what the nodes draw;
// then the opaque things are drawn, nearest first within each look (equal
// depths in tree order), and the transparent ones (opacity below 1,
// colours or textures with alpha) after them, farthest first, blended,
// without writing depth; triangles of a layer on a surface are drawn with
// a polygon offset towards the eye. Draws of one look are merged into one
// call where their order allows (run_merger.h). Materials: flat colour
// (unlit), lit (diffuse or its texture, ambient, emissive, specular; both
// faces lit, since meshes come in either winding) and texture (unlit).
// Lights are the enabled, visible TLight nodes of the tree (the first
// kMaxLights); a scene without lights shows lit materials at their plain
// diffuse colour.
// Every call needs the context it was initialised with to be current.

#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <cstdint>
#include <memory>
#include <vector>

#include "viewport/draw_look.h"
#include "viewport/gl_mesh_buffers.h"
#include "viewport/run_merger.h"
#include "viewport/gl_texture_cache.h"
#include "scene/view_projection.h"
#include "platform/scene3d/control3d.h"

namespace lumira {

class TGLSceneRenderer final : public TRenderContext, private IRunDrawer, protected QOpenGLFunctions {
public:
  static constexpr int kMaxLights = 5;

  TGLSceneRenderer();
  ~TGLSceneRenderer() override;
  TGLSceneRenderer(const TGLSceneRenderer&) = delete;
  TGLSceneRenderer& operator=(const TGLSceneRenderer&) = delete;

  // Compiles the shaders; False (logged) when the context cannot.
  bool Initialize();
  bool IsInitialized() const { return programs_ != nullptr; }
  // Frees the GL objects; the renderer may be initialised again.
  void Release();

  // Clears to `background` and draws the tree under `root` as the
  // projection's camera sees it, into a framebuffer of the projection's
  // size, top row first (as images are stored, not as OpenGL shows).
  void Render(TControl3D& root, const TViewProjection& view, TAlphaColor background);

  const TGLTextureCache& Textures() const { return textures_; }
  const TGLMeshBuffers& MeshBuffers() const { return meshes_; }

  // TRenderContext: the nodes' drawing is collected during Render.
  void SetMatrix(const TMatrix3D& matrix) override { matrix_ = matrix; }
  TMatrix3D CurrentMatrix() const override { return matrix_; }
  void DrawTriangles(const TMeshData& mesh, const TMaterialSource* material, float opacity) override;
  void DrawLine(const TPoint3D& start, const TPoint3D& end, float opacity, TAlphaColor color) override;
  void SetDepthLayer(TDepthLayer layer) override { layer_ = layer; }
  float PixelsPerUnit(const TPoint3D& scenePoint) const override;

private:
  struct TMeshItem;
  struct TLineBatch;
  struct TLightInfo;
  struct TFrame;
  struct TUniforms;
  struct TProgram;

  void CollectLights(TControl3D& node);
  void DrawOpaque();
  void DrawTransparent();
  void AddMesh(const TMeshItem& item);
  void AddLines(const TLineBatch& batch);
  // IRunDrawer
  void DrawRun(const TDrawLook& look, const TDrawRun& run) override;
  void DrawAlone(const TDrawLook& look, const TMeshData& mesh, const TDrawRun& slot) override;
  void SetLook(const TDrawLook& look, const TDrawRun& matrices);
  void UseProgram(const TDrawLook& look);
  void SetSlots(const TDrawRun& run);
  void SetMaterial(const TDrawLook& look);
  void SetOffset(const TDrawLook& look);
  void SetLights();
  void SetVertexLayout(std::uintptr_t base);

  bool functionsReady_ = false;
  // The shader programs, one per look; the one in use during a frame.
  std::unique_ptr<TProgram[]> programs_;
  TProgram* program_ = nullptr;
  TGLTextureCache textures_;
  TGLMeshBuffers meshes_;
  TMatrix3D matrix_ = TMatrix3D::Identity();
  TDepthLayer layer_ = TDepthLayer::Scene;
  std::unique_ptr<TFrame> frame_;
  // Kept from frame to frame with the memory of its runs.
  std::unique_ptr<TRunMerger> runs_;
};

}  // namespace lumira
