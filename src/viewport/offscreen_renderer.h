#pragma once
// Renders a scene into an image of a chosen size, through a chosen camera.
// RenderToImage works in whatever context is current; TOffscreenRenderer
// brings its own context and off-screen surface. It makes the pictures
// taken at once (reports, screenshots) and the frames of a shown view,
// which are drawn without waiting for the rasterizer: BeginFrame draws and
// fences one, FrameFinished says when it has been rasterized, TakeFrame
// reads it back. GUI thread only.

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

  // Draws a frame of the view's size and returns without waiting for it to
  // be rasterized; False when it cannot be drawn (no OpenGL, a size out of
  // range). A frame begun replaces one not yet taken.
  bool BeginFrame(TControl3D& root, const TViewProjection& view, TAlphaColor background);
  // Whether the frame begun has been rasterized (True when none is pending).
  bool FrameFinished();
  // Reads the frame begun into `image` (its memory used again when it has
  // the size), waiting for it if need be; False when there is none.
  bool TakeFrame(QImage& image);

private:
  struct TFrameTarget;

  bool MakeCurrent();
  void DropFrame();

  std::unique_ptr<QOffscreenSurface> surface_;
  std::unique_ptr<QOpenGLContext> context_;
  bool unavailable_ = false;
  TGLSceneRenderer renderer_;
  std::unique_ptr<TFrameTarget> frame_;
};

}  // namespace lumira
