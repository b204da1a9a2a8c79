#pragma once
// Renders a scene into an image of a chosen size, through a chosen camera.
// RenderToImage works in whatever context is current; TOffscreenRenderer
// brings its own context and off-screen surface. It makes the pictures
// taken at once (reports, screenshots) and the frames of a shown view,
// which are drawn without waiting for the rasterizer: BeginFrame draws and
// fences one, and a reader thread (made with the first frame) hands it
// over once rasterized and read back. GUI thread only, but for the frames
// handed over.
//
// A renderer that ends while its last frame is still being rasterized
// (the program closed behind a frame of thousands of surfaces) does not
// wait for it: destroying a context waits for the frames drawn in it, so
// the context, its surface and its framebuffer are left, unused, to the
// end of the process. The rasterizer reads only what it was handed (its
// own copies of the drawing, the context's textures), none of which is
// freed meanwhile; and the program then ends at once (see
// EndProgramIfContextsLeft).

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLFramebufferObject>
#include <QOpenGLContext>
#include <chrono>
#include <cstddef>
#include <memory>

#include "viewport/frame_reader.h"
#include "viewport/gl_scene_renderer.h"

namespace lumira {

class TCamera;

// How long a renderer that ends waits for a frame still being rasterized
// before it leaves the frame and its context behind.
inline constexpr std::chrono::milliseconds kFrameGraceAtEnd{500};

// Largest side of an off-screen picture.
inline constexpr int kMaxPictureSide = 8192;

// Draws into a framebuffer object of width x height with `renderer` in the
// current context; a null image when the size is out of range or the
// framebuffer cannot be made.
QImage RenderToImage(TGLSceneRenderer& renderer, TControl3D& root, const TCamera& camera, int width, int height,
                     TAlphaColor background);

// At the program's end, once its windows are gone and its settings
// written: when a renderer left a context behind, ends the process at
// once with `result` (standard output flushed); otherwise returns. The
// windowing system's orderly end closes the display connection, and with
// it the driver joins its rasterizer threads, which first finish the
// batch of the frame they draw; ended at once, the process frees nothing
// under those threads and they end with it.
void EndProgramIfContextsLeft(int result);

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
  // Contexts left behind so far by renderers that ended during a frame.
  static std::size_t ContextsLeft();

  // Draws a frame of the view's size and returns without waiting for it to
  // be rasterized; it is read into `image` (its memory used again when it
  // has the size) and handed to OnFrameRead's callback. False, with nothing
  // handed over, when it cannot be drawn (no OpenGL, a size out of range).
  // One frame at a time: the next begins after the last was handed over.
  bool BeginFrame(TControl3D& root, const TViewProjection& view, TAlphaColor background, QImage image);

private:
  bool MakeCurrent();
  // Keeps the context, its surface and framebuffer to the end of the
  // process; the renderer's own objects in it are not freed.
  void LeaveContext();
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
