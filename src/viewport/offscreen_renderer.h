#pragma once
// Renders a scene into an image of a chosen size, through a chosen camera.
// RenderToImage works in whatever context is current; TOffscreenRenderer
// brings its own context and off-screen surface. It makes the pictures
// taken at once (reports, screenshots) and the frames of a shown view,
// which are drawn without waiting for the rasterizer: BeginFrame draws and
// fences one, and a reader thread (made with the first frame) hands it
// over once rasterized and read back. GUI thread only, but for the frames
// handed over.

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLFramebufferObject>
#include <QOpenGLContext>
#include <memory>

#include "viewport/frame_reader.h"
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

  // Where the frames go once read (called on the reader's thread): set
  // before the first frame.
  void OnFrameRead(TFrameReader::TDone done) { frameRead_ = std::move(done); }
  // Draws a frame of the view's size and returns without waiting for it to
  // be rasterized; it is read into `image` (its memory used again when it
  // has the size) and handed to OnFrameRead's callback. False, with nothing
  // handed over, when it cannot be drawn (no OpenGL, a size out of range).
  // One frame at a time: the next begins after the last was handed over.
  bool BeginFrame(TControl3D& root, const TViewProjection& view, TAlphaColor background, QImage image);

private:
  bool MakeCurrent();
  bool DrawFrame(TControl3D& root, const TViewProjection& view, TAlphaColor background);

  std::unique_ptr<QOffscreenSurface> surface_;
  std::unique_ptr<QOpenGLContext> context_;
  bool unavailable_ = false;
  TGLSceneRenderer renderer_;
  // The framebuffer the frames are drawn into, kept while their size stays.
  std::unique_ptr<QOpenGLFramebufferObject> frame_;
  TFrameReader::TDone frameRead_;
  std::unique_ptr<TFrameReader> reader_;  // reads frame_: goes first
};

}  // namespace lumira
