#pragma once
// Renders a scene into an image of a chosen size, through a chosen camera.
// RenderToImage works in whatever context is current (a viewport's own);
// TOffscreenRenderer brings its own context and off-screen surface, for
// pictures taken without a shown viewport (reports). GUI thread only.

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <memory>

#include "viewport/gl_scene_renderer.h"

namespace lumira {

class TCamera;

// Largest side of an off-screen picture.
inline constexpr int kMaxPictureSide = 8192;

// Draws into a framebuffer object of width x height with `renderer` in the
// current context; a null image when the size is out of range or the
// framebuffer cannot be made.
QImage RenderToImage(TGLSceneRenderer& renderer, TControl3D& root, const TCamera& camera, int width, int height,
                     TAlphaColor background);

class TOffscreenRenderer {
public:
  TOffscreenRenderer();
  ~TOffscreenRenderer();
  TOffscreenRenderer(const TOffscreenRenderer&) = delete;
  TOffscreenRenderer& operator=(const TOffscreenRenderer&) = delete;

  // A null image when no OpenGL context can be had.
  QImage Render(TControl3D& root, const TCamera& camera, int width, int height, TAlphaColor background);

private:
  bool MakeCurrent();

  std::unique_ptr<QOffscreenSurface> surface_;
  std::unique_ptr<QOpenGLContext> context_;
  TGLSceneRenderer renderer_;
};

}  // namespace lumira
